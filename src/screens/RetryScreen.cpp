/*
 * Builds the retry screen once in its constructor, then polls SPACE in each render and draws the
 * stage with the picture over it. The picture is a bare sprite and not a stage actor, so render
 * draws it in a batch pass of its own.
 */
#include "screens/RetryScreen.h"

#include "app/GameApp.h"
#include "platform/Input.h"
#include "platform/TableLayout.h"
#include "platform/TextLabel.h"
#include "screens/FontFactory.h"
#include "screens/ScreenTexts.h"

namespace screens {

RetryScreen::RetryScreen(app::GameApp& game, int level, bool secondPicture)
    : game(game), level(level) {
    view = ScreenStage(WORLD_WIDTH, WORLD_HEIGHT, &game.batch());

    pictureFile = secondPicture ? RETRY_PICTURE_SECOND : RETRY_PICTURE_FIRST;
    // The texture comes first because the sprite is built on it, and it has to live as long as the
    // sprite is drawn.
    pictureTexture = std::make_unique<platform::TextureImage>(platform::assetFile(pictureFile));
    picture = platform::SpriteBase(*pictureTexture);

    const FontFactory fonts;
    titleFont = fonts.makeFont(75, platform::Color::red, FontFactory::FACE_THREE);
    auto title = std::make_unique<platform::TextLabel>(
        texts::RETRY_TITLE, platform::TextStyle{titleFont.get(), std::nullopt});
    lineFont = fonts.makeFont(30, platform::Color::white, FontFactory::FACE_THREE);
    auto line = std::make_unique<platform::TextLabel>(
        texts::RETRY_LINE, platform::TextStyle{lineFont.get(), std::nullopt});

    auto table = std::make_unique<platform::TableLayout>();
    table->setFillParent(true);
    table->centre();
    table->add(std::move(title)).expandX();
    table->newRow();
    table->add(std::move(line)).expandX().padTop(50.0f);
    view.stage().addActor(std::move(table));

    picture.placeAndSize(0.0f, 0.0f, 400.0f, 620.0f);

    sound = platform::loadSoundEffect(platform::assetFile(RETRY_SOUND));
    app::GameApp::playEffect(*sound);
}

RetryScreen::~RetryScreen() = default;

bool RetryScreen::restartLevel() {
    return game.changeScreen([this] { return game.screens().makeLevel(game, level); });
}

void RetryScreen::render(float) {
    // After a successful change this screen has been given up, so nothing more is drawn. When
    // there is no play screen for the level, the retry screen goes on drawing.
    if (platform::keyWentDown(platform::Keys::SPACE) && restartLevel()) {
        return;
    }
    view.draw(game.batch());

    // This position is the one drawn; it replaces the 0, 0 given in the constructor.
    picture.setPosition(-20.0f, -10.0f);
    game.batch().begin();
    picture.draw(game.batch());
    game.batch().end();
}

void RetryScreen::resize(int width, int height) {
    view.resize(width, height);
}

void RetryScreen::releaseResources() {
    sound->release();
    sound.reset();
    view.retire(lineFont, titleFont, pictureTexture);
}

}  // namespace screens
