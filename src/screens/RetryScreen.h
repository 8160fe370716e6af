#pragma once

#include <memory>

#include "platform/Audio.h"
#include "platform/GlyphFont.h"
#include "platform/Screen.h"
#include "platform/SpriteBase.h"
#include "platform/TextureImage.h"
#include "screens/ScreenStage.h"

namespace app {
class GameApp;
}

namespace screens {

// Shown when a level is lost: a title, a line and a picture, with one sound as it opens.
// SPACE starts the same level again.
class RetryScreen final : public platform::AppScreen {
  public:
    static constexpr const char* RETRY_PICTURE_FIRST = "ui/retry_courier.png";
    static constexpr const char* RETRY_PICTURE_SECOND = "ui/retry_companion.png";
    static constexpr const char* RETRY_SOUND = "audio/retry.wav";

    static constexpr float WORLD_WIDTH = 1600.0f;
    static constexpr float WORLD_HEIGHT = 900.0f;

    // secondPicture: the level-2 runner fell (the companion's picture).
    RetryScreen(app::GameApp& game, int level, bool secondPicture);
    ~RetryScreen() override;

    void render(float delta) override;
    void resize(int width, int height) override;

    // The level's play screen, made current; this screen released. False (and nothing
    // done) when there is no play screen for the level.
    bool restartLevel();

    int getLevel() const { return level; }
    const platform::SpriteBase& getPicture() const { return picture; }
    // The file of the picture shown.
    const char* getPictureFile() const { return pictureFile; }

  protected:
    void releaseResources() override;

  private:
    ScreenStage view;
    std::unique_ptr<platform::SoundEffect> sound;
    app::GameApp& game;
    const char* pictureFile = nullptr;
    std::unique_ptr<platform::TextureImage> pictureTexture;
    platform::SpriteBase picture;
    int level;
    std::unique_ptr<platform::GlyphFont> titleFont;
    std::unique_ptr<platform::GlyphFont> lineFont;
};

}  // namespace screens
