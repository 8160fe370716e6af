/*
 * Plays a dialogue as a small state machine: the step code picks a line from a table, the choice,
 * or the end. SPACE adds one to the code, and the choice makes it jump to the start of a branch. A
 * code that is neither a line nor the choice opens the level result screen. The flags set by init
 * decide which keys count, and update, run after drawing, carries them over to the widgets.
 */
#include "screens/StoryScreen.h"

#include "app/GameApp.h"
#include "platform/Input.h"
#include "screens/FontFactory.h"
#include "screens/LevelResultScreen.h"
#include "screens/ScreenTexts.h"

namespace screens {

namespace {

enum class Speaker { Violet, Orange };

// One line of dialogue. The codes have gaps on purpose of the flow: counting on from the last line
// of a branch, 14 or 22, gives 15 or 23, which have no entry here.
struct StoryLine {
    int code;
    const char* picture;
    Speaker speaker;
    const char* text;
};

// The lines of the story by step; the choice step and the ends are not lines.
constexpr StoryLine STORY_LINES[] = {
    {0, StoryScreen::PICTURE_ONE, Speaker::Violet, texts::STORY_S1},
    {1, StoryScreen::PICTURE_TWO, Speaker::Orange, texts::STORY_S1},
    {2, StoryScreen::PICTURE_THREE, Speaker::Violet, texts::STORY_S2},
    {10, StoryScreen::PICTURE_FOUR, Speaker::Orange, texts::STORY_S3},
    {11, StoryScreen::PICTURE_FIVE, Speaker::Violet, texts::STORY_S4},
    {12, StoryScreen::PICTURE_SIX, Speaker::Violet, texts::STORY_S5},
    {13, StoryScreen::PICTURE_SEVEN, Speaker::Violet, texts::STORY_S6},
    {14, StoryScreen::PICTURE_EIGHT, Speaker::Violet, texts::STORY_S6},
    {20, StoryScreen::PICTURE_FOUR, Speaker::Orange, texts::STORY_S7},
    {21, StoryScreen::PICTURE_SIX, Speaker::Violet, texts::STORY_S5},
    {22, StoryScreen::PICTURE_SEVEN, Speaker::Violet, texts::STORY_S6},
};

// Null means that the code is not a line; showStep then tests for the choice and the end. A found
// pointer leads into the constant table and stays valid.
const StoryLine* findLine(int code) {
    for (const StoryLine& line : STORY_LINES) {
        if (line.code == code) {
            return &line;
        }
    }
    return nullptr;
}

}  // namespace

// The stage has to exist before it can become the input target, and game has to be set before
// showStep can change the screen.
void StoryScreenBase::init(app::GameApp& theGame) {
    view = ScreenStage(WORLD_WIDTH, WORLD_HEIGHT, &theGame.batch());
    game = &theGame;
    advanceOnSpace = true;
    advanceInBranch = false;
    choiceMode = false;
    showChoice = false;
    platform::setInputTarget(&view.stage());
}

StoryScreen::StoryScreen(app::GameApp& theGame) {
    init(theGame);

    const FontFactory fonts;
    orangeFont = fonts.makeFont(40, platform::Color::orange, FontFactory::FACE_THREE);
    // The style holds a plain pointer to the font, so the font must outlive the labels that use
    // the style. The same goes for the violet one.
    orangeStyle = platform::TextStyle{orangeFont.get(), std::nullopt};
    violetFont = fonts.makeFont(40, platform::Color::violet, FontFactory::FACE_THREE);
    violetStyle = platform::TextStyle{violetFont.get(), std::nullopt};

    auto picture = std::make_unique<platform::PictureWidget>();
    pictureWidget = picture.get();
    auto label = std::make_unique<platform::TextLabel>("", violetStyle);
    label->setWrapping(true);
    // Centred under the centred picture, however short the line.
    label->setAlignment(platform::TextAlign::Centre);
    textLabel = label.get();

    // Needs the styles and both widget pointers from above. The widgets are not in a table yet,
    // which does not matter, as showStep reaches them through the pointers.
    showStep(0);

    auto mainTable = std::make_unique<platform::TableLayout>();
    mainTable->setFillParent(true);
    mainTable->centre();
    mainTable->add(std::move(picture));
    mainTable->newRow();
    mainTable->add(std::move(label)).size(1100.0f, 200.0f).expand().centre();

    choiceFont = fonts.makeFont(30, platform::Color::white, FontFactory::FACE_ONE);
    const platform::TextStyle choiceStyle{choiceFont.get(), std::nullopt};
    choiceTextureA =
        std::make_unique<platform::TextureImage>(platform::assetFile(CHOICE_PICTURE_A));
    choiceTextureD =
        std::make_unique<platform::TextureImage>(platform::assetFile(CHOICE_PICTURE_D));
    // Each caption is centred under its key's picture.
    auto choiceLineA = std::make_unique<platform::TextLabel>(texts::STORY_CHOICE_A, choiceStyle);
    choiceLineA->setWrapping(true);
    choiceLineA->setAlignment(platform::TextAlign::Centre);
    auto choiceLineD = std::make_unique<platform::TextLabel>(texts::STORY_CHOICE_D, choiceStyle);
    choiceLineD->setWrapping(true);
    choiceLineD->setAlignment(platform::TextAlign::Centre);

    auto choices = std::make_unique<platform::TableLayout>();
    choices->setFillParent(true);
    // The spacer above the pictures takes the free height, so the choice sits low, under
    // the picture of the line.
    choices->addEmptyCell().expandY().colspan(2);
    choices->newRow();
    choices->add(std::make_unique<platform::PictureWidget>(*choiceTextureA))
        .size(100.0f, 100.0f)
        .alignBottom()
        .padBottom(15.0f);
    choices->add(std::make_unique<platform::PictureWidget>(*choiceTextureD))
        .size(100.0f, 100.0f)
        .alignBottom()
        .padBottom(15.0f);
    choices->newRow();
    choices->add(std::move(choiceLineA))
        .size(550.0f, 100.0f)
        .alignBottom()
        .padBottom(15.0f)
        .fillX();
    choices->add(std::move(choiceLineD))
        .size(550.0f, 100.0f)
        .alignBottom()
        .padBottom(15.0f)
        .fillX();
    // Hidden until update finds showChoice set.
    choices->setShown(false);
    choiceTable = choices.get();

    view.stage().addActor(std::move(mainTable));
    view.stage().addActor(std::move(choices));

    music = platform::openMusic(platform::assetFile(STORY_MUSIC));
    music->setLooping(true);
    // The music is opened and set to loop in either case, so releaseResources always has one to
    // release; it starts only if the game's music is on.
    if (app::GameApp::isMusicPlaying()) {
        music->setVolume(app::GameApp::getVolume());
        music->start();
    }
}

StoryScreen::~StoryScreen() = default;

// Returns true only on the path that asks for the result screen, which tells update to stop there.
// A line or the choice gives false.
bool StoryScreen::showStep(int code) {
    if (const StoryLine* line = findLine(code)) {
        // The new picture replaces the old one, which goes.
        auto texture = std::make_unique<platform::TextureImage>(platform::assetFile(line->picture));
        pictureWidget->setPicture(platform::RegionPicture(*texture));
        // Assigning destroys the previous texture. The widget was given the new picture just
        // before, so it does not keep pointing at the destroyed one.
        lineTexture = std::move(texture);
        pictureFile = line->picture;
        textLabel->setStyle(line->speaker == Speaker::Violet ? violetStyle : orangeStyle);
        textLabel->showText(line->text);
        return false;
    }
    if (code == CHOICE_STEP) {
        // Only the text is hidden; the picture of the last line stays above the choice. With both
        // advance flags off, SPACE does nothing until A or D is pressed.
        textLabel->setShown(false);
        advanceOnSpace = false;
        advanceInBranch = false;
        choiceMode = true;
        showChoice = true;
        return false;
    }
    game->changeScreen([this] { return std::make_unique<LevelResultScreen>(*game); });
    return true;
}

void StoryScreen::update() {
    if ((advanceOnSpace || advanceInBranch) && platform::keyWentDown(platform::Keys::SPACE)) {
        ++step;
        // The screen is being left, and releaseResources sets choiceTable to null, so the rest of
        // update must not run.
        if (showStep(step)) {
            return;
        }
    }
    // Tested after the SPACE step, so a choice that has just opened can already be answered in the
    // same frame.
    if (choiceMode) {
        readChoice();
    }
    choiceTable->setShown(showChoice);
}

// A is tested first and wins if both keys go down in one frame. With neither, nothing changes and
// the choice stays open.
void StoryScreen::readChoice() {
    int code = 0;
    if (platform::keyWentDown(platform::Keys::A)) {
        code = BRANCH_A;
    } else if (platform::keyWentDown(platform::Keys::D)) {
        code = BRANCH_D;
    } else {
        return;
    }
    // The counter moves to the start of the branch, so the next SPACE shows the line after it:
    // from 10 it goes to 11, from 20 to 21. advanceOnSpace stays false from here on, and
    // advanceInBranch takes over its part.
    step = code;
    advanceInBranch = true;
    choiceMode = false;
    showChoice = false;
    textLabel->setShown(true);
    showStep(code);
}

void StoryScreen::render(float) {
    // Drawing comes first because update may leave this screen. What update changes is therefore
    // seen in the next frame.
    view.draw(game->batch());
    update();
}

void StoryScreen::resize(int width, int height) {
    view.resize(width, height);
}

void StoryScreen::releaseResources() {
    // The stage goes before the fonts and textures that its widgets draw. The plain widget
    // pointers are cleared below, since they lead into that stage.
    view.retire(choiceFont, violetFont, orangeFont, lineTexture, choiceTextureD, choiceTextureA);
    music->release();
    music.reset();
    pictureWidget = nullptr;
    textLabel = nullptr;
    choiceTable = nullptr;
}

}  // namespace screens
