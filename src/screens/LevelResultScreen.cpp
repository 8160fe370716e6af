/*
 * Takes the score from the game state once, while it is being built, and shows it in a fixed
 * two-column table. The finished text is kept for getScoreText, and later changes to the score do
 * not reach the label. The screen owns three fonts and a sound, which it gives up in
 * releaseResources after the last frame.
 */
#include "screens/LevelResultScreen.h"

#include <cstdio>

#include "app/GameApp.h"
#include "platform/Input.h"
#include "platform/TableLayout.h"
#include "platform/TextLabel.h"
#include "screens/FontFactory.h"
#include "screens/LevelSelectScreen.h"
#include "screens/ScreenTexts.h"

namespace screens {

LevelResultScreen::LevelResultScreen(app::GameApp& game) : game(game) {
    // lastScore is a reference, so this writes GameState::lastScore itself. It has to come before
    // the score text is formatted from it.
    lastScore = entities::GameState::score;

    view = ScreenStage(WORLD_WIDTH, WORLD_HEIGHT, &game.batch());

    // One style for the four labels; each label keeps the font the style held when it
    // was made.
    const FontFactory fonts;
    platform::TextStyle style;
    titleFont = fonts.makeFont(50, platform::Color::white, FontFactory::FACE_THREE);
    style.font = titleFont.get();
    auto title = std::make_unique<platform::TextLabel>(texts::RESULT_TITLE, style);
    lineFont = fonts.makeFont(30, platform::Color::white, FontFactory::FACE_THREE);
    style.font = lineFont.get();
    auto line = std::make_unique<platform::TextLabel>(texts::RESULT_LINE, style);
    char buffer[32];
    // At most 31 characters and a terminator are written; anything longer is cut.
    std::snprintf(buffer, sizeof buffer, texts::SCORE_FORMAT, lastScore);
    scoreText = buffer;
    auto score = std::make_unique<platform::TextLabel>(scoreText, style);
    hintFont = fonts.makeFont(20, platform::Color::white, FontFactory::FACE_THREE);
    style.font = hintFont.get();
    auto hint = std::make_unique<platform::TextLabel>(texts::RESULT_HINT, style);
    // Wrapping needs a width to break at, which the hint's cell supplies with its fixed 700 by 200
    // size.
    hint->setWrapping(true);

    auto table = std::make_unique<platform::TableLayout>();
    table->setFillParent(true);
    table->centre();
    table->add(std::move(title));
    // Fills the second column of the title row, so that the title stays in the first column, above
    // the line and beside the score's column.
    table->addEmptyCell();
    table->newRow();
    table->add(std::move(line)).padTop(60.0f);
    table->add(std::move(score)).alignLeft().padTop(60.0f);
    table->newRow();
    // Spans both columns, so the wide hint does not stretch the first one and push the score away
    // from its line.
    table->add(std::move(hint)).padTop(300.0f).colspan(2).alignLeft().size(700.0f, 200.0f);
    view.stage().addActor(std::move(table));

    sound = platform::loadSoundEffect(platform::assetFile(RESULT_SOUND));
    app::GameApp::playEffect(*sound);
}

LevelResultScreen::~LevelResultScreen() = default;

void LevelResultScreen::render(float) {
    if (platform::keyWentDown(platform::Keys::SPACE)) {
        // The lambda reads game through this screen, so it has to run while the screen exists.
        game.changeScreen([this] { return std::make_unique<LevelSelectScreen>(game); });
        // Nothing is drawn after the change, as the view may already have been retired.
        return;
    }
    view.draw(game.batch());
}

void LevelResultScreen::resize(int width, int height) {
    view.resize(width, height);
}

void LevelResultScreen::releaseResources() {
    view.retire(hintFont, lineFont, titleFont);
    // The effect is released explicitly before its owner is reset, and the null pointer then marks
    // it as gone.
    sound->release();
    sound.reset();
}

}  // namespace screens
