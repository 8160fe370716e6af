/*
 * Checks the 2D drawing layer of the platform library, from colours and cameras through textures,
 * atlases and sprites to the quad batch and frame animations. Tests that need a device build on a
 * fixture whose headless application records textures, viewports and draws, so results are read
 * back as numbers instead of pixels on a screen. The asset root and the kept decoded pictures
 * outlive a single test, so the fixtures set them up on entry and put them back on exit. Error
 * tests share one pattern: provoke the failure, catch PlatformError and compare the beginning of
 * its message. Expected values are mostly worked out by hand from small pictures, such as the 64 x
 * 32 page.png.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/Application.h"
#include "platform/AssetWarmer.h"
#include "platform/Color.h"
#include "platform/DecodedImages.h"
#include "platform/Error.h"
#include "platform/FittedViewport.h"
#include "platform/FrameAnimation.h"
#include "platform/OrthoCamera.h"
#include "platform/PackedAtlas.h"
#include "platform/PictureRegion.h"
#include "platform/PixelImage.h"
#include "platform/QuadBatch.h"
#include "platform/RecordedQuads.h"
#include "platform/SpriteBase.h"
#include "platform/TextureImage.h"
#include "platform/TextureStore.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// Tolerance for transformed positions and texture coordinates. The sprite positions compared with
// it reach about 22, where neighbouring floats lie roughly 2e-6 apart, so it forgives rounding of
// sines and square roots but not a wrong corner.
constexpr float EPS = 1e-4f;

// A headless application (so textures and batches have a device) with the asset folder
// pointed at the drawing test data.
class GraphicsTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so the application already exists when the asset
    // root is redirected.
    GraphicsTest() { setAssetRoot(fs::path(CRUMBLEWAY_TEST_DATA) / "gfx"); }
    // The asset root is shared by the whole process. Without this reset a later test that reads
    // the shipped assets, such as ShippedAtlasTest, would look for them among the test data.
    ~GraphicsTest() override { setAssetRoot({}); }

    // The reference belongs to the application and lasts as long as the fixture. A fresh
    // application per test means the device's textures and draws start anew as well.
    RecordingDevice& device() { return app.device(); }
    HeadlessApp app{1280, 720};
};

// ---- colours ------------------------------------------------------------------------

TEST(ColorTest, NamedColoursPackToTheirBytes) {
    struct Case {
        Color color;
        // Red sits in the lowest byte and alpha in the highest, so opaque red is 0xff0000ff and
        // orange, with full red and no blue, is 0xff00a5ff.
        std::uint32_t rgba;
    };
    // The last two rows cover conversion. An alpha of 0.5 is 127.5 of 255 and rounds up to 0x80.
    // Channels out of range are clamped and NaN counts as zero: (2, -1, NAN, 1) gives red ff,
    // green 00, blue 00, alpha ff.
    const Case cases[] = {
        {Color::white, 0xffffffff},         {Color::black, 0xff000000},
        {Color::grey, 0xff7f7f7f},          {Color::brown, 0xff13458b},
        {Color::orange, 0xff00a5ff},        {Color::violet, 0xffee82ee},
        {Color::red, 0xff0000ff},           {Color(1, 1, 1, 0.5f), 0x80ffffff},
        {Color(2, -1, NAN, 1), 0xff0000ff},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.toRgba8888(), c.rgba) << std::hex << c.rgba;
        // Packing and unpacking must lose no bits, not even the lowest bit of alpha, or the ff and
        // 80 alphas in the table would come back changed.
        EXPECT_EQ(Color::fromPacked(c.color.packed()).toRgba8888(), c.rgba) << std::hex << c.rgba;
    }
}

// ---- camera and fitted viewport -----------------------------------------------------

TEST(OrthoCameraTest, CombinedMapsTheViewToTheUnitSquareYUp) {
    OrthoCamera camera;
    camera.viewportWidth = 3.2f;
    camera.viewportHeight = 1.8f;
    // The view spans half its size either side of the position: x from 10 - 1.6 = 8.4 to 11.6, y
    // from 0.9 - 0.9 = 0 to 1.8. Those are the two corners transformed below.
    camera.position = {10.0f, 0.9f, 0.0f};
    // The position and size are plain fields, so the combined matrix has to be worked out again
    // after they are set and before it is read.
    camera.update();
    const Vec3 lowLeft = camera.combined().transform({8.4f, 0.0f, 0.0f});
    const Vec3 upRight = camera.combined().transform({11.6f, 1.8f, 0.0f});
    EXPECT_NEAR(lowLeft.x, -1.0f, EPS);
    EXPECT_NEAR(lowLeft.y, -1.0f, EPS);
    EXPECT_NEAR(upRight.x, 1.0f, EPS);
    EXPECT_NEAR(upRight.y, 1.0f, EPS);
}

TEST_F(GraphicsTest, FittedViewportLetterboxesAndUnprojects) {
    struct Case {
        int windowW, windowH;
        std::array<int, 4> rect;  // x, y, w, h from the bottom-left
    };
    // Both worlds are 16:9, so the smaller of the two scales decides. For 1000 x 1000 the width
    // limits: 1000 / 3.2 x 1.8 = 562.5 rounds to 563 and the margin (1000 - 563) / 2 = 218.5 is
    // cut to 218. For 800 x 300 the height limits: 300 / 1.8 x 3.2 = 533.3 gives 533 and the
    // margin 133.5 becomes 133.
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {1920, 1080, {0, 0, 1920, 1080}},
        {1000, 1000, {0, 218, 1000, 563}},
        {800, 300, {133, 0, 533, 300}},
    };
    struct World {
        float w, h;
    };
    // Two worlds of equal shape but very different scale must give the same screen rectangle,
    // while the camera centre and the unprojected points follow the world's own units.
    for (const World world : {World{3.2f, 1.8f}, World{1600.0f, 900.0f}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH) + " world " +
                         std::to_string(world.w));
            OrthoCamera camera;
            FittedViewport viewport(world.w, world.h, camera);
            // The last argument asks for the camera to be centred on the world, which the two
            // position checks below rely on.
            viewport.update(c.windowW, c.windowH, true);
            EXPECT_EQ((std::array<int, 4>{viewport.screenX(), viewport.screenY(),
                                          viewport.screenWidth(), viewport.screenHeight()}),
                      c.rect);
            // The update also sets the rectangle on the device, not just in the viewport object.
            EXPECT_EQ(device().viewport(), c.rect);
            EXPECT_FLOAT_EQ(camera.position.x, world.w / 2);
            EXPECT_FLOAT_EQ(camera.position.y, world.h / 2);

            // Window pixels are y down: the view's top-left corner is at (x, H - y - h).
            const auto [x, y, w, h] = c.rect;
            // One hundredth of a window pixel in world units. It scales with the world, since a
            // fixed tolerance would be far too loose for 3.2 units or too tight for 1600.
            const float tol = world.w / static_cast<float>(w) * 0.01f;
            // In the 1000 x 1000 window the top edge is at 1000 - 218 - 563 = 219, one pixel more
            // than the margin below, because the odd remainder of 437 pixels cannot be halved.
            const Point2 topLeft = viewport.toWorld(x, c.windowH - y - h);
            const Point2 bottomRight = viewport.toWorld(x + w, c.windowH - y);
            const Point2 centre = viewport.toWorld(c.windowW / 2.0f, c.windowH / 2.0f);
            EXPECT_NEAR(topLeft.x, 0.0f, tol);
            EXPECT_NEAR(topLeft.y, world.h, tol);
            EXPECT_NEAR(bottomRight.x, world.w, tol);
            EXPECT_NEAR(bottomRight.y, 0.0f, tol);
            // The centre is allowed a whole pixel. With an odd margin the view's middle is half a
            // pixel off the window's: 133 + 533 / 2 = 399.5 against 400 in the 800 pixel wide
            // window.
            EXPECT_NEAR(centre.x, world.w / 2, world.w / static_cast<float>(w));
            EXPECT_NEAR(centre.y, world.h / 2, world.h / static_cast<float>(h));
        }
    }
}

TEST_F(GraphicsTest, ViewportUpdateWithoutCentringKeepsTheCameraWhereItIs) {
    OrthoCamera camera;
    FittedViewport viewport(3.2f, 1.8f, camera);
    // Centres the camera at x = 1.6 first, so that the move to 50 is a real departure which a
    // second centring would undo.
    viewport.update(1280, 720, true);
    camera.position.x = 50.0f;
    camera.update();
    viewport.update(800, 300, false);
    EXPECT_FLOAT_EQ(camera.position.x, 50.0f);
    // The pointer follows the moved camera: the view's left edge is 50 - 1.6.
    EXPECT_NEAR(viewport.toWorld(133.0f, 150.0f).x, 48.4f, 1e-3f);
    // Stands for other code changing the device's viewport. Afterwards apply() must put back the
    // rectangle from the last update without being told the window size again.
    device().setViewport(0, 0, 1, 1);
    viewport.apply();
    EXPECT_EQ(device().viewport(), (std::array<int, 4>{133, 0, 533, 300}));
}

// ---- textures and regions -----------------------------------------------------------

TEST_F(GraphicsTest, PngDecodesToRgbaRowsFromTheTop) {
    const TextureImage page("page.png");
    EXPECT_EQ(page.width(), 64);
    EXPECT_EQ(page.height(), 32);
    // The device's own list is asked, so this shows that a texture was really made there and is
    // still alive, not merely that the object has an id.
    EXPECT_EQ(device().liveTextures().count(page.id()), 1u);

    const std::vector<std::uint8_t> bytes = assetFile("page.png").readBytes();
    const PixelImage pixels = PixelImage::decodePng(bytes.data(), bytes.size(), "page.png");
    // Pixel values use the byte order of Color::toRgba8888, red lowest. The half-transparent white
    // stays 0x80ffffff, so colours are not multiplied by their alpha while decoding.
    EXPECT_EQ(pixels.pixel(0, 0), 0xff0000ffu);    // top-left red
    EXPECT_EQ(pixels.pixel(63, 0), 0xff00ff00u);   // top-right green
    EXPECT_EQ(pixels.pixel(0, 31), 0xffff0000u);   // bottom-left blue
    EXPECT_EQ(pixels.pixel(63, 31), 0x80ffffffu);  // bottom-right half-transparent white

    // The pixel at (1, 1) is red 10, green 20, blue 30: bytes 0a, 14, 1e from the lowest up, with
    // alpha filled in as ff.
    const std::vector<std::uint8_t> rgb = assetFile("rgb.png").readBytes();
    EXPECT_EQ(PixelImage::decodePng(rgb.data(), rgb.size(), "rgb.png").pixel(1, 1),
              0xff1e140au);  // RGB without alpha comes out opaque
}

TEST_F(GraphicsTest, TextureIsFreedWithItsImage) {
    // Kept outside the block so the device can be asked about the id after the texture object has
    // gone out of scope.
    TextureId id = 0;
    {
        PixelImage pixels(1, 1);
        pixels.fill(Color::brown);
        EXPECT_EQ(pixels.pixel(0, 0), Color::brown.toRgba8888());
        // The object owns its device texture: made here, freed by the destructor at the end of
        // this block.
        const TextureImage texture(pixels);
        id = texture.id();
        EXPECT_EQ(device().liveTextures().count(id), 1u);
    }
    EXPECT_EQ(device().liveTextures().count(id), 0u);
}

TEST_F(GraphicsTest, BadPicturesNameTheFile) {
    struct Case {
        std::string bytes;
        std::string reason;
    };
    // The eight bytes that start every PNG file. On their own they make a file that looks like a
    // PNG but has no header chunk after them.
    const std::string sig = "\x89PNG\r\n\x1a\n";
    const std::vector<std::uint8_t> good = assetFile("page.png").readBytes();
    // The first half of a good picture: signature and header are whole, but the file breaks off
    // later on.
    std::string truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::string badCrc(good.begin(), good.end());
    // After the 8 byte signature, the header chunk has 4 bytes of length, 4 of type and 13 of
    // data, so its checksum fills bytes 29 to 32. Changing byte 30 spoils the checksum and leaves
    // the size and format fields alone.
    badCrc[30] ^= 0x55;
    // A well-formed header announcing 5000 x 5000 pixels, more than a picture may have.
    std::string huge =
        sig + std::string("\0\0\0\x0dIHDR\0\0\x13\x88\0\0\x13\x88\x08\x06\0\0\0", 21);
    // A PNG checksum covers a chunk's type and data but not its length. Those start at 8 + 4 = 12
    // and take 4 + 13 = 17 bytes. It has to be right here, or the picture would be refused as
    // unreadable before its size of 0x1388 = 5000 a side could matter. The explicit length of 21
    // above keeps the zero bytes in the string.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17);
    // PNG stores numbers with the highest byte first, so the checksum is appended from bits 24 to
    // 31 downwards.
    for (int shift = 24; shift >= 0; shift -= 8) {
        huge += static_cast<char>((crc >> shift) & 0xff);
    }
    const Case cases[] = {
        {huge, "PNG picture of 5000 x 5000 pixels is too large"},
        {"", "not a readable PNG"},
        {"GIF89a not a png", "not a readable PNG"},
        {sig, "not a readable PNG"},
        {truncated, "not a readable PNG"},
        {badCrc, "not a readable PNG"},
    };
    for (const Case& c : cases) {
        try {
            PixelImage::decodePng(reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                  c.bytes.size(), "pics/bad.png");
            // Reached when nothing was thrown. ADD_FAILURE does not end the test, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error for " << c.bytes.size() << " bytes";
        } catch (const PlatformError& e) {
            // A search with rfind that may start no later than position 0 succeeds just when the
            // text begins with the pattern. The tests below use the same idiom, which leaves the
            // decoder free to add details after the reason.
            EXPECT_EQ(std::string(e.what()).rfind("pics/bad.png: " + c.reason, 0), 0u) << e.what();
        }
    }
    // A file that is not there has to end in the same error type as one that cannot be decoded, so
    // callers need a single catch.
    EXPECT_THROW(TextureImage("missing.png"), PlatformError);
}

// A folder of its own whose page.png the tests overwrite.
class DecodedImagesTest : public GraphicsTest {
  protected:
    // Runs after the base fixture has pointed the assets at the test data, and redirects them
    // again to a folder that may be written to. The process id keeps test processes running side
    // by side out of each other's folder. Pictures kept by an earlier test are forgotten, because
    // the tests count the kept ones from zero.
    DecodedImagesTest() {
        dir = fs::temp_directory_path() / ("crumbleway-decoded-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        put("page.png");
        setAssetRoot(dir);
        forgetDecodedImages();
    }
    // The asset root is moved away before the folder it names is deleted, and the kept pixels are
    // dropped so that the next test does not find them.
    ~DecodedImagesTest() override {
        forgetDecodedImages();
        setAssetRoot({});
        fs::remove_all(dir);
    }
    // Copies a picture of the test data over dir/page.png.
    void put(const std::string& source) {
        // Reads from the test data by its full path, so it works whatever the asset root is.
        // Without overwrite_existing the copy would throw as soon as a page.png is already there,
        // which is the normal case after the constructor.
        fs::copy_file(fs::path(CRUMBLEWAY_TEST_DATA) / "gfx" / source, dir / "page.png",
                      fs::copy_options::overwrite_existing);
    }
    fs::path dir;
};

// Decoded pixels are kept until a texture holds them: a file decoded again before that is
// not decoded again; once on the device its pixels go, and another texture of the file
// decodes it anew.
TEST_F(DecodedImagesTest, AFileIsDecodedOnceUntilATextureHoldsItsPixels) {
    // The decode counter runs on across the process, so the checks compare with its value at the
    // start instead of with fixed numbers.
    const std::size_t before = pngDecodes();
    const auto first = decodedPng(assetFile("page.png"));
    // Equal handles mean the very same pixels came back, not merely a second decoding with equal
    // contents.
    EXPECT_EQ(decodedPng(assetFile("page.png")), first);
    EXPECT_EQ(decodedImagesKept(), 1u);
    // Uses up the pixels kept above: the counter stays at one decode, and nothing is kept once the
    // device has them.
    const TextureImage a("page.png");
    EXPECT_EQ(pngDecodes(), before + 1);
    EXPECT_EQ(decodedImagesKept(), 0u);
    // The same file given as an AssetFile instead of a name. With its pixels gone it costs a
    // second decode and yields a texture of its own, so these constructors do not share textures;
    // TextureStore does that.
    const TextureImage b(assetFile("page.png"));
    EXPECT_EQ(pngDecodes(), before + 2);
    EXPECT_EQ(decodedImagesKept(), 0u);
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(device().liveTextures().count(a.id()), 1u);
    EXPECT_EQ(device().liveTextures().count(b.id()), 1u);
    // Letting go of the kept entry must not pull the pixels away from somebody who still holds the
    // handle.
    EXPECT_EQ(first->pixel(0, 0), 0xff0000ffu);
}

TEST_F(DecodedImagesTest, AChangedFileIsDecodedAnewAndABrokenOneStillFails) {
    const auto page = decodedPng(assetFile("page.png"));
    // Same name, other contents. If pictures were looked up by name alone, the next call would
    // return the old pixels.
    put("rgb.png");
    const auto rgb = decodedPng(assetFile("page.png"));
    EXPECT_NE(rgb, page);
    EXPECT_EQ(rgb->pixel(1, 1), 0xff1e140au);
    EXPECT_EQ(page->pixel(0, 0), 0xff0000ffu);  // pixels in use stay as they were

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(dir / "page.png", std::ios::trunc) << "not a picture";
    try {
        TextureImage texture("page.png");
        ADD_FAILURE() << "no error for a broken file";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("page.png: not a readable PNG", 0), 0u) << e.what();
    }
    fs::remove(dir / "page.png");
    // With the file gone the pixels decoded from it earlier must not be handed out in its place.
    // The count that follows shows that neither failure left an entry behind.
    EXPECT_THROW(decodedPng(assetFile("page.png")), PlatformError);
    EXPECT_EQ(decodedImagesKept(), 0u);
}

TEST_F(DecodedImagesTest, WarmUpKeepsTheListedPicturesAndSkipsWhatItCannotDecode) {
    fs::copy_file(fs::path(CRUMBLEWAY_TEST_DATA) / "gfx" / "rgb.png", dir / "rgb.png");
    std::ofstream(dir / "broken.png") << "not a picture";
    // Two of the five can be decoded. The others cover a file that is no picture, a missing file,
    // and a path leading out of the asset folder. None of them may stop the run, as rgb.png comes
    // last and is still expected.
    AssetWarmer warmer({"page.png", "broken.png", "gone.png", "../page.png", "rgb.png"});
    // Waits for the list to be worked through. The counts below mean something only after this.
    warmer.finish();
    EXPECT_EQ(warmer.decoded(), 2u);
    EXPECT_EQ(decodedImagesKept(), 2u);
    EXPECT_EQ(decodedPng(assetFile("rgb.png"))->pixel(1, 1), 0xff1e140au);
    EXPECT_EQ(decodedImagesKept(), 2u);  // found, not decoded again
    // The real load still reports the broken file.
    try {
        TextureImage texture("broken.png");
        ADD_FAILURE() << "no error for a broken file";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("broken.png: not a readable PNG", 0), 0u) << e.what();
    }
}

// The store puts each picture file on the device once and gives the same picture when it
// is asked again; small pictures lie side by side on shared pages, never overlapping, a
// new page starting when one is full; the decoded pixels go once the device holds them.
TEST_F(DecodedImagesTest, TheTextureStorePutsEachPictureOnTheDeviceOnce) {
    TextureStore store(device());
    // Taken after the store is built, so that the later numbers count just the textures its
    // pictures and kept textures cause.
    const long long made = device().texturesMade();
    const PictureRegion& page = store.picture("page.png");
    // Comparing addresses shows that a name and an AssetFile lead to one stored region, and that
    // the first request is not repeated.
    EXPECT_EQ(&store.picture(assetFile("page.png")), &page);
    EXPECT_EQ(page.regionWidth(), 64);
    EXPECT_EQ(page.regionHeight(), 32);
    EXPECT_EQ(device().texturesMade(), made + 1);
    EXPECT_EQ(decodedImagesKept(), 0u);

    // 64 x 32 pictures take 66 x 34 with their edges: a page holds this many.
    const int perPage = (TextureStore::PAGE_SIDE / 66) * (TextureStore::PAGE_SIDE / 34);
    struct Place {
        const TextureImage* texture;
        int x, y;
    };
    // Positions are written down as plain numbers with the texture's address, beginning with
    // page.png itself, so that all pairs can be compared after the loop.
    std::vector<Place> places{{page.texture(), page.regionX(), page.regionY()}};
    // The loop includes perPage, so together with page.png there is one picture more than a page
    // can take. The copies hold equal bytes under different names and still get places of their
    // own: pictures are told apart by file, not by content.
    for (int i = 1; i <= perPage; ++i) {
        const std::string name = "copy" + std::to_string(i) + ".png";
        fs::copy_file(dir / "page.png", dir / name);
        const PictureRegion& copy = store.picture(name);
        places.push_back({copy.texture(), copy.regionX(), copy.regionY()});
    }
    EXPECT_EQ(device().texturesMade(), made + 2);  // the last one started a second page
    EXPECT_EQ(store.textureCount(), 2u);
    EXPECT_NE(places.back().texture, page.texture());
    // Compares all pairs. Two rectangles of equal size are clear of one another when their corners
    // differ by at least the full 66 across or 34 down. The size includes the edges, so a picture
    // reaching into its neighbour's edge fails too.
    for (std::size_t i = 0; i < places.size(); ++i) {
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            const Place& a = places[i];
            const Place& b = places[j];
            const bool apart =
                a.texture != b.texture || std::abs(a.x - b.x) >= 66 || std::abs(a.y - b.y) >= 34;
            ASSERT_TRUE(apart) << i << " and " << j << " overlap";
        }
    }

    // Pictures decoded ahead are put there only once they are decoded.
    fs::copy_file(fs::path(CRUMBLEWAY_TEST_DATA) / "gfx" / "rgb.png", dir / "rgb.png");
    // Asking must not trigger the decoding: the call reports false and leaves the file for later.
    EXPECT_FALSE(store.uploadIfDecoded(assetFile("rgb.png")));
    // The result is ignored on purpose. The call leaves the decoded pixels among the kept ones,
    // where the next upload finds them.
    decodedPng(assetFile("rgb.png"));
    EXPECT_TRUE(store.uploadIfDecoded(assetFile("rgb.png")));
    EXPECT_TRUE(store.holds(assetFile("rgb.png")));
    EXPECT_EQ(decodedImagesKept(), 0u);
    EXPECT_EQ(store.picture("rgb.png").regionWidth(), 2);

    // Other textures are kept under a name; the first one kept under it stays.
    EXPECT_EQ(store.find("glyphs"), nullptr);
    // The store takes ownership through the unique_ptr and returns a reference to what it holds
    // under the name.
    const TextureImage& kept =
        store.keep("glyphs", std::make_unique<TextureImage>(PixelImage(4, 4), device()));
    // The second texture is still made on the device before the store turns it down in favour of
    // the first, which is why it counts in the total below.
    EXPECT_EQ(&store.keep("glyphs", std::make_unique<TextureImage>(PixelImage(4, 4), device())),
              &kept);
    EXPECT_EQ(store.find("glyphs"), &kept);
    // Empties the store of pictures and named textures alike. The references page and kept pointed
    // into it, so nothing below may use them.
    store.clear();
    // Two shared pages plus the two 4 x 4 textures passed to keep(). The small rgb.png added none,
    // as it found room on a page that was already there.
    EXPECT_EQ(device().texturesMade(), made + 4);
    EXPECT_EQ(store.textureCount(), 0u);
    EXPECT_FALSE(store.holds(assetFile("page.png")));
}

// A picture larger than a page's share gets a texture of its own, all of it. Such a
// picture can leave the device (and comes back when asked for again); one on a shared page
// stays with its page.
TEST_F(GraphicsTest, TheTextureStoreGivesLargePicturesATextureOfTheirOwn) {
    // Undoes the fixture's redirection, because this test needs the pictures the game ships and
    // not the test data.
    setAssetRoot({});
    TextureStore& store = textureStore();
    const PictureRegion& background = store.picture("ui/menu_background.png");
    // A texture of exactly the picture's size, with u running from 0 to 1, shows that it has
    // neither neighbours nor edges around it.
    EXPECT_EQ(background.texture()->width(), background.regionWidth());
    EXPECT_EQ(background.texture()->height(), background.regionHeight());
    EXPECT_GT(background.regionWidth(), TextureStore::SHARED_SIDE);
    EXPECT_FLOAT_EQ(background.u(), 0.0f);
    EXPECT_FLOAT_EQ(background.u2(), 1.0f);

    const AssetFile backgroundFile = assetFile("ui/menu_background.png");
    const AssetFile small = assetFile("sprites/pickup.png");
    // Loaded before the counts are taken, so that a page started for it does not disturb the
    // comparisons below.
    store.picture(small);
    const std::size_t textures = store.textureCount();
    const long long made = device().texturesMade();
    // Giving up one picture cannot free a page that others may lie on, so the call reports false
    // and the picture remains.
    EXPECT_FALSE(store.release(small));
    EXPECT_TRUE(store.holds(small));
    // From here on the reference named background is stale. The check after the reload therefore
    // uses the region returned by the new request.
    EXPECT_TRUE(store.release(backgroundFile));
    EXPECT_FALSE(store.holds(backgroundFile));
    EXPECT_EQ(store.textureCount(), textures - 1);
    EXPECT_FALSE(store.release(backgroundFile));  // gone already
    EXPECT_EQ(store.picture(backgroundFile).regionWidth(), 1600);
    // The one new texture is the background coming back; the refused releases in between made
    // nothing.
    EXPECT_EQ(device().texturesMade(), made + 1);
    EXPECT_EQ(store.textureCount(), textures);
}

// A picture on a texture of its own can be sampled smooth, which changes no other texture;
// one on a shared page cannot, since its neighbours would change with it.
TEST_F(GraphicsTest, AStoredPictureOfItsOwnTakesAFilterAndOneOnASharedPageDoesNot) {
    setAssetRoot({});
    TextureStore& store = textureStore();
    // Reads the filter from the device's record instead of the texture object, so a setting that
    // never reached the device would show. The lookup with at() throws if the texture is not
    // alive.
    auto filterOf = [&](const PictureRegion& p) {
        return device().liveTextures().at(p.texture()->id()).filter;
    };
    const PictureRegion& background = store.picture("ui/menu_background.png");
    const PictureRegion& backdrop =
        store.picture("sprites/level2_backdrop.png", TextureFilter::Smooth);
    EXPECT_EQ(backdrop.texture()->filter(), TextureFilter::Smooth);
    EXPECT_EQ(filterOf(backdrop), TextureFilter::Smooth);
    EXPECT_EQ(filterOf(background), TextureFilter::Nearest);
    // A request without a filter means no opinion: it returns the stored region and leaves the
    // smooth setting alone, instead of falling back to a default.
    EXPECT_EQ(&store.picture("sprites/level2_backdrop.png"), &backdrop);
    EXPECT_EQ(filterOf(backdrop), TextureFilter::Smooth);  // until told otherwise
    store.picture("sprites/level2_backdrop.png", TextureFilter::Nearest);
    EXPECT_EQ(filterOf(backdrop), TextureFilter::Nearest);

    const PictureRegion& pickup = store.picture("sprites/pickup.png");
    ASSERT_LE(pickup.texture()->width(), TextureStore::PAGE_SIDE);
    // Guards the rest of the test. A texture wider than its picture is shared; if the picture ever
    // got a texture of its own, the refusal expected below would be wrong.
    ASSERT_GT(pickup.texture()->width(), pickup.regionWidth());  // on a page
    try {
        store.picture("sprites/pickup.png", TextureFilter::Smooth);
        ADD_FAILURE() << "a picture on a shared page took a filter";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("sprites/pickup.png: ", 0), 0u) << e.what();
    }
    EXPECT_EQ(filterOf(pickup), TextureFilter::Nearest);
    // Nearest is what the page uses already, so asking for it changes no neighbour and is
    // accepted.
    EXPECT_EQ(&store.picture("sprites/pickup.png", TextureFilter::Nearest), &pickup);
}

TEST_F(DecodedImagesTest, AStoppedWarmUpLeavesTheFilesAfterTheOneInHand) {
    fs::copy_file(fs::path(CRUMBLEWAY_TEST_DATA) / "gfx" / "rgb.png", dir / "rgb.png");
    fs::copy_file(dir / "page.png", dir / "third.png");
    // Two signals make the timing certain: firstDone tells the test that one file has been
    // handled, and stopped tells the warmer that stop() has been called. They are declared before
    // the warmer, so they outlive it when the test ends and its callback cannot meet destroyed
    // objects.
    std::promise<void> firstDone;
    std::promise<void> stopped;
    std::shared_future<void> stoppedSeen = stopped.get_future().share();
    int tried = 0;
    // The callback runs on the warmer's side while the test goes on. If it ran on the test's own
    // thread, its wait would never end, because the signal it waits for comes further down.
    AssetWarmer warmer({"page.png", "rgb.png", "third.png"}, [&] {
        if (++tried == 1) {
            firstDone.set_value();
            stoppedSeen.wait();  // held between the first file and the second
        }
    });
    // The order of these four steps matters. Stopping before the first file is done could leave
    // nothing decoded, and releasing the callback before stop() could let the second file through.
    firstDone.get_future().wait();
    warmer.stop();
    stopped.set_value();
    warmer.finish();
    // The counter is a plain int that the callback changes, so it is read just after finish(). A
    // value of 1 shows that the callback was not run for the files left out.
    EXPECT_EQ(tried, 1);
    EXPECT_EQ(warmer.decoded(), 1u);
    EXPECT_EQ(decodedImagesKept(), 1u);
}

TEST_F(GraphicsTest, RegionCoordinatesFlipsAndSubRegions) {
    const TextureImage page("page.png");
    // On the 64 x 32 page the rectangle 16, 8, 32, 16 gives u 16/64 = 0.25 to 48/64 = 0.75 and v
    // 8/32 = 0.25 to 24/32 = 0.75.
    PictureRegion region(page, 16, 8, 32, 16);
    EXPECT_FLOAT_EQ(region.u(), 0.25f);
    EXPECT_FLOAT_EQ(region.v(), 0.25f);
    EXPECT_FLOAT_EQ(region.u2(), 0.75f);
    EXPECT_FLOAT_EQ(region.v2(), 0.75f);

    // Mirroring swaps u and u2. The pixel rectangle needs no change for it, and the flag can be
    // read from the order of the two.
    region.flip(true, false);
    EXPECT_TRUE(region.isFlipX());
    EXPECT_FALSE(region.isFlipY());
    EXPECT_FLOAT_EQ(region.u(), 0.75f);
    EXPECT_FLOAT_EQ(region.u2(), 0.25f);
    PictureRegion copy = region.copy();
    // The arguments say which axes to turn over, not which state to reach: the second flip in x
    // undoes the first, while y is mirrored for the first time.
    region.flip(true, true);
    EXPECT_FALSE(region.isFlipX());
    EXPECT_TRUE(region.isFlipY());
    EXPECT_TRUE(copy.isFlipX());  // a copy does not follow its original

    // Offsets of a sub-region count from its parent's top-left corner.
    const PictureRegion cell(region, 8, 4, 8, 8);
    EXPECT_EQ(cell.regionX(), 24);
    EXPECT_EQ(cell.regionY(), 12);
    EXPECT_EQ(cell.texture(), &page);
    EXPECT_FALSE(cell.isFlipY());

    // Setting a new rectangle also drops the mirroring.
    region.setPixelRect(0, 0, 64, 32);
    EXPECT_FALSE(region.isFlipY());
    EXPECT_FLOAT_EQ(region.v2(), 1.0f);
    const TextureImage other(PixelImage(4, 2));
    // Replaces the texture and widens the region to all of it, here 4 x 2. The region merely
    // points at the texture, so the texture has to live as long as the region is used.
    region.setTexture(other);
    EXPECT_EQ(region.texture(), &other);
    EXPECT_EQ(region.regionWidth(), 4);
    EXPECT_EQ(region.regionHeight(), 2);
}

// ---- packed atlases -----------------------------------------------------------------

TEST_F(GraphicsTest, AtlasRegionsByNameAreTheAtlasOwnObjects) {
    PackedAtlas atlas("atlas.json");
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(atlas.regions().size(), 4u);
    EXPECT_EQ(atlas.regions()[0].name, "red");
    // A reference to the atlas's own object, not a copy. The flip further down is therefore seen
    // by whoever asks for "green" later, while "red" is untouched.
    PictureRegion& green = atlas.regionByName("green");
    EXPECT_EQ(green.texture(), &atlas.page());
    EXPECT_EQ((std::array<int, 4>{green.regionX(), green.regionY(), green.regionWidth(),
                                  green.regionHeight()}),
              (std::array<int, 4>{32, 0, 32, 16}));
    EXPECT_FLOAT_EQ(green.u(), 0.5f);
    EXPECT_FLOAT_EQ(green.v2(), 0.5f);

    green.flip(true, false);
    EXPECT_TRUE(atlas.regionByName("green").isFlipX());
    EXPECT_EQ(&atlas.regionByName("green"), &green);
    EXPECT_FALSE(atlas.regionByName("red").isFlipX());

    // The strip begins at the page's left edge in the lower half, so an offset of 32 leads to x =
    // 32, y = 16, its second cell of 32 pixels.
    const PictureRegion frame(atlas.regionByName("strip"), 32, 0, 32, 16);
    EXPECT_EQ(frame.regionX(), 32);
    EXPECT_EQ(frame.regionY(), 16);

    try {
        atlas.regionByName("purple");
        ADD_FAILURE() << "no error for an unknown region";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "atlas.json: no region named \"purple\"");
    }
}

// The layout as the file gives it: regions in file order, not sorted by name; names with
// escapes decoded; whole numbers however they are written; nesting up to the limit.
TEST(AtlasLayoutTest, ReadsRegionsInFileOrderWithEscapedNamesAndNestingUpToTheLimit) {
    // the top object and 63 arrays: 64 inside one another, the most an atlas may have
    const std::string deep = std::string(63, '[') + std::string(63, ']');
    // The raw string leaves the backslashes to the parser. There 1.6e1 and 32.0 count as the whole
    // numbers 16 and 32, the escape for e with an acute accent becomes the bytes c3 a9, and the
    // surrogate pair becomes one character of four bytes, f0 9f 98 80. The member "deep" is no
    // part of a layout and is passed over, but still counts towards the nesting.
    const AtlasLayout layout = AtlasLayout::parse(
        R"({"frames": {"z\u00e9\ud83d\ude00 \"q\"": {"frame": {"x": 0, "y": 1.6e1, "w": 32.0, "h": 16}},
                       "a": {"frame": {"x": 32, "y": 0, "w": 32, "h": 16}, "rotated": false}},
            "meta": {"image": "page.png", "size": {"w": 64, "h": 32}}, "deep": )" +
            deep + "}",
        "good.json");
    EXPECT_EQ(layout.image, "page.png");
    EXPECT_EQ(layout.pageWidth, 64);
    EXPECT_EQ(layout.pageHeight, 32);
    ASSERT_EQ(layout.frames.size(), 2u);
    // "z..." comes before "a", as in the text; a container sorted by name would turn the two
    // around.
    EXPECT_EQ(layout.frames[0].name, "z\xc3\xa9\xf0\x9f\x98\x80 \"q\"");
    EXPECT_EQ((std::array<int, 4>{layout.frames[0].x, layout.frames[0].y, layout.frames[0].width,
                                  layout.frames[0].height}),
              (std::array<int, 4>{0, 16, 32, 16}));
    EXPECT_EQ(layout.frames[1].name, "a");
    EXPECT_EQ(layout.frames[1].x, 32);
}

// Text that is not JSON, standing where a frame's "x" should be, is refused with the place.
class MalformedValueTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// The first half of the parameter only names the test; the second is pasted in as the value of
// "x". Everything around it is valid, so the pasted text has to be what stops the parser.
TEST_P(MalformedValueTest, IsRefusedOnOneLineGivingThePlace) {
    const std::string json = std::string(R"({"frames": {"red": {"frame": {"x": )") +
                             GetParam().second +
                             R"(, "y": 0, "w": 32, "h": 16}}}, "meta": {"image": "page.png", )"
                             R"("size": {"w": 64, "h": 32}}})";
    try {
        AtlasLayout::parse(json, "bad.json");
        ADD_FAILURE() << "no error for: " << json;
    } catch (const PlatformError& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.rfind("bad.json: parse error at line ", 0), 0u) << what;
        // One of the values contains a real line break, which must not find its way into the
        // message, for instance by quoting the offending text as it stands.
        EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
}

// The names become part of the test names, so they have to be unique and made of letters and
// digits alone.
INSTANTIATE_TEST_SUITE_P(
    Values, MalformedValueTest,
    ::testing::Values(std::pair{"LeadingZero", "01"}, std::pair{"PointWithoutDigits", "1."},
                      std::pair{"LoneMinus", "-"}, std::pair{"UnknownEscape", R"("\x")"},
                      std::pair{"LoneSurrogate", R"("\ud800")"},
                      std::pair{"ShortUnicodeEscape", R"("\u12")"},
                      std::pair{"RawNewlineInString", "\"a\nb\""},
                      std::pair{"MemberWithoutColon", R"({"a" 1})"},
                      std::pair{"TrailingComma", "[1,]"}, std::pair{"CutLiteral", "tru"}),
    [](const auto& info) { return std::string(info.param.first); });

// Writes broken atlas files into a folder of their own, with a copy of the good page.
class BrokenAtlasFolder : public GraphicsTest {
  protected:
    // The process id separates test processes running at once. The good page.png lets an atlas
    // fail for its own faults, and notpng.png serves the case whose page exists but cannot be
    // decoded.
    BrokenAtlasFolder() {
        dir = fs::temp_directory_path() / ("crumbleway-atlas-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::copy_file(fs::path(CRUMBLEWAY_TEST_DATA) / "gfx" / "page.png", dir / "page.png",
                      fs::copy_options::overwrite_existing);
        std::ofstream(dir / "notpng.png") << "not a picture";
        setAssetRoot(dir);
    }
    // The asset root leaves the folder before the folder is removed; what the tests wrote,
    // including bad.json, goes with it.
    ~BrokenAtlasFolder() override {
        setAssetRoot({});
        fs::remove_all(dir);
    }
    fs::path dir;
};

// The atlas file itself is absent here, so the message has to lead with its name and not with that
// of a page picture.
TEST_F(BrokenAtlasFolder, AMissingAtlasIsNamedInItsError) {
    try {
        PackedAtlas atlas("absent.json");
        ADD_FAILURE() << "no error for a missing atlas";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("absent.json: ", 0), 0u) << e.what();
    }
}

// One faulty atlas: the name ends up in the test's name, and json is the complete text of the
// file, bytes that are not valid UTF-8 included.
struct BrokenAtlasCase {
    const char* name;
    std::string json;
    std::string error;  // how what() begins after "bad.json: "
};

// WithParamInterface is used because the fixture already derives from testing::Test. TestWithParam
// would bring in a second Test base.
class BrokenAtlasTest : public BrokenAtlasFolder,
                        public ::testing::WithParamInterface<BrokenAtlasCase> {};

TEST_P(BrokenAtlasTest, EndsInOneErrorNamingTheAtlasAndWhatIsWrong) {
    // Binary mode writes the bytes exactly as given, so the columns named in the expected errors
    // hold on every platform.
    std::ofstream(dir / "bad.json", std::ios::trunc | std::ios::binary) << GetParam().json;
    try {
        PackedAtlas atlas("bad.json");
        ADD_FAILURE() << "no error for: " << GetParam().json;
    } catch (const PlatformError& e) {
        // The message must begin with the atlas's name and the fault, and stay on one line even if
        // it quotes bytes from the file. For faults in the page picture, the atlas's name comes
        // first, then the page, then the picture's own error.
        const std::string what = e.what();
        EXPECT_EQ(what.rfind("bad.json: " + GetParam().error, 0), 0u) << "error: " << what;
        EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
}

// The lengths of these two texts matter. An atlas made of both is 125 characters long, so after "
// x" is added the stray x stands in column 127, the column the TextAfterTheEnd case expects.
// Editing either text moves it.
const std::string PAGE_META = R"("meta": {"image": "page.png", "size": {"w": 64, "h": 32}})";
const std::string RED = R"("red": {"frame": {"x": 0, "y": 0, "w": 32, "h": 16}})";
// An atlas of the good page with these regions.
std::string withFrames(const std::string& body) {
    // The body goes in after 12 characters, which explains the columns expected below: a file cut
    // off there ends at column 13, and a bad byte after a quote and an r stands in column 15.
    return "{\"frames\": {" + body + "}, " + PAGE_META + "}";
}
// An atlas of the region "red" on the page this meta object names.
std::string withMeta(const std::string& meta) {
    // The region is a valid one, so that any error comes from the meta object or the page it
    // names.
    return "{\"frames\": {" + RED + "}, \"meta\": " + meta + "}";
}

// Cases sit just past a limit: the top object and 64 arrays make 65 levels, 40 + 32 = 72 passes
// the page's width of 64, and 20 + 16 = 36 its height of 32. The 100000 open brackets are also cut
// short, yet must be reported as too deep, so depth is judged while reading. In NotUtf8 the
// literal is split after \xff, because the d that follows would otherwise be read as another hex
// digit.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenAtlasTest,
    ::testing::Values(
        // not JSON, or JSON the atlas cannot take
        BrokenAtlasCase{"Empty", "",
                        "parse error at line 1, column 1: syntax error while parsing value - "
                        "unexpected end of input"},
        BrokenAtlasCase{"Truncated", "{\"frames\": {",
                        "parse error at line 1, column 13: syntax error while parsing object "
                        "key - unexpected end of input"},
        BrokenAtlasCase{"TextAfterTheEnd", withFrames(RED) + " x",
                        "parse error at line 1, column 127: syntax error while parsing value"},
        BrokenAtlasCase{"NotUtf8",
                        withFrames(R"("r)"
                                   "\xff"
                                   R"(d": {"frame": {}})"),
                        "parse error at line 1, column 15: syntax error while parsing object "
                        "key - invalid string: ill-formed UTF-8 byte; last read: '\"r\\xff'"},
        BrokenAtlasCase{"NestedOneTooDeep",
                        "{\"deep\": " + std::string(64, '[') + std::string(64, ']') + "}",
                        "more than 64 arrays or objects inside one another"},
        BrokenAtlasCase{"NestedFarTooDeep", std::string(100000, '['),
                        "more than 64 arrays or objects inside one another"},
        BrokenAtlasCase{"NumberTooLargeForADouble",
                        withFrames(R"("red": {"frame": {"x": 1e999, "y": 0, "w": 32, "h": 16}})"),
                        "number overflow parsing '1e999'"},
        BrokenAtlasCase{"WholeNumberTooLarge",
                        withFrames(R"("red": {"frame": {"x": 99999999999999999999, "y": 0, )"
                                   R"("w": 32, "h": 16}})"),
                        "region \"red\" frame: field \"x\" is not a whole number"},
        BrokenAtlasCase{"RegionGivenTwice", withFrames(RED + ", " + RED),
                        "region \"red\" given twice"},
        BrokenAtlasCase{
            "FieldGivenTwice",
            withFrames(R"("red": {"frame": {"x": 0, "y": 0, "w": 32, "h": 16, "w": 8}})"),
            "member \"w\" given twice"},
        BrokenAtlasCase{"NotAnObject", "[1, 2]", "the atlas is not a JSON object"},
        // fields missing or of the wrong type
        BrokenAtlasCase{"NoMeta", "{\"frames\": {" + RED + "}}",
                        "atlas: field \"meta\" is missing"},
        BrokenAtlasCase{"NoFrames", "{" + PAGE_META + "}", "atlas: field \"frames\" is missing"},
        BrokenAtlasCase{"FramesNotAnObject", "{\"frames\": [], " + PAGE_META + "}",
                        "atlas: field \"frames\" is not an object"},
        BrokenAtlasCase{"NoImage", withMeta(R"({"size": {"w": 64, "h": 32}})"),
                        "meta: field \"image\" is missing"},
        BrokenAtlasCase{"ImageNotAName", withMeta(R"({"image": 5, "size": {"w": 64, "h": 32}})"),
                        "meta: field \"image\" is not a file name"},
        BrokenAtlasCase{"NoSize", withMeta(R"({"image": "page.png"})"),
                        "meta: field \"size\" is missing"},
        BrokenAtlasCase{"FrameWithoutHeight",
                        withFrames(R"("red": {"frame": {"x": 0, "y": 0, "w": 32}})"),
                        "region \"red\" frame: field \"h\" is missing"},
        BrokenAtlasCase{"NegativeX",
                        withFrames(R"("red": {"frame": {"x": -1, "y": 0, "w": 32, "h": 16}})"),
                        "region \"red\" frame: field \"x\" is not a whole number"},
        BrokenAtlasCase{"FractionalX",
                        withFrames(R"("red": {"frame": {"x": 0.5, "y": 0, "w": 32, "h": 16}})"),
                        "region \"red\" frame: field \"x\" is not a whole number"},
        BrokenAtlasCase{"XAString",
                        withFrames(R"("red": {"frame": {"x": "0", "y": 0, "w": 32, "h": 16}})"),
                        "region \"red\" frame: field \"x\" is not a whole number"},
        BrokenAtlasCase{"RotatedNotABool",
                        withFrames(R"("red": {"frame": {"x": 0, "y": 0, "w": 32, "h": 16}, )"
                                   R"("rotated": 0})"),
                        "region \"red\": field \"rotated\" is not true or false"},
        BrokenAtlasCase{"NoFrame", withFrames(R"("red": {"x": 0})"),
                        "region \"red\": field \"frame\" is missing"},
        BrokenAtlasCase{"RegionNotAnObject", withFrames(R"("red": 7)"),
                        "region \"red\" is not an object"},
        // rules of the atlas
        BrokenAtlasCase{"EmptyFrame",
                        withFrames(R"("red": {"frame": {"x": 0, "y": 0, "w": 0, "h": 16}})"),
                        "region \"red\": the frame is empty"},
        BrokenAtlasCase{"PastTheRightEdge",
                        withFrames(R"("red": {"frame": {"x": 40, "y": 0, "w": 32, "h": 16}})"),
                        "region \"red\" lies outside its page (64 x 32)"},
        BrokenAtlasCase{"PastTheBottomEdge",
                        withFrames(R"("red": {"frame": {"x": 0, "y": 20, "w": 32, "h": 16}})"),
                        "region \"red\" lies outside its page (64 x 32)"},
        BrokenAtlasCase{"Rotated",
                        withFrames(R"("red": {"frame": {"x": 0, "y": 0, "w": 32, "h": 16}, )"
                                   R"("rotated": true})"),
                        "region \"red\": rotated regions are not supported"},
        BrokenAtlasCase{"PageMissing",
                        withMeta(R"({"image": "gone.png", "size": {"w": 64, "h": 32}})"),
                        "page \"gone.png\": gone.png: "},
        BrokenAtlasCase{"PageNotAPicture",
                        withMeta(R"({"image": "notpng.png", "size": {"w": 64, "h": 32}})"),
                        "page \"notpng.png\": notpng.png: not a readable PNG"},
        BrokenAtlasCase{"PageOfAnotherSize",
                        withMeta(R"({"image": "page.png", "size": {"w": 64, "h": 64}})"),
                        "page \"page.png\": page.png: the picture is 64 x 32, the atlas says 64 x "
                        "64"},
        BrokenAtlasCase{"PageOutsideTheAssetFolder",
                        withMeta(R"({"image": "../page.png", "size": {"w": 64, "h": 32}})"),
                        "page \"../page.png\": "}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- sprites ------------------------------------------------------------------------

struct CornerCase {
    const char* name;
    // In degrees, counter-clockwise with y up: turning by 90 carries the top-left corner from
    // above the pivot to the left of it.
    float rotation;
    // The pivot, measured from the sprite's lower-left corner and not in world coordinates. For
    // the 2 x 1 sprite the centre is (1, 0.5).
    float originX, originY;
    bool flipX, flipY;
    float opacity;
    // Expected corners bottom-left, top-left, top-right, bottom-right: x, y, u, v.
    std::array<std::array<float, 4>, 4> corners;
    // The colour expected at the vertices; opacity changes the alpha byte and leaves the white
    // alone.
    std::uint32_t rgba;
};

TEST_F(GraphicsTest, SpriteCornersWithRotationFlipAndOpacity) {
    const TextureImage page("page.png");
    const PictureRegion region(page, 0, 0, 32, 16);  // u 0..0.5, v 0..0.5
    // Sine and cosine of 45 degrees. In that case the top-left corner, offset (0, 1), lands at
    // (-r, r), and the top-right one, offset (2, 1), at (2r - r, 2r + r).
    const float r = std::sqrt(2.0f) / 2.0f;
    // A 2 x 1 sprite at (10, 20).
    const CornerCase cases[] = {
        {"plain",
         0,
         0,
         0,
         false,
         false,
         1,
         {{{10, 20, 0, 0.5f}, {10, 21, 0, 0}, {12, 21, 0.5f, 0}, {12, 20, 0.5f, 0.5f}}},
         0xffffffff},
        {"90 about lower-left",
         90,
         0,
         0,
         false,
         false,
         1,
         {{{10, 20, 0, 0.5f}, {9, 20, 0, 0}, {9, 22, 0.5f, 0}, {10, 22, 0.5f, 0.5f}}},
         0xffffffff},
        {"45 about lower-left",
         45,
         0,
         0,
         false,
         false,
         1,
         {{{10, 20, 0, 0.5f},
           {10 - r, 20 + r, 0, 0},
           {10 + 2 * r - r, 20 + 2 * r + r, 0.5f, 0},
           {10 + 2 * r, 20 + 2 * r, 0.5f, 0.5f}}},
         0xffffffff},
        {"180 about the centre",
         180,
         1,
         0.5f,
         false,
         false,
         1,
         {{{12, 21, 0, 0.5f}, {12, 20, 0, 0}, {10, 20, 0.5f, 0}, {10, 21, 0.5f, 0.5f}}},
         0xffffffff},
        {"mirrored left to right",
         0,
         0,
         0,
         true,
         false,
         1,
         {{{10, 20, 0.5f, 0.5f}, {10, 21, 0.5f, 0}, {12, 21, 0, 0}, {12, 20, 0, 0.5f}}},
         0xffffffff},
        {"mirrored top to bottom",
         0,
         0,
         0,
         false,
         true,
         1,
         {{{10, 20, 0, 0}, {10, 21, 0, 0.5f}, {12, 21, 0.5f, 0.5f}, {12, 20, 0.5f, 0}}},
         0xffffffff},
        {"half opacity",
         0,
         0,
         0,
         false,
         false,
         0.5f,
         {{{10, 20, 0, 0.5f}, {10, 21, 0, 0}, {12, 21, 0.5f, 0}, {12, 20, 0.5f, 0.5f}}},
         0x80ffffff},
        {"invisible",
         0,
         0,
         0,
         false,
         false,
         0,
         {{{10, 20, 0, 0.5f}, {10, 21, 0, 0}, {12, 21, 0.5f, 0}, {12, 20, 0.5f, 0.5f}}},
         0x00ffffff},
    };
    // Corners keep their order and their texture coordinates when the sprite turns; only the
    // positions move. Mirroring does the opposite: positions stay and u or v change places.
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteBase sprite;
        // Sets the size at another place first, so that setPosition below has to move corners that
        // already exist. Showing the region in between must not change the size to the region's 32
        // x 16 pixels.
        sprite.placeAndSize(0, 0, 2, 1);
        sprite.showRegion(region);
        sprite.setPosition(10, 20);
        // Cases with a zero origin leave setOrigin out, so they also check that a sprite turns
        // about its lower-left corner unless told otherwise.
        if (c.originX != 0 || c.originY != 0) {
            sprite.setOrigin(c.originX, c.originY);
        }
        sprite.setRotation(c.rotation);
        sprite.flip(c.flipX, c.flipY);
        sprite.setOpacity(c.opacity);

        // Wraps the sprite's vertices in a hand-made draw so that quadsOf can take them apart. No
        // batch is involved, which matters for the invisible case: a batch would leave that quad
        // out.
        RecordingDevice::Draw asDrawn;
        asDrawn.texture = sprite.getTexture()->id();
        asDrawn.vertices.assign(sprite.vertices().begin(), sprite.vertices().end());
        const std::vector<RecordedQuad> quads = quadsOf(asDrawn);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].texture, page.id());
        EXPECT_EQ(quads[0].rgba, c.rgba);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(quads[0].corners[k].x, c.corners[k][0], EPS) << "corner " << k;
            EXPECT_NEAR(quads[0].corners[k].y, c.corners[k][1], EPS) << "corner " << k;
            EXPECT_NEAR(quads[0].corners[k].u, c.corners[k][2], EPS) << "corner " << k;
            EXPECT_NEAR(quads[0].corners[k].v, c.corners[k][3], EPS) << "corner " << k;
        }
    }
}

TEST(SpritePlacement, CentreOnPutsTheMiddleOfTheRectangleOnThePointAndKeepsTheSize) {
    SpriteBase sprite;
    sprite.placeAndSize(1.0f, 2.0f, 0.4f, 0.2f);
    sprite.setRotation(30.0f);
    // The lower-left corner becomes 3 - 0.4 / 2 = 2.8 and -1 - 0.2 / 2 = -1.1. The rotation plays
    // no part in this, as x and y describe the rectangle before it is turned.
    sprite.centreOn(3.0f, -1.0f);
    EXPECT_FLOAT_EQ(sprite.getX(), 2.8f);
    EXPECT_FLOAT_EQ(sprite.getY(), -1.1f);
    EXPECT_FLOAT_EQ(sprite.getWidth(), 0.4f);
    EXPECT_FLOAT_EQ(sprite.getHeight(), 0.2f);
    EXPECT_FLOAT_EQ(sprite.getRotation(), 30.0f);
}

TEST_F(GraphicsTest, SpriteShowsRegionsAsTheyAreWhenShown) {
    PackedAtlas atlas("atlas.json");
    SpriteBase sprite;
    sprite.placeAndSize(1, 2, 0.3f, 0.266f);
    PictureRegion& picture = atlas.regionByName("green");
    // The region covers u from 0.5 to 1, so after mirroring its left side reads from 1.0.
    picture.flip(true, false);
    sprite.showRegion(picture);
    EXPECT_TRUE(sprite.isFlipX());
    // A vertex takes five floats with u at index 3, and corners run from bottom-left over top-left
    // to top-right. The top-right u is therefore at 2 x 5 + 3 = 13, used further down.
    EXPECT_FLOAT_EQ(sprite.vertices()[3], 1.0f);  // bottom-left u: the region's right edge
    EXPECT_FLOAT_EQ(sprite.getWidth(), 0.3f);     // the size stays
    EXPECT_FLOAT_EQ(sprite.height(), 0.266f);
    EXPECT_EQ(sprite.getTexture(), &atlas.page());

    picture.flip(true, false);  // later changes of the region wait for the next showRegion
    EXPECT_FLOAT_EQ(sprite.vertices()[3], 1.0f);
    sprite.showRegion(picture);
    EXPECT_FLOAT_EQ(sprite.vertices()[3], 0.5f);

    const TextureImage tile(PixelImage(128, 128));
    sprite.setTexture(tile);
    EXPECT_EQ(sprite.getTexture(), &tile);
    EXPECT_FLOAT_EQ(sprite.vertices()[13], 1.0f);  // top-right u

    // Built straight from a texture, a sprite takes the size in pixels as its own size, unlike
    // showRegion and setTexture on an existing one.
    const SpriteBase whole(tile);
    EXPECT_FLOAT_EQ(whole.getWidth(), 128.0f);
    EXPECT_FLOAT_EQ(whole.getHeight(), 128.0f);
}

// ---- the batch ----------------------------------------------------------------------

TEST_F(GraphicsTest, BatchFlushesOnTextureChangeAtCapacityAndAtEnd) {
    const TextureImage a(PixelImage(2, 2));
    const TextureImage b(PixelImage(2, 2));
    struct Case {
        const char* name;
        int capacity;
        std::string textures;  // one letter per quad drawn
        std::vector<int> quadsPerFlush;
    };
    // A flush happens when the next quad needs another texture or the batch is full. With a
    // capacity of 4, "aaaaabb" gives 4, then the fifth a alone because b follows, then the two b
    // at the end. Drawing nothing must not produce an empty draw.
    const Case cases[] = {
        {"one texture", 1000, std::string(300, 'a'), {300}},
        {"each change", 1000, "aabbba", {2, 3, 1}},
        {"alternating", 1000, "ababab", {1, 1, 1, 1, 1, 1}},
        {"at capacity", 4, "aaaaaaaaaa", {4, 4, 2}},
        {"capacity and change", 4, "aaaaabb", {4, 1, 2}},
        {"nothing", 10, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the draws recorded for the previous case, so that the counts belong to this one.
        device().resetFrame();
        // A new batch per case, with the capacity under test and its flush counter at the start.
        QuadBatch batch(c.capacity);
        batch.begin();
        for (const char t : c.textures) {
            batch.draw(t == 'a' ? a : b, 0, 0, 1, 1);
        }
        batch.end();
        std::vector<int> counts;
        for (const auto& d : device().draws()) {
            counts.push_back(d.quadCount());
        }
        EXPECT_EQ(counts, c.quadsPerFlush);
        EXPECT_EQ(batch.flushCount(), static_cast<int>(c.quadsPerFlush.size()));
    }
}

TEST_F(GraphicsTest, BatchDrawsVertexArraysRegionsAndProjections) {
    const TextureImage page("page.png");
    // A small capacity, so that one call with seven quads has to be split.
    QuadBatch batch(3);
    const Mat4 first = Mat4::ortho(0, 320, 0, 180);
    const Mat4 second = Mat4::ortho(0, 1600, 0, 900);
    batch.setProjection(first);
    batch.begin();
    // Seven ready-made quads over a capacity of three.
    std::vector<float> quads(7 * QUAD_FLOATS);
    for (std::size_t i = 0; i < quads.size(); ++i) {
        // Running numbers make each float recognisable: the last one arriving at the end of the
        // third draw shows that the array went through to its end.
        quads[i] = static_cast<float>(i);
    }
    batch.draw(page, quads.data(), static_cast<int>(quads.size()));
    // Takes a bare pointer to the matrix values, the other form being the Mat4 above. Quads still
    // waiting belong to the old projection, so they have to go out before it is replaced.
    batch.setProjection(second.m.data());  // flushes what was drawn with the first
    // Tints what is drawn from here on; the ready-made quads carry their colours in their own
    // vertices.
    batch.setColor(Color::orange);
    batch.draw(PictureRegion(page, 32, 16, 32, 16), 5, 6, 7, 8);
    batch.end();

    const auto& draws = device().draws();
    // Seven quads in threes make three draws of 3, 3 and 1, and the region after the change of
    // projection makes the fourth.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].quadCount() + draws[1].quadCount() + draws[2].quadCount(), 7);
    EXPECT_EQ(draws[2].vertices.back(), static_cast<float>(quads.size() - 1));
    EXPECT_EQ(draws[0].projection, first.m);
    EXPECT_EQ(draws[3].projection, second.m);
    const RecordedQuad q = quadsOf(draws[3])[0];
    EXPECT_EQ(q.rgba, Color::orange.toRgba8888());
    EXPECT_FLOAT_EQ(q.corners[0].x, 5);
    EXPECT_FLOAT_EQ(q.corners[2].y, 14);
    // The region is the page's lower right quarter, u and v from 0.5 to 1. Rows count from the top
    // while y goes up, so the bottom corner has the larger v, 1.0, and the top one 0.5.
    EXPECT_FLOAT_EQ(q.corners[0].u, 0.5f);
    EXPECT_FLOAT_EQ(q.corners[0].v, 1.0f);
    EXPECT_FLOAT_EQ(q.corners[2].v, 0.5f);
    EXPECT_EQ(batch.totalFlushCount(), 4);
}

// A quad that cannot put a pixel on the screen is not handed to the device: one whose four
// corners are fully transparent, or one wholly beyond an edge of the projection's view.
// One that reaches into the view by a corner is drawn whole.
TEST_F(GraphicsTest, BatchLeavesOutQuadsThatCannotShow) {
    const TextureImage page("page.png");
    QuadBatch batch(10);
    batch.setProjection(Mat4::ortho(0, 100, 0, 50));
    struct Case {
        const char* name;
        float x, y, rotation, opacity;
        bool drawn;
    };
    // The view is 100 x 50 and the sprite 10 x 5. At x = -11 its right edge is at -1, just
    // outside; at -9.5 it reaches 0.5 into the view. An opacity of 0.01 still leaves an alpha
    // above zero.
    const Case cases[] = {
        {"inside", 40, 20, 0, 1, true},
        {"faint", 40, 20, 0, 0.01f, true},
        {"transparent", 40, 20, 0, 0, false},
        {"left of the view", -11, 20, 0, 1, false},
        {"right of the view", 101, 20, 0, 1, false},
        {"below the view", 40, -6, 0, 1, false},
        {"above the view", 40, 51, 0, 1, false},
        {"a corner inside, lower left", -9.5f, -4.5f, 0, 1, true},
        {"a corner inside, upper right", 99.5f, 49.5f, 0, 1, true},
        {"turned into the view", -11, 20, -30, 1, true},
        {"past a corner, outside two edges", 101, 51, 0, 1, false},
    };
    for (const Case& c : cases) {
        SpriteBase sprite(page);
        sprite.placeAndSize(c.x, c.y, 10, 5);
        // Places the pivot of the turned case at (-1, 20). Turning by -30 degrees swings the
        // top-right corner to x = -1 + 5 x sin 30 = 1.5, inside the view, so the judgement has to
        // use the turned corners and not the plain rectangle.
        sprite.setOrigin(10, 0);  // turning about the lower-right corner
        sprite.setRotation(c.rotation);
        sprite.setOpacity(c.opacity);
        device().resetFrame();
        batch.begin();
        sprite.draw(batch);
        batch.end();
        EXPECT_EQ(recordedQuads(device()).size(), c.drawn ? 1u : 0u) << c.name;
    }
    // A projection that does not keep the plane flat is not judged.
    Mat4 perspective;
    // These entries make the divisor w change across the plane, so a comparison with straight view
    // edges would no longer be valid. The quad at (500, 500) lies far beyond the earlier 100 x 50
    // view and still has to be handed over.
    perspective.m[11] = -1.0f;
    perspective.m[15] = 0.0f;
    perspective.m[3] = 0.5f;
    batch.setProjection(perspective);
    device().resetFrame();
    batch.begin();
    batch.draw(page, 500, 500, 1, 1);
    batch.end();
    EXPECT_EQ(recordedQuads(device()).size(), 1u);
}

TEST_F(GraphicsTest, BatchRefusesDrawingOutsideBeginEnd) {
    const TextureImage t(PixelImage(1, 1));
    // Built without a capacity to pin the default of 1000 quads.
    QuadBatch batch;
    EXPECT_EQ(batch.capacity(), 1000);
    EXPECT_THROW(batch.draw(t, 0, 0, 1, 1), std::logic_error);
    EXPECT_THROW(batch.end(), std::logic_error);
    batch.begin();
    EXPECT_THROW(batch.begin(), std::logic_error);
    // Seven floats are not a whole number of quads, so the array is refused even between begin and
    // end.
    const float partial[7] = {};
    EXPECT_THROW(batch.draw(t, partial, 7), std::logic_error);
    // Ends normally: the refused calls before it left the batch open and usable.
    batch.end();
    SpriteBase sprite(t);
    // A sprite draws through the batch and therefore comes under the same rule.
    EXPECT_THROW(sprite.draw(batch), std::logic_error);
    EXPECT_TRUE(device().draws().empty());
}

// ---- frame animations ---------------------------------------------------------------

TEST(FrameAnimationTest, PicksFramesAtAndAroundBoundaries) {
    struct Case {
        float duration;
        int frames;
        float time;
        bool looping;
        int index;
    };
    // A frame begins exactly on its boundary: 0.1 s gives frame 1, not 0. Past the end a single
    // run stays on the last frame, while a looping one wraps: 1.35 / 0.1 is step 13, and 13 modulo
    // 12 is 1. Negative time and NaN show frame 0, and infinity without looping the last frame.
    const Case cases[] = {
        {0.1f, 12, 0.0f, false, 0},      {0.1f, 12, 0.0999f, false, 0},
        {0.1f, 12, 0.1f, false, 1},      {0.1f, 12, 0.1001f, false, 1},
        {0.1f, 12, 1.1999f, false, 11},  {0.1f, 12, 1.2f, false, 11},
        {0.1f, 12, 50.0f, false, 11},    {0.1f, 12, 1.2f, true, 0},
        {0.1f, 12, 1.35f, true, 1},      {0.05f, 18, 0.8999f, false, 17},
        {0.05f, 18, 0.9f, false, 17},    {0.05f, 18, 0.85f, false, 17},
        {0.05f, 18, 0.8499f, false, 16}, {0.04f, 8, 0.32f, true, 0},
        {0.04f, 8, 0.3599f, true, 0},    {0.04f, 8, 0.36f, true, 1},
        {0.05f, 3, -1.0f, true, 0},      {0.05f, 3, NAN, false, 0},
        {0.05f, 3, INFINITY, false, 2},
    };
    for (const Case& c : cases) {
        std::vector<int> frames(static_cast<std::size_t>(c.frames));
        for (int i = 0; i < c.frames; ++i) {
            // Frames hold ten times their index, so frameAt returning the index in place of the
            // frame would be noticed.
            frames[static_cast<std::size_t>(i)] = i * 10;
        }
        const FrameAnimation<int> animation(c.duration, frames);
        EXPECT_EQ(animation.frameIndex(c.time, c.looping), c.index)
            << c.duration << " s x " << c.frames << " at " << c.time
            << (c.looping ? " looping" : "");
        EXPECT_EQ(animation.frameAt(c.time, c.looping), c.index * 10);
    }
    // An animation without frames has nothing to return and a duration of zero would mean dividing
    // by it, so both are refused when it is built.
    EXPECT_THROW(FrameAnimation<int>(0.1f, {}), std::invalid_argument);
    EXPECT_THROW(FrameAnimation<int>(0.0f, {1}), std::invalid_argument);
}

TEST_F(GraphicsTest, AnimationFramesKeepChangesMadeThroughThem) {
    // The strip is nine cells of 128 pixels. The frames start at k = 1, so the first cell is left
    // out and frame i begins at 128 x (i + 1).
    const TextureImage strip(PixelImage(1152, 73));
    const PictureRegion whole(strip);
    std::vector<PictureRegion> frames;
    for (int k = 1; k <= 8; ++k) {
        frames.emplace_back(whole, 128 * k, 0, 128, 73);
    }
    FrameAnimation<PictureRegion> animation(0.04f, frames);
    // Emptying the caller's list shows that the animation has frames of its own.
    frames.clear();
    // 0.09 / 0.04 is 2.25, so this is frame 2, starting at 128 x 3 = 384. A copy here instead of a
    // reference would lose the flip that follows.
    PictureRegion& third = animation.frameAt(0.09f, true);
    EXPECT_EQ(third.regionX(), 384);
    third.flip(true, false);
    // 0.08 s lies on the start of the same frame and finds it mirrored; 0.12 s is the next frame,
    // which must be unchanged.
    EXPECT_TRUE(animation.frameAt(0.08f, true).isFlipX());
    EXPECT_FALSE(animation.frameAt(0.12f, true).isFlipX());
}

}  // namespace

namespace {

// Every atlas the game ships loads, with all its regions on its page.
TEST(ShippedAtlasTest, EveryAtlasOfTheAssetFolderLoads) {
    // There is no fixture here, so the test makes its own application to give the page textures a
    // device. The asset root is the one in force when no fixture has redirected it.
    platform::HeadlessApp app;
    int atlases = 0;
    for (const char* folder : {"sprites", "ui"}) {
        for (const auto& entry : fs::directory_iterator(platform::assetRoot() / folder)) {
            // Pages and other files are passed over. Any .json directly in these two folders is
            // taken for an atlas, so one with other contents would fail this test.
            if (entry.path().extension() != ".json") {
                continue;
            }
            // Atlas names are relative to the asset root and written with a forward slash, and the
            // trace puts the name on each failure below.
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            SCOPED_TRACE(name);
            const platform::PackedAtlas atlas(name);
            EXPECT_FALSE(atlas.regions().empty());
            for (const auto& r : atlas.regions()) {
                // Right and bottom edges may touch the page's edge but not pass it; anything
                // beyond would sample outside the picture.
                EXPECT_LE(r.region.regionX() + r.region.regionWidth(), atlas.page().width());
                EXPECT_LE(r.region.regionY() + r.region.regionHeight(), atlas.page().height());
            }
            ++atlases;
        }
    }
    // Without a lower bound the test would also pass if the folders held no atlas at all.
    EXPECT_GE(atlases, 2);
}

}  // namespace
