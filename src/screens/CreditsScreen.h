#pragma once

#include <memory>

#include "platform/GlyphFont.h"
#include "platform/OrthoCamera.h"
#include "platform/Screen.h"
#include "platform/WidgetStage.h"
#include "screens/ScreenStage.h"

namespace app {
class GameApp;
}

namespace screens {

// The credits as a column of centred lines rolling slowly up the view. SPACE held stops
// the roll; ESCAPE goes back to a new main menu. The roll has no end.
class CreditsScreen final : public platform::AppScreen {
  public:
    static constexpr float WORLD_WIDTH = 1600.0f;
    static constexpr float WORLD_HEIGHT = 900.0f;
    // World units a second that the camera moves down the world.
    static constexpr float ROLL_SPEED = 80.0f;
    // Puts every row below the view at the start.
    static constexpr float TOP_PADDING = 2500.0f;

    explicit CreditsScreen(app::GameApp& game);
    ~CreditsScreen() override;

    // ESCAPE back to the menu (true: this screen is gone), else the roll.
    bool update(float delta);

    void render(float delta) override;
    void resize(int width, int height) override;

    platform::OrthoCamera& getCamera() { return view.camera(); }
    platform::WidgetStage& getStage() { return view.stage(); }

  protected:
    void releaseResources() override;

  private:
    app::GameApp& game;
    ScreenStage view;
    std::unique_ptr<platform::GlyphFont> titleFont;
    std::unique_ptr<platform::GlyphFont> lineFont;
};

}  // namespace screens
