/*
 * Tests fonts from glyph set to drawn label, mostly by counting: how often glyphs are rendered,
 * how many renderings are kept, which textures live and which quads a headless device records.
 * Rendered glyphs are kept process-wide and shared by fonts that differ in colour alone, so tests
 * that need exact counts call forgetRenderedFonts first. Several fixtures move the asset root to a
 * scratch folder holding good, damaged or absent faces, and must put it back before they remove
 * the folder. The warm-up tests render fonts ahead of any drawing device and check that fonts made
 * later reuse that work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Application.h"
#include "platform/AssetWarmer.h"
#include "platform/DecodedImages.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/FittedViewport.h"
#include "platform/GlyphFont.h"
#include "platform/RecordedQuads.h"
#include "platform/TableLayout.h"
#include "platform/TextLabel.h"
#include "platform/TrueTypeFontMaker.h"
#include "platform/WidgetStage.h"
#include "screens/FontFactory.h"

namespace {

using platform::Color;
using screens::FontFactory;

TEST(FontFactory, GlyphTextIsAsciiThenBasicCyrillic) {
    const std::u32string text = FontFactory::glyphText();
    // The 95 characters from space to tilde, then the 80 from U+0400 to U+044F. Index 94 is
    // therefore the tilde and 95 the first Cyrillic letter; the rising order checked below also
    // rules out duplicates.
    ASSERT_EQ(text.size(), 175u);
    EXPECT_EQ(text.front(), U' ');
    EXPECT_EQ(text[94], U'~');
    EXPECT_EQ(text[95], U'\u0400');
    EXPECT_EQ(text.back(), U'\u044F');
    for (std::size_t i = 1; i < text.size(); ++i) {
        EXPECT_GT(text[i], text[i - 1]) << i;
    }
}

TEST(FontFactory, FaceNamesMatchExactly) {
    const struct {
        std::string name;
        const std::string& file;
    } cases[] = {
        {FontFactory::FACE_ONE, FontFactory::FACE_ONE_FILE},
        {FontFactory::FACE_TWO, FontFactory::FACE_TWO_FILE},
        {FontFactory::FACE_THREE, FontFactory::DEFAULT_FACE_FILE},
        {"", FontFactory::DEFAULT_FACE_FILE},
        {"comic", FontFactory::DEFAULT_FACE_FILE},
        {"SERIF", FontFactory::DEFAULT_FACE_FILE},  // FACE_ONE in other letter case
        {"Condensed-Bold", FontFactory::DEFAULT_FACE_FILE},
        {FontFactory::FACE_ONE + " ", FontFactory::DEFAULT_FACE_FILE},
    };
    // A name has to match in full: another letter case or a trailing space already leads to the
    // default file, as does an empty name.
    for (const auto& c : cases) {
        EXPECT_EQ(FontFactory::faceFile(c.name), c.file) << '"' << c.name << '"';
    }
    // Without this difference the table above would pass even if the name were ignored.
    EXPECT_NE(FontFactory::FACE_ONE_FILE, FontFactory::DEFAULT_FACE_FILE);
    EXPECT_NE(FontFactory::FACE_TWO_FILE, FontFactory::DEFAULT_FACE_FILE);
}

class FontTest : public ::testing::Test {
  protected:
    // Fonts made in a test body are its locals, so they are destroyed before this application and
    // its device.
    platform::HeadlessApp app{1280, 720};
    FontFactory factory;
};

TEST_F(FontTest, EveryFaceHoldsTheWholeGlyphSet) {
    for (const std::string& face :
         {FontFactory::FACE_ONE, FontFactory::FACE_TWO, FontFactory::FACE_THREE}) {
        auto font = factory.makeFont(30, Color::white, face);
        EXPECT_EQ(font->glyphCount(), 175u) << face;
        for (char32_t c : FontFactory::glyphText()) {
            EXPECT_TRUE(font->hasGlyph(c)) << face << " " << static_cast<int>(c);
        }
        EXPECT_FALSE(font->hasGlyph(U'\u00E9')) << face;  // e with an acute accent
        EXPECT_FALSE(font->hasGlyph(U'\u0450')) << face;  // just past the Cyrillic range
    }
}

TEST_F(FontTest, UnknownFaceIsTheDefaultFace) {
    auto three = factory.makeFont(36, Color::white, FontFactory::FACE_THREE);
    auto other = factory.makeFont(36, Color::white, "no such face");
    auto upper = factory.makeFont(36, Color::white, "SANS");
    auto one = factory.makeFont(36, Color::white, FontFactory::FACE_ONE);
    const std::string sample = "Lives 3  Score 1250  Жизни";
    for (const auto* f : {other.get(), upper.get()}) {
        EXPECT_EQ(f->lineHeight(), three->lineHeight());
        EXPECT_EQ(f->measure(sample).width, three->measure(sample).width);
    }
    // Shows that the sample can tell faces apart; otherwise the equal widths above would prove
    // nothing.
    EXPECT_NE(one->measure(sample).width, three->measure(sample).width);
}

// Each call makes a new font; fonts of the same glyphs share the pages kept in the texture
// store, which stay there when the fonts go, for the fonts made later.
TEST_F(FontTest, EachCallMakesANewFontOnThePagesKeptForItsGlyphs) {
    auto a = factory.makeFont(20, Color::black, FontFactory::FACE_THREE);
    const platform::TextureId page = a->page(0).id();
    // Counted once the first font's pages are uploaded, so any growth after this comes from a
    // later font. The red font must add none, and dropping both fonts must remove none; size 30
    // needs pages of its own.
    const auto liveWithOne = app.device().liveTextures().size();
    auto b = factory.makeFont(20, Color::red, FontFactory::FACE_THREE);
    ASSERT_NE(a.get(), b.get());
    ASSERT_GE(a->pageCount(), 1);
    EXPECT_EQ(a->page(0).id(), b->page(0).id());
    EXPECT_EQ(app.device().liveTextures().size(), liveWithOne);  // nothing uploaded for b
    a.reset();
    b.reset();
    EXPECT_EQ(app.device().liveTextures().size(), liveWithOne);
    auto c = factory.makeFont(30, Color::black, FontFactory::FACE_THREE);
    EXPECT_NE(c->page(0).id(), page);  // other glyphs, other pages
    EXPECT_GT(app.device().liveTextures().size(), liveWithOne);
}

// The quads of `text` drawn by `font` at (0, 100), colour left out.
std::vector<float> quadsOf(const platform::GlyphFont& font, platform::HeadlessApp& app,
                           const std::string& text) {
    // Clears what was drawn before, so that the result holds this text alone and two calls can be
    // compared.
    app.device().resetFrame();
    platform::QuadBatch batch(100);
    batch.begin();
    font.draw(batch, text, 0, 100);
    batch.end();
    std::vector<float> out;
    for (const auto& d : app.device().draws()) {
        for (std::size_t i = 0; i < d.vertices.size(); ++i) {
            // Each corner is five floats and index 2 is the packed colour: of floats 0 to 4, this
            // keeps 0, 1, 3 and 4. An orange and a violet font can then give equal lists.
            if (i % platform::VERTEX_FLOATS != 2) {  // x, y, colour, u, v per corner
                out.push_back(d.vertices[i]);
            }
        }
    }
    return out;
}

TEST_F(FontTest, AFontMadeAgainComesFromTheKeptGlyphsOnTheSamePages) {
    const std::string sample = "AVATAR To 1250 Жизни";
    platform::forgetRenderedFonts();
    // The render count isn't reset by the test, so it is compared with this starting value, while
    // the number of kept renderings is checked as exactly 1 after the store was emptied.
    const std::size_t renders = platform::fontRenders();
    auto first = factory.makeFont(40, Color::orange, FontFactory::FACE_THREE);
    auto again = factory.makeFont(40, Color::violet, FontFactory::FACE_THREE);
    EXPECT_EQ(platform::renderedFontsKept(), 1u);  // the colour is drawn with, not rendered
    EXPECT_EQ(platform::fontRenders(), renders + 1);
    EXPECT_EQ(first->page(0).id(), again->page(0).id());
    EXPECT_EQ(again->pageCount(), first->pageCount());
    EXPECT_EQ(again->colour().toRgba8888(), Color::violet.toRgba8888());
    const std::vector<float> kept = quadsOf(*again, app, sample);
    EXPECT_EQ(kept, quadsOf(*first, app, sample));
    // The sample contains this pair, so the quads compared above also cover kerning taken from
    // kept glyphs.
    EXPECT_NE(again->kerning(U'A', U'V'), 0);

    first.reset();  // the pages stay for the other font
    for (int i = 0; i < again->pageCount(); ++i) {
        EXPECT_EQ(app.device().liveTextures().count(again->page(i).id()), 1u);
    }
    // Forgetting happens while `again` is still alive: it must go on drawing as before, and a font
    // rendered afresh must give the same positions and texture coordinates as the kept one did.
    platform::forgetRenderedFonts();
    auto fresh = factory.makeFont(40, Color::orange, FontFactory::FACE_THREE);
    EXPECT_EQ(quadsOf(*fresh, app, sample), kept);
    EXPECT_EQ(quadsOf(*again, app, sample), kept);
}

// A copy of a shipped face in an asset folder of its own, rewritten by one case.
TEST(KeptFonts, OnlyTheSameFileSizeCharactersAndKerningShareGlyphs) {
    namespace fs = std::filesystem;
    // Both paths are resolved before setAssetRoot moves the root; afterwards the same names would
    // be looked up in the scratch folder.
    const fs::path sans = platform::assetFile(FontFactory::DEFAULT_FACE_FILE).path();
    const fs::path serif = platform::assetFile(FontFactory::FACE_ONE_FILE).path();
    const fs::path root =
        fs::temp_directory_path() / ("crumbleway-kept-fonts-" + std::to_string(::getpid()));
    fs::create_directories(root);
    fs::copy_file(sans, root / "face.ttf", fs::copy_options::overwrite_existing);
    fs::copy_file(sans, root / "other.ttf", fs::copy_options::overwrite_existing);
    platform::setAssetRoot(root);
    platform::HeadlessApp app{1280, 720};
    platform::forgetRenderedFonts();

    platform::FontParameters base;
    base.size = 30;
    base.setCharacters("AVab");
    const auto make = [](const std::string& file, const platform::FontParameters& p) {
        return platform::TrueTypeFontMaker(platform::assetFile(file)).makeFont(p);
    };
    // This first call renders the base font, so the first two cases below can expect to find it
    // kept. Its width is saved to compare with the rewritten file.
    const float width = make("face.ttf", base)->measure("AVab").width;
    struct Case {
        const char* what;
        std::string file;
        platform::FontParameters parameters;
        // Whether the case must add a kept rendering, or be served from one that is there.
        bool rendered;
    };
    // Every variant differs from the base in one setting, so a failing case points to the setting
    // that was wrongly shared or wrongly told apart.
    platform::FontParameters colour = base, size = base, chars = base, unkerned = base;
    colour.colour = Color::red;
    size.size = 31;
    chars.setCharacters("AVabc");
    unkerned.kerning = false;
    const Case cases[] = {
        {"the same", "face.ttf", base, false},
        {"another colour", "face.ttf", colour, false},
        {"another size", "face.ttf", size, true},
        {"more characters", "face.ttf", chars, true},
        {"no kerning", "face.ttf", unkerned, true},
        {"another file of the same face", "other.ttf", base, true},
    };
    for (const Case& c : cases) {
        // Taken anew for each case because the store grows as the table runs: from 1 for the base
        // to 5 after the last case.
        const std::size_t before = platform::renderedFontsKept();
        make(c.file, c.parameters);
        EXPECT_EQ(platform::renderedFontsKept(), before + (c.rendered ? 1 : 0)) << c.what;
    }
    // A rewritten file is rendered anew.
    fs::copy_file(serif, root / "face.ttf", fs::copy_options::overwrite_existing);
    const std::size_t before = platform::renderedFontsKept();
    // The name, size and characters are the same as for the first font, so a key made of those
    // alone would return the old glyphs and the old width.
    EXPECT_NE(make("face.ttf", base)->measure("AVab").width, width);
    EXPECT_EQ(platform::renderedFontsKept(), before + 1);

    platform::forgetRenderedFonts();
    platform::setAssetRoot({});
    fs::remove_all(root);
}

// An asset folder of faces for the warm-up: two copies of a shipped face, a text file, an
// empty file, and a picture. No drawing device until a test makes one.
class FontWarmUp : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // Resolved while the root still points at the shipped assets; the copies below need the
        // real face.
        const fs::path sans = platform::assetFile(FontFactory::DEFAULT_FACE_FILE).path();
        root =
            fs::temp_directory_path() / ("crumbleway-font-warm-up-" + std::to_string(::getpid()));
        fs::create_directories(root);
        fs::copy_file(sans, root / "good.ttf", fs::copy_options::overwrite_existing);
        fs::copy_file(sans, root / "also.ttf", fs::copy_options::overwrite_existing);
        std::ofstream(root / "text.ttf") << "this is not a font\n";
        std::ofstream(root / "empty.ttf");
        fs::copy_file(fs::path(CRUMBLEWAY_TEST_DATA) / "gfx" / "page.png", root / "page.png",
                      fs::copy_options::overwrite_existing);
        platform::setAssetRoot(root);
        // Both stores outlive a test, so they are emptied here to let the tests check exact
        // counts, and again in TearDown so that nothing made from the scratch files stays behind.
        platform::forgetRenderedFonts();
        platform::forgetDecodedImages();
    }
    void TearDown() override {
        platform::forgetRenderedFonts();
        platform::forgetDecodedImages();
        platform::setAssetRoot({});
        std::filesystem::remove_all(root);
    }
    static platform::FontAhead font(const std::string& file, int size) {
        // The colour is left at its default because it plays no part in which glyphs are kept. Two
        // Cyrillic letters are asked for beside the Latin ones.
        platform::FontAhead ahead{file, {}};
        ahead.parameters.size = size;
        ahead.parameters.setCharacters("AVab Жж");
        return ahead;
    }
    std::filesystem::path root;
};

TEST_F(FontWarmUp, RendersTheListedFontsWithoutADeviceAndSkipsFacesThatFail) {
    const std::size_t before = platform::fontRenders();
    platform::AssetWarmer warmer(
        {},
        {font("good.ttf", 30), font("text.ttf", 30), font("empty.ttf", 30), font("gone.ttf", 30),
         font("../good.ttf", 30), font("good.ttf", 0), font("good.ttf", 40), font("good.ttf", 30)});
    // Wait for the warm-up before reading its counts. Of the eight entries, five fail: the text
    // file, the empty file, the missing file, the path that leaves the asset folder, and size 0.
    warmer.finish();
    EXPECT_EQ(warmer.fontsReady(), 3u);  // the last one was kept already
    EXPECT_EQ(platform::fontRenders(), before + 2);
    EXPECT_EQ(platform::renderedFontsKept(), 2u);

    // The fonts made later come from the glyphs rendered ahead.
    platform::HeadlessApp app{1280, 720};
    for (const int size : {30, 40}) {
        platform::FontParameters parameters = font("good.ttf", size).parameters;
        // A colour the warm-up was never given; the glyphs rendered ahead must still serve, so the
        // render count checked below stays the same.
        parameters.colour = Color::red;
        const auto made =
            platform::TrueTypeFontMaker(platform::assetFile("good.ttf")).makeFont(parameters);
        EXPECT_GT(made->measure("AVab").width, 0.0f) << size;
    }
    EXPECT_EQ(platform::fontRenders(), before + 2);
    // The real load still reports a face the warm-up skipped.
    try {
        platform::TrueTypeFontMaker maker(platform::assetFile("text.ttf"));
        ADD_FAILURE() << "a text file made a font maker";
    } catch (const platform::PlatformError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("text.ttf: not a font file", 0), 0u) << e.what();
    }
}

// The fonts come after the pictures; a stop takes effect before the next item, whichever.
TEST_F(FontWarmUp, AStoppedWarmUpLeavesTheItemsAfterTheOneInHand) {
    const struct {
        int stopAfter;
        std::size_t decoded;
        std::size_t fonts;
    } cases[] = {{1, 1, 0}, {2, 1, 1}, {3, 1, 2}};
    for (const auto& c : cases) {
        // Each case starts from empty stores; otherwise fonts kept by the case before would be
        // counted in this one.
        platform::forgetRenderedFonts();
        platform::forgetDecodedImages();
        std::promise<void> inHand;
        std::promise<void> stopped;
        std::shared_future<void> stoppedSeen = stopped.get_future().share();
        // A plain int is enough: the callback changes it, and the test reads it after finish. It
        // and the promises are declared before the warmer because the callback refers to them.
        int tried = 0;
        platform::AssetWarmer warmer(
            {"page.png"}, {font("good.ttf", 30), font("also.ttf", 30), font("good.ttf", 40)}, [&] {
                // The callback runs after each item, in the order page.png, good.ttf at 30,
                // also.ttf at 30, good.ttf at 40. With stopAfter 2 it holds after the first font,
                // leaving one picture and one font. It has to run on another thread, since this
                // one is waiting for it.
                if (++tried == c.stopAfter) {
                    inHand.set_value();
                    stoppedSeen.wait();  // held between this item and the next
                }
            });
        inHand.get_future().wait();
        // The order matters: the stop is requested while the warmer is held, and the hold is
        // lifted after that. Lifting it first would let the next item begin before the stop.
        warmer.stop();
        stopped.set_value();
        warmer.finish();
        EXPECT_EQ(tried, c.stopAfter);
        EXPECT_EQ(warmer.decoded(), c.decoded) << c.stopAfter;
        EXPECT_EQ(warmer.fontsReady(), c.fonts) << c.stopAfter;
        EXPECT_EQ(platform::renderedFontsKept(), c.fonts) << c.stopAfter;
    }
}

TEST_F(FontTest, DrawsInItsColourAndSkipsCharactersWithoutGlyphs) {
    auto font = factory.makeFont(40, Color::orange, FontFactory::FACE_THREE);
    platform::QuadBatch batch(100);
    batch.setProjection(platform::Mat4::ortho(0, 1280, 0, 720));
    batch.begin();
    font->draw(batch, "aéb", 0, 100);
    batch.end();
    ASSERT_EQ(app.device().draws().size(), 1u);
    const auto& d = app.device().draws()[0];
    // Two quads for three characters: the accented letter has no glyph, and by the width check
    // below it takes up no space either.
    ASSERT_EQ(d.quadCount(), 2);
    EXPECT_EQ(d.vertices[2], Color::orange.packed());
    EXPECT_EQ(font->measure("aéb").width, font->measure("ab").width);
    // Whole pixels: the second glyph starts on a whole unit.
    EXPECT_EQ(d.vertices[platform::QUAD_FLOATS], std::round(d.vertices[platform::QUAD_FLOATS]));
}

TEST_F(FontTest, WrappedLabelStaysInsideItsCell) {
    // Declared before the stage because the label's style holds a plain pointer to it; the font is
    // then destroyed last.
    auto font = factory.makeFont(20, Color::white, FontFactory::FACE_THREE);
    const std::string hint =
        "Press SPACE to choose the next level. Your score is kept until you start another "
        "level, so take a good look at it first.";
    // Makes sure the hint doesn't fit on one line, so the limits checked below depend on wrapping.
    EXPECT_GT(font->measure(hint).width, 700.0f);
    const auto wrapped = font->measure(hint, 700.0f);
    EXPECT_LE(wrapped.width, 700.0f);
    EXPECT_GE(wrapped.height, 2 * font->lineHeight());

    platform::OrthoCamera camera;
    platform::WidgetStage stage{std::make_unique<platform::FittedViewport>(1600.f, 900.f, camera)};
    auto table = std::make_unique<platform::TableLayout>();
    table->setFillParent(true);
    auto label = std::make_unique<platform::TextLabel>(hint, platform::TextStyle{font.get(), {}});
    label->setWrapping(true);
    table->add(std::move(label)).size(700, 200);
    stage.addActor(std::move(table));
    stage.draw();
    float left = 1e9f, right = -1e9f;
    for (const auto& d : app.device().draws()) {
        for (int q = 0; q < d.quadCount(); ++q) {
            // With five floats to a corner, offset 0 is the x of the first corner and offset 10
            // the x of the third, diagonally opposite: the left and right edges of the glyph.
            left = std::min(left, d.vertices[q * platform::QUAD_FLOATS]);
            right = std::max(right, d.vertices[q * platform::QUAD_FLOATS + 10]);
        }
    }
    // The 700 wide cell sits in the middle of the 1600 wide stage: (1600 - 700) / 2 = 450 on the
    // left, and 450 + 700 = 1150 on the right.
    EXPECT_GE(left, 450.0f);
    EXPECT_LE(right, 1150.0f);
}

// A label is laid out once for each change of its text, font, width or alignment, and
// draws the glyphs the font draws for that text.
TEST_F(FontTest, ALabelIsLaidOutOncePerChangeNotPerFrame) {
    auto font = factory.makeFont(20, Color::white, FontFactory::FACE_THREE);
    auto other = factory.makeFont(20, Color::red, FontFactory::FACE_THREE);
    platform::OrthoCamera camera;
    platform::WidgetStage stage{std::make_unique<platform::FittedViewport>(1600.f, 900.f, camera)};
    auto made = std::make_unique<platform::TextLabel>("Pick up the letters on the road",
                                                      platform::TextStyle{font.get(), {}});
    // Moving the unique_ptr into the stage doesn't move the label itself, so this reference stays
    // valid for as long as the stage keeps it.
    platform::TextLabel& label = *made;
    label.setWrapping(true);
    label.setSize(200, 100);
    stage.addActor(std::move(made));
    // Draws one frame and returns its number of quads; the reset keeps earlier frames out of that
    // number.
    const auto drawn = [&] {
        app.device().resetFrame();
        stage.draw();
        return platform::recordedQuads(app.device()).size();
    };
    struct Step {
        const char* change;
        std::function<void()> make;
        bool laidOutAgain;
    };
    const Step steps[] = {
        {"none", [] {}, false},
        {"the same text", [&] { label.showText("Pick up the letters on the road"); }, false},
        {"the text", [&] { label.showText("Jump over the gaps"); }, true},
        {"the width", [&] { label.setSize(120, 100); }, true},
        {"the alignment", [&] { label.setAlignment(platform::TextAlign::Centre); }, true},
        {"the font",
         [&] {
             label.setStyle(platform::TextStyle{other.get(), {}});
         },
         true},
    };
    drawn();
    for (const Step& step : steps) {
        step.make();
        drawn();  // lays out what changed
        // Added over both fonts because the last step moves the label from one to the other. The
        // count is taken after the frame that may lay out, and must not rise during the five
        // frames that follow.
        const std::size_t layouts = font->layoutCount() + other->layoutCount();
        for (int frame = 0; frame < 5; ++frame) {
            EXPECT_GT(drawn(), 10u) << step.change;
        }
        EXPECT_EQ(font->layoutCount() + other->layoutCount(), layouts) << step.change;
    }
    // What it draws is what the font draws for its text, width and alignment.
    const std::vector<platform::RecordedQuad> fromLabel = [&] {
        // The result is copied out before the device is reset for the direct drawing below, which
        // would discard the label's quads.
        app.device().resetFrame();
        stage.draw();
        return platform::recordedQuads(app.device());
    }();
    // The font draws with the label's final state: second text, width 120, centred. Numbers of
    // quads are compared, not places, so (0, 900) needn't be where the label stands.
    EXPECT_EQ(fromLabel.size(), [&] {
        app.device().resetFrame();
        platform::QuadBatch batch(1000);
        batch.setProjection(camera.combined());
        batch.begin();
        other->draw(batch, "Jump over the gaps", 0, 900, 120, platform::TextAlign::Centre);
        batch.end();
        return platform::recordedQuads(app.device()).size();
    }());
}

class BadFontFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // Remembered before the root moves, so that a test can still copy a shipped face into the
        // scratch folder.
        realAssets = platform::assetRoot();
        root = std::filesystem::temp_directory_path() /
               ("crumbleway-fonts-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        // An output stream creates no folders, so this has to come before the face files are
        // written.
        std::filesystem::create_directories(root / "fonts");
        std::ofstream(root / FontFactory::DEFAULT_FACE_FILE) << "this is not a font\n";
        // The file of FACE_TWO is deliberately not written: it is the missing one in
        // ErrorNamesTheFile.
        std::ofstream(root / FontFactory::FACE_ONE_FILE);  // empty
        platform::setAssetRoot(root);
    }
    void TearDown() override {
        platform::setAssetRoot({});
        std::filesystem::remove_all(root);
    }
    std::filesystem::path realAssets;
    std::filesystem::path root;
    platform::HeadlessApp app{1280, 720};
};

TEST_F(BadFontFiles, ErrorNamesTheFile) {
    const struct {
        std::string face;
        std::string file;
    } cases[] = {
        {FontFactory::FACE_THREE, FontFactory::DEFAULT_FACE_FILE},  // text, not a font
        {FontFactory::FACE_ONE, FontFactory::FACE_ONE_FILE},        // empty
        {FontFactory::FACE_TWO, FontFactory::FACE_TWO_FILE},        // missing
    };
    for (const auto& c : cases) {
        try {
            FontFactory().makeFont(30, Color::white, c.face);
            ADD_FAILURE() << c.file << " made a font";
        } catch (const platform::PlatformError& e) {
            // A result of 0 means that the message begins with the file's name, a colon and a
            // space; the name further on in the text isn't enough.
            EXPECT_EQ(std::string(e.what()).rfind(c.file + ": ", 0), 0u) << e.what();
        }
    }
}

// A face cut short through its outlines still opens, and FreeType would load each glyph
// past the cut as an empty one: that is an error naming the file, never a font that draws
// its letters blank. Cut through the middle of the outlines, and just before their end
// (where most letters are still whole).
TEST_F(BadFontFiles, AFaceCutShortIsAnErrorNamingTheFile) {
    const std::filesystem::path real = realAssets / FontFactory::FACE_ONE_FILE;
    const std::filesystem::path cut = root / FontFactory::FACE_ONE_FILE;
    for (const std::uintmax_t kept : {200000u, 330000u}) {
        // copy_file refuses to overwrite by default, and there is a file here each time: the empty
        // one from SetUp, then the one cut in the round before.
        std::filesystem::remove(cut);
        std::filesystem::copy_file(real, cut);
        std::filesystem::resize_file(cut, kept);
        // Makes sure that the font has to be rendered from the cut file, not taken from glyphs
        // kept earlier.
        platform::forgetRenderedFonts();
        try {
            FontFactory().makeFont(30, Color::white, FontFactory::FACE_ONE);
            ADD_FAILURE() << "a font was made from the file cut at " << kept;
        } catch (const platform::PlatformError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(FontFactory::FACE_ONE_FILE + ": ", 0), 0u) << what;
            // The message has to stay on one line.
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
    // The whole file makes its font.
    std::filesystem::remove(cut);
    // The counterpart to the cuts: the same file in the same place, but whole, gives all 175
    // glyphs, so the errors above come from the missing bytes.
    std::filesystem::copy_file(real, cut);
    platform::forgetRenderedFonts();
    EXPECT_EQ(FontFactory().makeFont(30, Color::white, FontFactory::FACE_ONE)->glyphCount(), 175u);
}

}  // namespace
