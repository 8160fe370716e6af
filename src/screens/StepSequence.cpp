/*
 * Runs a tutorial as a counter over a table of steps. A key press in update raises the counter and
 * calls the virtual setStep, from which a level's tutorial can use showTableStep to show the row
 * or learn that the table has ended. Pictures change at once, while the text waits in stepText
 * until update hands it to the label.
 */
#include "screens/StepSequence.h"

#include <cstddef>
#include <utility>

#include "app/GameApp.h"
#include "entities/LevelParts.h"
#include "platform/Color.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/TableLayout.h"
#include "platform/TextureStore.h"
#include "screens/FontFactory.h"
#include "screens/OverlayTexts.h"

namespace screens {

namespace {

constexpr float STAGE_WIDTH = 1600.0f;
constexpr float STAGE_HEIGHT = 900.0f;
constexpr float TABLE_WIDTH = 930.0f;
constexpr float TABLE_HEIGHT = 300.0f;
// 640 - 930 / 3 = 330, so the tables reach from x = 330 to x = 1260.
constexpr float TABLE_X = 640.0f - TABLE_WIDTH / 3.0f;
// 900 / 1.7 is about 529.4; with the height of 300 the other edge is at about 829.4.
constexpr float TABLE_Y = STAGE_HEIGHT / 1.7f;

// Both tables get the same rectangle, which lays the text over the pictures.
std::unique_ptr<platform::TableLayout> makeTable() {
    auto table = std::make_unique<platform::TableLayout>();
    table->setSize(TABLE_WIDTH, TABLE_HEIGHT);
    table->setPosition(TABLE_X, TABLE_Y);
    table->centre();
    return table;
}

}  // namespace

StepSequence::StepSequence(entities::LevelParts& playScreen) : owner(playScreen) {
    view = ScreenStage(STAGE_WIDTH, STAGE_HEIGHT, &playScreen.getGame().batch());

    atlas = std::make_unique<platform::PackedAtlas>(platform::assetFile(overlay::TUTORIAL_ATLAS),
                                                    platform::textureStore());
    skin = std::make_unique<platform::WidgetSkin>();
    skin->addAtlasPictures(*atlas);

    auto left = std::make_unique<platform::PictureWidget>();
    auto right = std::make_unique<platform::PictureWidget>();
    auto centre = std::make_unique<platform::PictureWidget>();
    // The stage will own the widgets through the tables. These plain pointers are taken before the
    // moves, to change the widgets later, and are valid only while the stage lives.
    leftPicture = left.get();
    rightPicture = right.get();
    centrePicture = centre.get();

    font = FontFactory().makeFont(FONT, platform::Color::black);
    platform::TextStyle style;
    style.font = font.get();
    auto label = std::make_unique<platform::TextLabel>("", style);
    label->setWrapping(true);
    textLabel = label.get();

    auto pictures = makeTable();
    pictures->add(std::move(left)).size(200.0f, 200.0f).alignBottom().expandY();
    pictures->add(std::move(centre)).size(530.0f, 250.0f).alignTop().expandY();
    pictures->add(std::move(right)).size(200.0f, 200.0f).alignBottom().expandY();

    auto text = makeTable();
    // Equal empty cells on both sides keep the text column in the middle, over the centre picture.
    text->addEmptyCell().size(300.0f, 200.0f);
    text->add(std::move(label)).size(430.0f, 200.0f).alignTop();
    text->addEmptyCell().size(300.0f, 200.0f);

    view.stage().addActor(std::move(pictures));
    view.stage().addActor(std::move(text));
}

StepSequence::~StepSequence() = default;

void StepSequence::resize(int width, int height) {
    view.resize(width, height);
}

void StepSequence::update() {
    if (platform::keyWentDown(platform::Keys::ANY_KEY)) {
        step = step + 1;
        setStep(step);
    }
    textLabel->showText(stepText);
}

// With 5 steps, 0 to 4 are shown and give false, 5 gives true, and -1 gives false with nothing
// changed. The texts are indexed without a check of their own, so there must be at least as many
// as steps.
bool StepSequence::showTableStep(std::span<const Step> steps, std::span<const char* const> texts,
                                 int newStep) {
    const auto count = static_cast<int>(steps.size());
    if (newStep >= 0 && newStep < count) {
        const auto index = static_cast<std::size_t>(newStep);
        showStep(steps[index], texts[index]);
        return false;
    }
    return newStep >= count;
}

void StepSequence::showStep(const Step& shownStep, const char* text) {
    const bool left = shownStep.side == Side::Left;
    platform::PictureWidget& shown = left ? *leftPicture : *rightPicture;
    platform::PictureWidget& hidden = left ? *rightPicture : *leftPicture;
    shown.setShown(true);
    hidden.setShown(false);
    shown.setPicture(*skin, shownStep.sidePicture);
    centrePicture->setPicture(*skin, shownStep.centre);
    stepText = text;
}

void StepSequence::releaseResources() {
    // The pointers lead into the stage that is about to go. The getters that dereference them must
    // not be called after this.
    textLabel = nullptr;
    leftPicture = nullptr;
    rightPicture = nullptr;
    centrePicture = nullptr;
    view.retire(skin, atlas, font);
}

}  // namespace screens
