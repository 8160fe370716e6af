/*
 * Lays out one table row with the lives on the left and the score on the right, then keeps two
 * plain pointers into it so that update can change the score label and the lives picture in place.
 * Those widgets belong to the stage, while the atlas and font they draw with belong to the HUD.
 * The values last shown are stored, and the lives picture is replaced only when the count differs.
 */
#include "screens/Hud.h"

#include <cstdio>
#include <string>
#include <utility>

#include "entities/GameState.h"
#include "platform/Color.h"
#include "platform/Files.h"
#include "platform/TableLayout.h"
#include "platform/TextureStore.h"
#include "screens/FontFactory.h"
#include "screens/OverlayTexts.h"

namespace screens {

namespace {

constexpr float STAGE_WIDTH = 1600.0f;
constexpr float STAGE_HEIGHT = 900.0f;

// snprintf cuts the text to 31 characters and a terminator, so a long format cannot overrun the
// buffer.
std::string scoreText(int score) {
    char text[32];
    std::snprintf(text, sizeof text, overlay::SCORE_FORMAT, score);
    return text;
}

}  // namespace

Hud::Hud(platform::QuadBatch& batch) {
    // Matches the three-lives picture chosen below, so a first update with three lives has nothing
    // to replace.
    shownLives = 3;
    atlas = std::make_unique<platform::PackedAtlas>(platform::assetFile(overlay::HUD_ATLAS),
                                                    platform::textureStore());
    auto lives =
        platform::PictureWidget::fromRegion(atlas->regionByName(overlay::LIVES_THREE_REGION));
    // Taken before the widget is moved into the table, after which the local unique_ptr is null.
    livesPicture = lives.get();

    view = ScreenStage(STAGE_WIDTH, STAGE_HEIGHT, &batch);

    auto table = std::make_unique<platform::TableLayout>();
    table->alignTop();
    table->setFillParent(true);

    font = FontFactory().makeFont(FONT, platform::Color::white);
    platform::TextStyle style;
    style.font = font.get();

    auto score = std::make_unique<platform::TextLabel>(scoreText(shownScore), style);
    scoreLabel = score.get();
    // An empty label in an expanding cell takes a share of the spare width and keeps the lives and
    // the score apart.
    auto empty = std::make_unique<platform::TextLabel>("", style);
    auto livesText = std::make_unique<platform::TextLabel>(overlay::HUD_LIVES_TEXT, style);
    auto scoreTitle = std::make_unique<platform::TextLabel>(overlay::HUD_SCORE_TEXT, style);

    table->add(std::move(livesText)).alignRight().padTop(10).padLeft(60);
    table->add(std::move(lives)).expandX().padTop(10);
    table->add(std::move(empty)).expandX().padTop(10);
    table->add(std::move(scoreTitle)).alignRight().expandX().padTop(10);
    table->add(std::move(score)).alignLeft().expandX().padTop(10);

    view.stage().addActor(std::move(table));
}

Hud::~Hud() = default;

void Hud::update() {
    shownScore = entities::GameState::score;
    scoreLabel->showText(scoreText(shownScore));
    if (entities::GameState::lives == shownLives) {
        return;
    }
    showLives();
}

void Hud::showLives() {
    shownLives = entities::GameState::lives;
    // Three lives is the starting choice: 1 and 2 replace it, and any other count, such as 0 or 4,
    // keeps it.
    const char* name = overlay::LIVES_THREE_REGION;
    if (shownLives == 1) {
        name = overlay::LIVES_ONE_REGION;
    } else if (shownLives == 2) {
        name = overlay::LIVES_TWO_REGION;
    }
    livesPicture->setPicture(platform::RegionPicture(atlas->regionByName(name)));
}

void Hud::resize(int width, int height) {
    view.resize(width, height);
}

void Hud::release() {
    // Both pointers lead into the stage and would dangle once it is retired. From here on update
    // and the two widget getters must not be called.
    scoreLabel = nullptr;
    livesPicture = nullptr;
    view.retire(atlas, font);
}

}  // namespace screens
