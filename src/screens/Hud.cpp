#include "screens/Hud.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/Color.h"
#include "platform/Files.h"
#include "platform/FittedViewport.h"
#include "platform/Retire.h"
#include "platform/TableLayout.h"
#include "screens/FontFactory.h"
#include "screens/OverlayTexts.h"
#include "world/GameState.h"

namespace screens {

namespace {

std::string scoreText(int score) {
    char text[32];
    std::snprintf(text, sizeof text, overlay::SCORE_FORMAT, score);
    return text;
}

}  // namespace

Hud::Hud(platform::QuadBatch& batch) {
    shownLives = 3;
    atlas = std::make_unique<platform::PackedAtlas>(platform::assetFile(overlay::HUD_ATLAS));
    auto lives =
        platform::PictureWidget::fromRegion(atlas->regionByName(overlay::LIVES_THREE_REGION));
    livesPicture = lives.get();

    camera = std::make_unique<platform::OrthoCamera>();
    auto viewport = std::make_unique<platform::FittedViewport>(1600.0f, 900.0f, *camera);
    stage = std::make_unique<platform::WidgetStage>(std::move(viewport), batch);

    auto table = std::make_unique<platform::TableLayout>();
    table->alignTop();
    table->setFillParent(true);

    font = FontFactory().makeFont(FONT, platform::Color::white);
    platform::TextStyle style;
    style.font = font.get();

    auto score = std::make_unique<platform::TextLabel>(scoreText(shownScore), style);
    scoreLabel = score.get();
    auto empty = std::make_unique<platform::TextLabel>("", style);
    auto livesText = std::make_unique<platform::TextLabel>(overlay::HUD_LIVES_TEXT, style);
    auto scoreTitle = std::make_unique<platform::TextLabel>(overlay::HUD_SCORE_TEXT, style);

    table->add(std::move(livesText)).alignRight().padTop(10).padLeft(60);
    table->add(std::move(lives)).expandX().padTop(10);
    table->add(std::move(empty)).expandX().padTop(10);
    table->add(std::move(scoreTitle)).alignRight().expandX().padTop(10);
    table->add(std::move(score)).alignLeft().expandX().padTop(10);

    stage->addActor(std::move(table));
}

Hud::~Hud() = default;

void Hud::update() {
    shownScore = world::GameState::score;
    scoreLabel->showText(scoreText(shownScore));
    if (world::GameState::lives == shownLives) {
        return;
    }
    showLives();
}

void Hud::showLives() {
    shownLives = world::GameState::lives;
    const char* name = overlay::LIVES_THREE_REGION;
    if (shownLives == 1) {
        name = overlay::LIVES_ONE_REGION;
    } else if (shownLives == 2) {
        name = overlay::LIVES_TWO_REGION;
    }
    livesPicture->setPicture(platform::RegionPicture(atlas->regionByName(name)));
}

void Hud::resize(int width, int height) {
    stage->viewport().update(width, height, false);
}

void Hud::release() {
    scoreLabel = nullptr;
    livesPicture = nullptr;
    platform::retire(stage);
    platform::retire(camera);
    atlas.reset();
    font.reset();
}

}  // namespace screens
