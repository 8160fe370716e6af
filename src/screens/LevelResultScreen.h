#pragma once

#include <memory>
#include <string>

#include "entities/GameState.h"
#include "platform/Audio.h"
#include "platform/GlyphFont.h"
#include "platform/Screen.h"
#include "screens/ScreenStage.h"

namespace app {
class GameApp;
}

namespace screens {

// Shown when a level is finished: a title, a line, the score of the finished level and a
// hint, with one sound as it opens. SPACE goes on to the level select.
class LevelResultScreen final : public platform::AppScreen {
  public:
    static constexpr const char* RESULT_SOUND = "audio/result.wav";
    static constexpr float WORLD_WIDTH = 1600.0f;
    static constexpr float WORLD_HEIGHT = 900.0f;

    // The score of the last finished level: the one counter of the game state.
    static inline int& lastScore = entities::GameState::lastScore;
    static void setLastScore(int value) { lastScore = value; }

    explicit LevelResultScreen(app::GameApp& game);
    ~LevelResultScreen() override;

    void render(float delta) override;
    void resize(int width, int height) override;

    // The score line as shown.
    const std::string& getScoreText() const { return scoreText; }

  protected:
    void releaseResources() override;

  private:
    ScreenStage view;
    std::unique_ptr<platform::SoundEffect> sound;
    app::GameApp& game;
    std::unique_ptr<platform::GlyphFont> titleFont;
    std::unique_ptr<platform::GlyphFont> lineFont;
    std::unique_ptr<platform::GlyphFont> hintFont;
    std::string scoreText;
};

}  // namespace screens
