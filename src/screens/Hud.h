#pragma once

#include <memory>

#include "platform/GlyphFont.h"
#include "platform/PackedAtlas.h"
#include "platform/PictureWidget.h"
#include "platform/QuadBatch.h"
#include "platform/TextLabel.h"
#include "platform/WidgetStage.h"
#include "screens/FontFactory.h"
#include "screens/ScreenStage.h"

namespace screens {

// The strip along the top of a level: the lives as a picture of hearts and the score.
// The play screen draws its stage every frame, updates it in every unpaused frame and
// resizes it with itself.
class Hud {
  public:
    // The font of the labels.
    static constexpr FontChoice FONT{36, FontFactory::FACE_THREE};

    // Draws through the game's shared batch.
    explicit Hud(platform::QuadBatch& batch);
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Shows the current score (its text is made anew on every call) and, when the lives
    // changed, their picture.
    void update();
    // The stage follows the window (letterboxed), the camera is not centred again.
    void resize(int width, int height);
    // Frees the stage, then the atlas and the font; the HUD is not used afterwards.
    void release();

    // The play screens set the batch's projection to its camera and draw it.
    platform::WidgetStage& getStage() { return view.stage(); }

    int getShownScore() const { return shownScore; }
    int getShownLives() const { return shownLives; }
    const platform::TextLabel& getScoreLabel() const { return *scoreLabel; }
    const platform::PictureWidget& getLivesPicture() const { return *livesPicture; }

  private:
    void showLives();

    ScreenStage view;
    int shownScore = 0;
    int shownLives = 3;
    platform::TextLabel* scoreLabel = nullptr;        // in the stage
    platform::PictureWidget* livesPicture = nullptr;  // in the stage
    std::unique_ptr<platform::PackedAtlas> atlas;
    std::unique_ptr<platform::GlyphFont> font;
};

}  // namespace screens
