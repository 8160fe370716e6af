/*
 * Checks how TableLayout places widgets and how WidgetStage routes pointer events and draws, all
 * in a headless window whose device records draws. The layout tests build tables of fixed-size
 * boxes, keep raw pointers to them, hand ownership to the stage, force a layout and compare stage
 * coordinates with sums worked out by hand. The routing tests send window pixels through the app
 * or straight to the stage, and count what listeners on overlapping nodes receive. Events sent
 * through the app are followed by a frame before the counts are checked. The StageTest fixture
 * supplies the app, camera and stage, and RoutingTest builds a button over a background on top of
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/FittedViewport.h"
#include "platform/OrthoCamera.h"
#include "platform/PictureButton.h"
#include "platform/PictureWidget.h"
#include "platform/PixelImage.h"
#include "platform/TableLayout.h"
#include "platform/TextureImage.h"
#include "platform/WidgetStage.h"

namespace {

using namespace platform;

// A widget that only has a preferred size.
class Box : public SceneNode {
  public:
    Box(float w, float h) : w_(w), h_(h) {}
    float prefWidth() const override { return w_; }
    float prefHeight() const override { return h_; }

  private:
    // Fixed at construction and separate from the node's actual width and height, which a table or
    // setSize gives it.
    float w_, h_;
};

// Stage units with y up: x and y are the lower-left corner, so a widget's top is y + h.
struct Rect {
    float x, y, w, h;
};

// A 1600 x 900 stage in a 1280 x 720 headless window: 1 window pixel = 1.25 units.
class StageTest : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse. The camera must come before the
    // stage, because the stage's viewport is constructed with a reference to it.
    HeadlessApp app{1280, 720};
    OrthoCamera camera;
    WidgetStage stage{std::make_unique<FittedViewport>(1600.0f, 900.0f, camera)};

    static std::unique_ptr<Box> box(float w, float h) { return std::make_unique<Box>(w, h); }

    // Compares the position on the stage, not the one inside the parent, so widgets in nested
    // tables can be checked against the same coordinates as top-level ones. The text in `what`
    // tells which case of a loop failed.
    static void expectBounds(const SceneNode& n, Rect r, const std::string& what) {
        const Point2 p = n.stagePosition();
        EXPECT_NEAR(p.x, r.x, 1e-3) << what;
        EXPECT_NEAR(p.y, r.y, 1e-3) << what;
        EXPECT_NEAR(n.width(), r.w, 1e-3) << what;
        EXPECT_NEAR(n.height(), r.h, 1e-3) << what;
    }
    // Called for its side effect: a hit test brings pending table layouts up to date first. The
    // point lies outside the stage and the result is dropped.
    void layOut() { stage.hit(-1.0f, -1.0f); }

    // Stage units to window pixels (y down).
    static int px(float x) { return static_cast<int>(x * 0.8f); }
    // Scales by 720 / 900 = 0.8 and flips the axis: stage y 500 becomes 720 - 400 = 320. The cast
    // drops any fraction.
    static int py(float y) { return static_cast<int>(720.0f - y * 0.8f); }
};

// ---------------------------------------------------------------- layout geometry

TEST_F(StageTest, CreditsColumnStartsBelowTheViewWithCollapsedSpacing) {
    auto table = std::make_unique<TableLayout>();
    table->setFillParent(true);
    // The padding counts as part of the centred content: 2500 + 1310 = 3810 units around the
    // middle at 450 puts the padding's top at 2355, so the first row starts at 2355 - 2500 = -145.
    table->setTopPadding(2500);
    std::vector<SceneNode*> rows;
    auto addRow = [&](std::unique_ptr<Box> b, float above, float below) {
        // The pointer is taken before the move gives the box to the table. One entry per row keeps
        // the index in `rows` equal to the row number.
        rows.push_back(b.get());
        // Between two rows the larger of the upper one's bottom space and the lower one's top
        // space counts, not their sum. expandX widens the column but not the box, so a 300-wide
        // title is centred at x = 650.
        table->add(std::move(b)).expandX().spaceTop(above).spaceBottom(below);
        table->newRow();
    };
    addRow(box(300, 60), 0, 40);
    for (int i = 0; i < 3; ++i) {
        addRow(box(500, 35), 0, 15);
    }
    // Row 4, the second title. Its 40 above meets the 15 below row 3 and gives a gap of 40: row 3
    // ends at -380, this one starts at -420 and ends at -480.
    addRow(box(300, 60), 40, 40);
    for (int i = 0; i < 19; ++i) {
        addRow(box(500, 35), 0, 15);
    }
    stage.addActor(std::move(table));
    layOut();

    // 24 rows: 100 + 3 x 50 + (25 + 60 + 40) + 18 x 50 + 35 = 1310 units under 2500 of
    // padding, centred on the 900-unit table.
    const struct {
        int row;
        Rect r;
    } cases[] = {
        {0, {650, -205, 300, 60}},    // first title, its top 145 below the view
        {1, {550, -280, 500, 35}},    // 40 below the title
        {3, {550, -380, 500, 35}},    // 15 between lines
        {4, {650, -480, 300, 60}},    // 40 above (not 15 + 40)
        {5, {550, -555, 500, 35}},    // 40 below the second title
        {23, {550, -1455, 500, 35}},  // last line
    };
    for (const auto& c : cases) {
        expectBounds(*rows[c.row], c.r, "row " + std::to_string(c.row));
    }
}

TEST_F(StageTest, HudRowSpansTheWidthTenBelowTheTop) {
    auto table = std::make_unique<TableLayout>();
    table->setFillParent(true);
    table->alignTop();
    auto lives = box(100, 40);
    auto picture = box(120, 50);
    auto empty = box(0, 40);
    auto scoreText = box(150, 40);
    auto score = box(80, 40);
    // Collected before the moves below, which leave the unique_ptrs null.
    SceneNode* n[] = {lives.get(), picture.get(), empty.get(), scoreText.get(), score.get()};
    table->add(std::move(lives)).alignRight().padTop(10).padLeft(60);
    // The extra 272.5 goes to the column, 392.5 wide from x = 160, and the picture stays 120 wide
    // in its middle: 160 + 196.25 - 60 = 296.25. With its padding it makes the row 60 high, so the
    // 40-high boxes are centred in the remaining 50, at 840 + 5 = 845.
    table->add(std::move(picture)).expandX().padTop(10);
    table->add(std::move(empty)).expandX().padTop(10);
    table->add(std::move(scoreText)).alignRight().expandX().padTop(10);
    table->add(std::move(score)).alignLeft().expandX().padTop(10);
    stage.addActor(std::move(table));
    layOut();

    // Columns 160, 120, 0, 150, 80 plus 1090 / 4 each for the four expanding ones.
    const Rect expected[] = {
        {60, 845, 100, 40},       // right in its 100-unit room after 60 of padding
        {296.25f, 840, 120, 50},  // the tallest: its top 10 below 900
        {688.75f, 845, 0, 40},    //
        {1097.5f, 845, 150, 40},  // right end of its 422.5-unit column
        {1247.5f, 845, 80, 40},   // left of the last column, which ends at 1600
    };
    for (int i = 0; i < 5; ++i) {
        expectBounds(*n[i], expected[i], "cell " + std::to_string(i + 1));
    }
}

TEST_F(StageTest, PausePanelAndItsTitleCell) {
    auto background = std::make_unique<TableLayout>();
    background->setFillParent(true);
    auto cover = box(0, 0);
    SceneNode* coverNode = cover.get();
    // The cell's size replaces the preferred size, here 0 x 0, and the widget takes all of it.
    background->add(std::move(cover)).size(1600, 900);

    auto panel = std::make_unique<TableLayout>();
    panel->setSize(500, 400);
    // 800 - 125 = 675, so the panel is not centred: its middle is at x = 925.
    panel->setPosition(800 - 500 / 4.0f, 300);
    auto buttons = std::make_unique<TableLayout>();
    buttons->setSize(500, 400);
    buttons->alignTop();
    buttons->alignLeft();
    buttons->setFillParent(true);
    auto title = box(200, 50);
    SceneNode* titleNode = title.get();
    buttons->add(std::move(title)).size(500, 500 / 4.42f);
    std::vector<SceneNode*> actions;
    for (int i = 0; i < 3; ++i) {
        buttons->newRow();
        auto b = box(150, 40);
        actions.push_back(b.get());
        // fillX stretches the 150-wide box to the 500-wide column and leaves its height at 40.
        // With 20 of space above, each button lies 60 below the one before.
        buttons->add(std::move(b)).fillX().spaceTop(20);
    }
    SceneNode* buttonsNode = buttons.get();
    panel->add(std::move(buttons)).size(500, 400);
    SceneNode* panelNode = panel.get();
    stage.addActor(std::move(background));
    stage.addActor(std::move(panel));
    layOut();

    expectBounds(*coverNode, {0, 0, 1600, 900}, "background label");
    expectBounds(*panelNode, {675, 300, 500, 400}, "panel");
    expectBounds(*buttonsNode, {675, 300, 500, 400}, "buttons table");
    expectBounds(*titleNode, {675, 700 - 113.12217f, 500, 113.12217f}, "title");
    // Top edges, counted down from the panel's top at 300 + 400 = 700. The check takes off the 40
    // of height to get the lower edge.
    const float topOf[] = {700 - 113.12217f - 20, 700 - 113.12217f - 80, 700 - 113.12217f - 140};
    for (int i = 0; i < 3; ++i) {
        expectBounds(*actions[i], {675, topOf[i] - 40, 500, 40}, "button " + std::to_string(i));
    }
}

TEST_F(StageTest, TutorialTables) {
    const float y = 900 / 1.7f;
    auto pictures = std::make_unique<TableLayout>();
    pictures->setSize(930, 300);
    pictures->setPosition(640 - 930 / 3.0f, y);
    auto left = box(0, 0);
    auto centre = box(0, 0);
    auto right = box(0, 0);
    SceneNode* p[] = {left.get(), centre.get(), right.get()};
    // The three widths add up to the table's 930. expandY raises the 250-high row to the full 300,
    // so bottom alignment puts this one at y and top alignment puts the centre one at y + 300 -
    // 250 = y + 50.
    pictures->add(std::move(left)).size(200, 200).alignBottom().expandY();
    pictures->add(std::move(centre)).size(530, 250).alignTop().expandY();
    pictures->add(std::move(right)).size(200, 200).alignBottom().expandY();

    auto texts = std::make_unique<TableLayout>();
    texts->setSize(930, 300);
    texts->setPosition(640 - 930 / 3.0f, y);
    // An empty cell holds its room without a widget and so pushes the label into the second
    // column.
    texts->addEmptyCell().size(300, 200);
    auto label = box(120, 20);
    SceneNode* labelNode = label.get();
    // Without expandY the row stays 200 high and is centred in the 300-high table, which gives y +
    // 50. The label fills its cell, so the top alignment does not move it.
    texts->add(std::move(label)).size(430, 200).alignTop();
    texts->addEmptyCell().size(300, 200);
    SceneNode* tables[] = {pictures.get(), texts.get()};
    stage.addActor(std::move(pictures));
    stage.addActor(std::move(texts));
    layOut();

    for (SceneNode* t : tables) {
        expectBounds(*t, {330, 529.41177f, 930, 300}, "table");
    }
    expectBounds(*p[0], {330, y, 200, 200}, "left picture");
    expectBounds(*p[1], {530, y + 50, 530, 250}, "centre picture");
    expectBounds(*p[2], {1060, y, 200, 200}, "right picture");
    // The text row is 1030 wide, 100 more than its table, so it starts 50 to the left.
    expectBounds(*labelNode, {580, y + 50, 430, 200}, "text");
}

TEST_F(StageTest, ResultTable) {
    auto table = std::make_unique<TableLayout>();
    table->setFillParent(true);
    auto title = box(400, 60);
    auto line = box(300, 35);
    auto score = box(120, 35);
    auto hint = box(0, 20);
    SceneNode* n[] = {title.get(), line.get(), score.get(), hint.get()};
    table->add(std::move(title));
    table->addEmptyCell();
    table->newRow();
    table->add(std::move(line)).padTop(60);
    table->add(std::move(score)).alignLeft().padTop(60);
    table->newRow();
    // Spanning both columns, the hint needs 700 where they have 520, and each gets 90 more. The
    // rows add up to 655, so the content's top is at 450 + 327.5 = 777.5 and the title's lower
    // edge at 717.5.
    table->add(std::move(hint)).padTop(300).colspan(2).alignLeft().size(700, 200);
    stage.addActor(std::move(table));
    layOut();

    // Columns 400 and 120 widened evenly to the hint's 700: 490 and 210; rows 60, 95, 500.
    const Rect expected[] = {
        {495, 717.5f, 400, 60},
        {545, 622.5f, 300, 35},
        {940, 622.5f, 120, 35},
        {450, 122.5f, 700, 200},
    };
    for (int i = 0; i < 4; ++i) {
        expectBounds(*n[i], expected[i], "widget " + std::to_string(i));
    }
}

TEST_F(StageTest, NewPictureSizeLaysTheTableOutAgain) {
    PixelImage small(120, 50);
    PixelImage large(200, 70);
    TextureImage smallTexture(small);
    TextureImage largeTexture(large);
    auto table = std::make_unique<TableLayout>();
    table->setFillParent(true);
    table->alignTop();
    auto picture = std::make_unique<PictureWidget>(smallTexture);
    PictureWidget* pic = picture.get();
    table->add(box(100, 40)).padTop(10).padLeft(60);
    table->add(std::move(picture)).expandX().padTop(10);
    stage.addActor(std::move(table));
    layOut();
    expectBounds(*pic, {160 + (1440 - 120) / 2.0f, 840, 120, 50}, "before");

    pic->setPicture(RegionPicture(largeTexture));
    // No layOut() after the change: drawing itself must notice the new preferred size and place
    // the picture again, its top still at 890.
    stage.draw();
    expectBounds(*pic, {160 + (1440 - 200) / 2.0f, 820, 200, 70}, "after");
    // Stops the test here if nothing was drawn, since back() on an empty list is undefined.
    ASSERT_FALSE(app.device().draws().empty());
    EXPECT_EQ(app.device().draws().back().texture, largeTexture.id());
}

// ---------------------------------------------------------------- pointer routing

// Counts what it receives; its moved and down answers are set by the test.
class Recorder : public PointerListener {
  public:
    explicit Recorder(bool handles = false) : handles_(handles) {}
    bool pointerMoved(float, float) override {
        ++moved;
        // Calling an empty std::function throws, and most recorders have no hook.
        if (onMoved) {
            onMoved();
        }
        return handles_;
    }
    bool touchDown(float x, float y, PointerButton b) override {
        ++downs;
        // The base class gets the press and the release as well, and its answer is returned;
        // handles_ decides the answer to pointerMoved alone.
        return PointerListener::touchDown(x, y, b);
    }
    void touchUp(float x, float y, PointerButton b) override {
        ++ups;
        PointerListener::touchUp(x, y, b);
    }
    void clicked(float, float) override { ++clicks; }

    int moved = 0, downs = 0, ups = 0, clicks = 0;
    std::function<void()> onMoved;

  private:
    bool handles_;
};

class RoutingTest : public StageTest {
  protected:
    PixelImage pixels{4, 4};
    TextureImage upTexture{pixels}, downTexture{pixels}, checkedTexture{pixels};
    PictureButton* button = nullptr;
    Recorder* onButton = nullptr;
    Recorder* onBackground = nullptr;

    void SetUp() override {
        auto background = std::make_unique<Box>(0, 0);
        background->setSize(1600, 900);
        // The node owns the recorder from here on; the reference returned by addListener is kept
        // as a plain pointer for reading the counts.
        onBackground = &background->addListener(std::make_unique<Recorder>());
        PictureButtonStyle style;
        style.up = RegionPicture(upTexture);
        style.down = RegionPicture(downTexture);
        style.checked = RegionPicture(checkedTexture);
        auto b = std::make_unique<PictureButton>(style);
        b->setBounds(400, 400, 400, 200);  // 400..800 x 400..600
        button = b.get();
        onButton = &b->addListener(std::make_unique<Recorder>());
        PictureButton* btn = button;
        onButton->onMoved = [btn] { btn->setChecked(true); };
        onBackground->onMoved = [btn] { btn->setChecked(false); };
        stage.addActor(std::move(background));
        // Added after the background and therefore above it: where the two overlap, the button is
        // the one hit.
        stage.addActor(std::move(b));
        setInputTarget(&stage);
    }

    TextureId drawnTexture() {
        // Drops the draws recorded so far, so that the last one left comes from this draw() and
        // shows the button's current picture. The result is 0 when nothing was drawn.
        app.device().resetFrame();
        stage.draw();
        const auto& draws = app.device().draws();
        return draws.empty() ? 0 : draws.back().texture;
    }
};

TEST_F(RoutingTest, HoverChecksTheButtonAndTheBackgroundUnchecksIt) {
    app.movePointer(px(500), py(500));
    app.frame();
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(onBackground->moved, 0);  // the background lies beside, not above, the button
    EXPECT_EQ(drawnTexture(), checkedTexture.id());

    // This point lies on the background alone, whose hook clears the checked state that the
    // button's hook had set.
    app.movePointer(px(100), py(100));
    app.frame();
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(drawnTexture(), upTexture.id());

    app.movePointer(px(700), py(550));
    app.frame();
    EXPECT_TRUE(button->isChecked());
}

TEST_F(RoutingTest, TouchDownComesAtThePressAndTheClickAtTheRelease) {
    // The press comes without a pointer move. A move would run the hook that checks the button,
    // and the click would then toggle it to unchecked.
    app.pressPointer(px(500), py(500));
    app.frame();
    EXPECT_EQ(onButton->downs, 1);
    EXPECT_EQ(onButton->clicks, 0);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(drawnTexture(), downTexture.id());
    EXPECT_EQ(onBackground->downs, 0);  // the button's listeners took it

    app.releasePointer(px(500), py(500));
    app.frame();
    EXPECT_EQ(onButton->ups, 1);
    EXPECT_EQ(onButton->clicks, 1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(button->isChecked());  // a click toggles the checked state
    EXPECT_EQ(drawnTexture(), checkedTexture.id());

    app.click(px(500), py(500));
    app.frame();
    EXPECT_EQ(onButton->clicks, 2);
    EXPECT_FALSE(button->isChecked());
}

TEST_F(RoutingTest, ReleaseGoesToThePresserButOutsideIsNoClick) {
    app.pressPointer(px(420), py(500));
    app.frame();
    app.releasePointer(px(100), py(100));
    app.frame();
    EXPECT_EQ(onButton->ups, 1);  // the release reaches the listener that took the press
    EXPECT_EQ(onButton->clicks, 0);
    EXPECT_EQ(onBackground->ups, 0);
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(button->isPressed());
}

TEST_F(RoutingTest, ClickNeedsTheReleaseWithinFourteenUnitsOverTheButton) {
    // Offsets in window pixels (1.25 units each) from a press at (600, 500).
    const struct {
        // The limit applies to each axis separately: {10, 10} is 12.5 units along both, about 17.7
        // diagonally, and still clicks. The failing offsets also end over the button, at most at x
        // = 650 of 800, so distance alone rules them out.
        int dx, dy;
        bool click;
    } cases[] = {
        {0, 0, true},   {8, 0, true},   {0, -10, true}, {10, 10, true},  // up to 12.5 units
        {12, 0, false}, {0, 12, false}, {40, 0, false},                  // 15 units and more
    };
    for (const auto& c : cases) {
        const int before = onButton->clicks;
        app.pressPointer(px(600), py(500));
        app.frame();
        app.releasePointer(px(600) + c.dx, py(500) + c.dy);
        app.frame();
        EXPECT_EQ(onButton->clicks - before, c.click ? 1 : 0) << c.dx << "," << c.dy;
    }
    // Near the press but off the button: no click.
    const int before = onButton->clicks;
    // Pixel 324 less 8 is 316, or 395 units: only 10 from the press, but left of the button's edge
    // at 400.
    app.pressPointer(px(405), py(500));
    app.frame();
    app.releasePointer(px(405) - 8, py(500));
    app.frame();
    EXPECT_EQ(onButton->clicks, before);
}

TEST(PointerBubbling, UnhandledEventsGoOnToTheAncestorsOnly) {
    for (bool childHandles : {false, true}) {
        // A new app and stage for each pass, so the counts start at zero.
        HeadlessApp app{1280, 720};
        OrthoCamera camera;
        WidgetStage stage{std::make_unique<FittedViewport>(1600.0f, 900.0f, camera)};
        auto below = std::make_unique<Box>(0, 0);
        below->setSize(1600, 900);
        Recorder& belowRec = below->addListener(std::make_unique<Recorder>());
        auto parent = std::make_unique<Box>(0, 0);
        parent->setBounds(100, 100, 600, 600);
        Recorder& parentRec = parent->addListener(std::make_unique<Recorder>());
        auto child = std::make_unique<Box>(0, 0);
        // Relative to the parent at (100, 100), so the child covers 150..250 on the stage and the
        // point (200, 200) falls in the child, the parent and the node below.
        child->setBounds(50, 50, 100, 100);
        Recorder& childRec = child->addListener(std::make_unique<Recorder>(childHandles));
        parent->addChild(std::move(child));
        stage.addActor(std::move(below));
        stage.addActor(std::move(parent));

        stage.pointerMoved(static_cast<int>(200 * 0.8f), static_cast<int>(720 - 200 * 0.8f));
        EXPECT_EQ(childRec.moved, 1);
        EXPECT_EQ(parentRec.moved, childHandles ? 0 : 1) << childHandles;
        EXPECT_EQ(belowRec.moved, 0);  // a node beside the chain never gets it

        // Hidden, the child and its listeners are passed over.
        stage.root().children()[1]->children()[0]->setShown(false);
        stage.pointerMoved(static_cast<int>(200 * 0.8f), static_cast<int>(720 - 200 * 0.8f));
        EXPECT_EQ(childRec.moved, 1);
        // The parent itself is now hit, so its count rises by one in both passes, whatever the
        // child would have answered.
        EXPECT_EQ(parentRec.moved, childHandles ? 1 : 2);
    }
}

TEST_F(StageTest, TablesAreNotHitOnlyTheirWidgets) {
    auto table = std::make_unique<TableLayout>();
    table->setFillParent(true);
    auto b = box(100, 100);
    SceneNode* widget = b.get();
    table->add(std::move(b));
    stage.addActor(std::move(table));
    EXPECT_EQ(stage.hit(800, 450), widget);
    // The table covers this point too, but it does not count as a hit itself. The widget, centred
    // by the table, covers 750..850 x 400..500.
    EXPECT_EQ(stage.hit(100, 100), nullptr);
}

TEST_F(StageTest, OwnBatchDrawsThroughTheViewportAndCamera) {
    PixelImage pixels(2, 2);
    TextureImage texture(pixels);
    auto picture = std::make_unique<PictureWidget>(texture);
    picture->setBounds(10, 20, 30, 40);
    stage.addActor(std::move(picture));
    stage.draw();
    ASSERT_EQ(app.device().draws().size(), 1u);
    const auto& d = app.device().draws()[0];
    EXPECT_EQ(d.texture, texture.id());
    EXPECT_EQ(d.projection, camera.combined().m);
    EXPECT_FLOAT_EQ(d.vertices[0], 10.0f);   // bottom-left x
    EXPECT_FLOAT_EQ(d.vertices[1], 20.0f);   // bottom-left y
    EXPECT_FLOAT_EQ(d.vertices[10], 40.0f);  // top-right x
    EXPECT_FLOAT_EQ(d.vertices[11], 60.0f);  // top-right y
    // The window and the stage are both 16:9, so the fitted viewport fills the window without
    // bars, and the camera stands at the middle of the 1600 x 900 world.
    EXPECT_EQ(app.device().viewport(), (std::array<int, 4>{0, 0, 1280, 720}));
    EXPECT_FLOAT_EQ(camera.position.x, 800.0f);
    EXPECT_FLOAT_EQ(camera.position.y, 450.0f);
}

}  // namespace
