#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gl_window.h"
#include "platform/Color.h"
#include "platform/Files.h"
#include "platform/GlDevice.h"
#include "platform/Mat4.h"
#include "platform/PixelImage.h"
#include "platform/QuadBatch.h"
#include "platform/SpriteBase.h"
#include "platform/TextureImage.h"
#include "platform/TextureStore.h"

namespace {

using namespace platform;

constexpr int SIZE = 64;

// A real window with an OpenGL 3.3 context; skipped where there is no display.
class GlDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gltest::haveDisplay()) {
            GTEST_SKIP() << "no DISPLAY";
        }
        window_.open("crumbleway drawing test", SIZE, SIZE);
    }
    void TearDown() override { window_.close(); }

    GlDevice& device() { return window_.device(); }

    // The back buffer's pixels as r | g << 8 | b << 16, rows from the top.
    std::vector<std::uint32_t> readBack() {
        const std::vector<std::uint8_t> rgba = gltest::readBackRows(SIZE, SIZE);
        std::vector<std::uint32_t> out(SIZE * SIZE);
        for (int i = 0; i < SIZE * SIZE; ++i) {
            const std::uint8_t* p = &rgba[i * 4];
            out[i] = p[0] | p[1] << 8 | p[2] << 16;
        }
        return out;
    }

    // Clears the window to `colour` and begins a batch on a world of side x side units over
    // it, y up.
    QuadBatch& startScene(const Color& colour, float side) {
        device().setViewport(0, 0, SIZE, SIZE);
        device().setClearColor(colour.r, colour.g, colour.b, colour.a);
        device().clear(COLOR_BUFFER_BIT);
        batch_ = std::make_unique<QuadBatch>(10, device());
        batch_->setProjection(Mat4::ortho(0, side, 0, side));
        batch_->begin();
        return *batch_;
    }

    gltest::GlWindow window_;
    std::unique_ptr<QuadBatch> batch_;
};

bool near(std::uint32_t got, Color want, int tolerance = 3) {
    const std::uint32_t w = want.toRgba8888();
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((got >> shift) & 0xff);
        const int b = static_cast<int>((w >> shift) & 0xff);
        if (std::abs(a - b) > tolerance) {
            return false;
        }
    }
    return true;
}

TEST_F(GlDrawingTest, SceneDrawnThroughTheBatchMatchesTheExpectedPicture) {
    // A 2 x 2 picture: red, green on the top row; blue, white below.
    PixelImage pixels(2, 2);
    pixels.setPixel(0, 0, Color::red);
    pixels.setPixel(1, 0, Color(0, 1, 0));
    pixels.setPixel(0, 1, Color(0, 0, 1));
    pixels.setPixel(1, 1, Color::white);
    const TextureImage picture(pixels, device());
    PixelImage whitePixel(1, 1);
    whitePixel.fill(Color::white);
    const TextureImage white(whitePixel, device());

    // World of 4 x 4 units over the 64 x 64 window, y up.
    QuadBatch& batch = startScene(Color::black, 4);
    batch.draw(picture, 0, 2, 2, 2);  // the top-left quarter of the window
    SpriteBase mirrored(picture);
    mirrored.placeAndSize(2, 2, 2, 2);  // top-right quarter, mirrored left to right
    mirrored.flip(true, false);
    mirrored.draw(batch);
    batch.setColor(Color(1, 1, 1, 0.5f));  // half-transparent white over black
    batch.draw(white, 0, 0, 2, 2);
    SpriteBase turned(white);
    turned.placeAndSize(3, 0, 1, 1);  // 90 degrees about its lower-left corner: x 2..3
    turned.setRotation(90);
    turned.setColor(Color::orange);
    turned.draw(batch);
    batch.end();
    window_.drawFrame();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const std::vector<std::uint32_t> got = readBack();
    auto at = [&](int x, int y) { return got[y * SIZE + x]; };
    struct Probe {
        int x, y;  // window pixels, y down
        Color want;
    };
    const Color green(0, 1, 0);
    const Color blue(0, 0, 1);
    const Probe probes[] = {
        {4, 4, Color::red},      {28, 4, green},         {4, 28, blue},
        {28, 28, Color::white},  {36, 4, green},         {60, 4, Color::red},
        {36, 28, Color::white},  {60, 28, blue},         {16, 48, Color::fromBytes(128, 128, 128)},
        {40, 56, Color::orange}, {56, 56, Color::black}, {40, 40, Color::black},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(near(at(p.x, p.y), p.want))
            << "pixel (" << p.x << ", " << p.y << ") is " << std::hex << at(p.x, p.y)
            << ", expected " << p.want.toRgba8888();
    }
    window_.swap();
}

// Writes `pixels` as an RGBA PNG file.
void writePng(const std::filesystem::path& path, const PixelImage& pixels) {
    std::string raw;
    for (int y = 0; y < pixels.height(); ++y) {
        raw += '\0';  // no filter
        raw.append(reinterpret_cast<const char*>(pixels.data()) + y * pixels.width() * 4,
                   static_cast<std::size_t>(pixels.width()) * 4);
    }
    uLongf packedSize = compressBound(raw.size());
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    packed.resize(packedSize);
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        const std::string body = type + data;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
        return be32(static_cast<std::uint32_t>(data.size())) + body + be32(crc);
    };
    const std::string header = be32(static_cast<std::uint32_t>(pixels.width())) +
                               be32(static_cast<std::uint32_t>(pixels.height())) +
                               std::string("\x08\x06\0\0\0", 5);
    std::ofstream(path, std::ios::binary)
        << std::string("\x89PNG\r\n\x1a\n", 8) << chunk("IHDR", header) << chunk("IDAT", packed)
        << chunk("IEND", "");
}

// Glyph pages hold one byte a pixel and draw as white with that byte as alpha, tinted by
// the vertex colour, as an RGBA page of white would.
TEST_F(GlDrawingTest, ACoveragePictureDrawsAsWhiteWithItsBytesAsAlpha) {
    const std::uint8_t coverage[4] = {255, 128, 0, 255};  // 2 x 2, rows from the top
    const auto picture = TextureImage::fromCoverage(2, 2, coverage, device());
    QuadBatch& batch = startScene(Color(0, 0, 1), 2);  // blue under it
    batch.setColor(Color::orange);
    batch.draw(*picture, 0, 0, 2, 2);
    batch.end();
    window_.drawFrame();
    const std::vector<std::uint32_t> got = readBack();
    auto at = [&](int x, int y) { return got[y * SIZE + x]; };
    EXPECT_TRUE(near(at(16, 16), Color::orange)) << std::hex << at(16, 16);
    EXPECT_TRUE(near(at(48, 16), Color::fromBytes(128, 83, 127))) << std::hex << at(48, 16);
    EXPECT_TRUE(near(at(16, 48), Color(0, 0, 1))) << std::hex << at(16, 48);
    EXPECT_TRUE(near(at(48, 48), Color::orange)) << std::hex << at(48, 48);
    window_.swap();
}

// A picture of a black and a white pixel stretched over the window: sampled nearest, the
// row jumps from black to white in the middle; sampled smooth, it runs from black at the
// black pixel's centre (a quarter across) through grey to white at the white one's.
TEST_F(GlDrawingTest, ASmoothPictureBlendsBetweenItsPixelsAndANearestOneDoesNot) {
    PixelImage pixels(2, 1);
    pixels.setPixel(0, 0, Color::black);
    pixels.setPixel(1, 0, Color::white);
    TextureImage picture(pixels, device());
    auto row = [&] {
        QuadBatch& batch = startScene(Color(0, 0, 1), 1);
        batch.draw(picture, 0, 0, 1, 1);
        batch.end();
        window_.drawFrame();
        const std::vector<std::uint32_t> got = readBack();
        window_.swap();
        std::vector<int> red(SIZE);
        for (int x = 0; x < SIZE; ++x) {
            red[x] = static_cast<int>(got[SIZE / 2 * SIZE + x] & 0xff);
        }
        return red;
    };
    const std::vector<int> sharp = row();
    for (int x = 0; x < SIZE; ++x) {
        EXPECT_EQ(sharp[x], x < SIZE / 2 ? 0 : 255) << x;
    }
    picture.setFilter(TextureFilter::Smooth);
    const std::vector<int> smooth = row();
    EXPECT_LE(smooth[SIZE / 4 - 2], 8);
    EXPECT_NEAR(smooth[SIZE / 2], 128, 8);
    EXPECT_NEAR(smooth[3 * SIZE / 8], 64, 8);
    EXPECT_GE(smooth[3 * SIZE / 4 + 1], 247);
    for (int x = 1; x < SIZE; ++x) {
        EXPECT_GE(smooth[x], smooth[x - 1]) << x;
    }
    picture.setFilter(TextureFilter::Nearest);
    EXPECT_EQ(row(), sharp);
}

// Small pictures share page textures in the store; drawn turned and stretched, a picture
// shows its own pixels up to its edges and none of its neighbour's on the page.
TEST_F(GlDrawingTest, APictureOnASharedPageShowsNoneOfItsNeighbours) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("crumbleway-page-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const auto& [name, colour] :
         {std::pair{"red.png", Color::red}, std::pair{"green.png", Color(0, 1, 0)}}) {
        PixelImage pixels(8, 8);
        pixels.fill(colour);
        writePng(dir / name, pixels);
    }
    setAssetRoot(dir);
    {
        TextureStore store(device());
        const PictureRegion& red = store.picture("red.png");
        const PictureRegion& green = store.picture("green.png");
        ASSERT_EQ(red.texture(), green.texture());  // one page
        QuadBatch& batch = startScene(Color::black, 4);
        SpriteBase sprite(red);
        sprite.placeAndSize(0.3f, 0.3f, 3.4f, 3.4f);
        sprite.setOrigin(1.7f, 1.7f);
        sprite.setRotation(17);
        sprite.draw(batch);
        batch.end();
        window_.drawFrame();
        int redPixels = 0;
        for (const std::uint32_t p : readBack()) {
            const int r = p & 0xff;
            const int g = (p >> 8) & 0xff;
            EXPECT_EQ(g, 0) << std::hex << p;
            redPixels += r > 200 ? 1 : 0;
            if (g != 0) {
                break;
            }
        }
        EXPECT_GT(redPixels, SIZE * SIZE / 2);
        window_.swap();
    }
    setAssetRoot({});
    fs::remove_all(dir);
}

}  // namespace
