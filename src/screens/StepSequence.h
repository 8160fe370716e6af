#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/GlyphFont.h"
#include "platform/PackedAtlas.h"
#include "platform/PictureWidget.h"
#include "platform/Screen.h"
#include "platform/TextLabel.h"
#include "platform/WidgetSkin.h"
#include "platform/WidgetStage.h"
#include "screens/FontFactory.h"
#include "screens/ScreenStage.h"

namespace entities {
class LevelParts;
}

namespace screens {

// A tutorial: picture-and-text steps shown over a paused level, one step further on each
// key press. The play screen draws its stage and calls update while the level is paused
// with its tutorial pending, and resizes it with itself. Keys are polled; the stage takes
// the pointer while it shows only so that nothing hidden under it does.
class StepSequence : public platform::AppScreen {
  public:
    // The font of the steps' text.
    static constexpr FontChoice FONT{20, FontFactory::FACE_THREE};

    enum class Side { Left, Right };
    // One row of a level's step table: the side picture named is shown on its side and the
    // other side hidden; the centre picture is set.
    struct Step {
        Side side;
        const char* sidePicture;
        const char* centre;
    };

    // Builds the stage and its two tables; each level's tutorial then shows its step 0.
    explicit StepSequence(entities::LevelParts& playScreen);
    ~StepSequence() override;

    // Shows a step (pictures and text); past the last step, ends the tutorial.
    virtual void setStep(int newStep) { (void)newStep; }

    void render(float) override {}
    // The stage follows the window, the camera is not centred again.
    void resize(int width, int height) override;

    // Once per paused tutorial frame: a key that went down this frame moves one step on
    // (however many went down), then the label shows the current step's text.
    void update();

    platform::WidgetStage& getStage() { return view.stage(); }
    int getStep() const { return step; }
    const std::string& getStepText() const { return stepText; }
    const platform::TextLabel& getTextLabel() const { return *textLabel; }
    const platform::PictureWidget& getLeftPicture() const { return *leftPicture; }
    const platform::PictureWidget& getRightPicture() const { return *rightPicture; }
    const platform::PictureWidget& getCentrePicture() const { return *centrePicture; }

  protected:
    // Frees the stage, then the skin with its atlas, then the font (all at the end of the
    // frame, the stage first).
    void releaseResources() override;

    // Shows step newStep of a level's table with its text (one text a step). Returns true
    // where newStep is past the last step: the level's tutorial then ends. A negative step
    // shows nothing.
    bool showTableStep(std::span<const Step> steps, std::span<const char* const> texts,
                       int newStep);

    entities::LevelParts& getOwner() const { return owner; }

  private:
    void showStep(const Step& shownStep, const char* text);

    ScreenStage view;
    entities::LevelParts& owner;
    int step = 0;
    std::string stepText;
    platform::TextLabel* textLabel = nullptr;          // in the stage
    platform::PictureWidget* leftPicture = nullptr;    // in the stage
    platform::PictureWidget* rightPicture = nullptr;   // in the stage
    platform::PictureWidget* centrePicture = nullptr;  // in the stage
    std::unique_ptr<platform::WidgetSkin> skin;
    std::unique_ptr<platform::PackedAtlas> atlas;  // the skin's pictures
    std::unique_ptr<platform::GlyphFont> font;
};

}  // namespace screens
