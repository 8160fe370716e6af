#pragma once

#include <memory>

#include "platform/Audio.h"
#include "platform/GlyphFont.h"
#include "platform/PictureWidget.h"
#include "platform/Screen.h"
#include "platform/TableLayout.h"
#include "platform/TextLabel.h"
#include "platform/TextureImage.h"
#include "screens/ScreenStage.h"

namespace app {
class GameApp;
}

namespace screens {

// What every story screen shares: the stage on the game's batch, the step and the flags
// that say which keys advance it.
class StoryScreenBase : public platform::AppScreen {
  public:
    static constexpr float WORLD_WIDTH = 1600.0f;
    static constexpr float WORLD_HEIGHT = 900.0f;

    int getStep() const { return step; }
    bool isAdvanceOnSpace() const { return advanceOnSpace; }
    bool isAdvanceInBranch() const { return advanceInBranch; }
    bool isChoiceMode() const { return choiceMode; }
    bool isShowChoice() const { return showChoice; }

  protected:
    // The stage on the game's batch, taking the pointer; SPACE advances, nothing chosen.
    void init(app::GameApp& game);

    ScreenStage view;
    app::GameApp* game = nullptr;
    int step = 0;
    bool advanceOnSpace = true;
    bool advanceInBranch = false;
    bool choiceMode = false;
    bool showChoice = false;
};

// The dialogue between the courier and the companion after level 1: SPACE advances,
// after three lines A or D picks one of two short branches, and the step after a
// branch's last line opens the level result screen.
class StoryScreen final : public StoryScreenBase {
  public:
    static constexpr const char* STORY_MUSIC = "audio/level_theme.ogg";
    static constexpr const char* PICTURE_ONE = "ui/story_p1.png";
    static constexpr const char* PICTURE_TWO = "ui/story_p2.png";
    static constexpr const char* PICTURE_THREE = "ui/story_p3.png";
    static constexpr const char* PICTURE_FOUR = "ui/story_p4.png";
    static constexpr const char* PICTURE_FIVE = "ui/story_p5.png";
    static constexpr const char* PICTURE_SIX = "ui/story_p6.png";
    static constexpr const char* PICTURE_SEVEN = "ui/story_p7.png";
    static constexpr const char* PICTURE_EIGHT = "ui/story_p8.png";
    static constexpr const char* CHOICE_PICTURE_A = "ui/choice_a.png";
    static constexpr const char* CHOICE_PICTURE_D = "ui/choice_d.png";

    // The step that shows the choice, and where each branch starts.
    static constexpr int CHOICE_STEP = 3;
    static constexpr int BRANCH_A = 10;
    static constexpr int BRANCH_D = 20;

    explicit StoryScreen(app::GameApp& game);
    ~StoryScreen() override;

    // Shows the step's line, the choice, or (any step without one) ends the story on the
    // level result screen; true when the story has ended.
    bool showStep(int code);
    // SPACE advances; in the choice, A or D picks a branch.
    void update();
    void readChoice();

    void render(float delta) override;
    void resize(int width, int height) override;

    const platform::TextLabel& getTextLabel() const { return *textLabel; }
    const platform::TableLayout& getChoiceTable() const { return *choiceTable; }
    const platform::PictureWidget& getPictureWidget() const { return *pictureWidget; }
    const platform::TextStyle& getVioletStyle() const { return violetStyle; }
    const platform::TextStyle& getOrangeStyle() const { return orangeStyle; }
    // The picture file of the line on show.
    const char* getPictureFile() const { return pictureFile; }
    platform::MusicTrack& getMusic() { return *music; }

  protected:
    void releaseResources() override;

  private:
    platform::PictureWidget* pictureWidget = nullptr;
    platform::TextLabel* textLabel = nullptr;
    platform::TextStyle orangeStyle;
    std::unique_ptr<platform::MusicTrack> music;
    platform::TextStyle violetStyle;
    platform::TableLayout* choiceTable = nullptr;

    std::unique_ptr<platform::GlyphFont> orangeFont;
    std::unique_ptr<platform::GlyphFont> violetFont;
    std::unique_ptr<platform::GlyphFont> choiceFont;
    std::unique_ptr<platform::TextureImage> lineTexture;
    std::unique_ptr<platform::TextureImage> choiceTextureA;
    std::unique_ptr<platform::TextureImage> choiceTextureD;
    const char* pictureFile = nullptr;
};

}  // namespace screens
