/*
 * Builds the whole credits once, as labels in a single table, and afterwards moves only the
 * camera. Each frame first runs update, which either leaves for the menu or lowers the camera, and
 * draws only if the screen is still there. The labels use the two fonts held by the screen, so the
 * fonts have to last as long as the stage does.
 */
#include "screens/CreditsScreen.h"

#include <vector>

#include "app/GameApp.h"
#include "platform/Input.h"
#include "platform/TableLayout.h"
#include "platform/TextLabel.h"
#include "screens/FontFactory.h"
#include "screens/MainMenuScreen.h"
#include "screens/ScreenTexts.h"

namespace screens {

CreditsScreen::CreditsScreen(app::GameApp& game) : game(game) {
    // The one stage with a batch of its own.
    view = ScreenStage(WORLD_WIDTH, WORLD_HEIGHT, nullptr);

    const FontFactory fonts;
    titleFont = fonts.makeFont(50, platform::Color::red, FontFactory::FACE_THREE);
    lineFont = fonts.makeFont(30, platform::Color::white, FontFactory::FACE_ONE);
    // The style holds a plain pointer, so ownership of the font stays with titleFont.
    platform::TextStyle titleStyle{titleFont.get(), std::nullopt};
    platform::TextStyle lineStyle{lineFont.get(), std::nullopt};

    auto titleOne = std::make_unique<platform::TextLabel>(texts::CREDITS_TITLE_ONE, titleStyle);
    std::vector<std::unique_ptr<platform::TextLabel>> groupOne;
    for (const char* line : texts::CREDITS_GROUP_ONE) {
        groupOne.push_back(std::make_unique<platform::TextLabel>(line, lineStyle));
    }
    auto titleTwo = std::make_unique<platform::TextLabel>(texts::CREDITS_TITLE_TWO, titleStyle);
    std::vector<std::unique_ptr<platform::TextLabel>> groupTwo;
    for (std::size_t i = 0; i < texts::CREDITS_GROUP_TWO.size(); ++i) {
        // The check comes before the sixth name is added (index 5), so the gap falls between the
        // fifth and sixth; a group of five or fewer would get no gap.
        if (i == 5) {
            // Two empty lines after the fifth.
            groupTwo.push_back(std::make_unique<platform::TextLabel>("", lineStyle));
            groupTwo.push_back(std::make_unique<platform::TextLabel>("", lineStyle));
        }
        groupTwo.push_back(
            std::make_unique<platform::TextLabel>(texts::CREDITS_GROUP_TWO[i], lineStyle));
    }

    auto table = std::make_unique<platform::TableLayout>();
    table->setFillParent(true);
    table->setTopPadding(TOP_PADDING);
    table->add(std::move(titleOne)).expandX().spaceBottom(40.0f);
    table->newRow();
    for (auto& label : groupOne) {
        table->add(std::move(label)).expandX().spaceBottom(15.0f);
        table->newRow();
    }
    table->add(std::move(titleTwo)).expandX().spaceBottom(40.0f).spaceTop(40.0f);
    table->newRow();
    for (auto& label : groupTwo) {
        table->add(std::move(label)).expandX().spaceBottom(15.0f);
        table->newRow();
    }
    view.stage().addActor(std::move(table));
}

CreditsScreen::~CreditsScreen() = default;

bool CreditsScreen::update(float delta) {
    if (platform::keyWentDown(platform::Keys::ESCAPE)) {
        // The lambda reaches game through this screen, so it has to run before the screen is
        // destroyed.
        game.changeScreen([this] { return std::make_unique<MainMenuScreen>(game); });
        // Tells render to return at once, without touching the view of a screen that has been
        // left.
        return true;
    }
    if (!platform::keyIsDown(platform::Keys::SPACE)) {
        // Lowering the camera makes the rows rise. Scaling by delta keeps the pace independent of
        // the frame rate: at 80 units a second, one view height of 900 passes in 11.25 seconds.
        view.camera().position.y -= ROLL_SPEED * delta;
    }
    return false;
}

void CreditsScreen::render(float delta) {
    if (update(delta)) {
        return;
    }
    view.draw(game.batch());
}

void CreditsScreen::resize(int width, int height) {
    view.resize(width, height);
}

void CreditsScreen::releaseResources() {
    // The labels point at both fonts, so the fonts are retired together with the stage and not on
    // their own.
    view.retire(lineFont, titleFont);
}

}  // namespace screens
