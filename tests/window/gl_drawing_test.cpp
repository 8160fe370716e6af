#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gl_window.h"
#include "platform/Color.h"
#include "platform/GlDevice.h"
#include "platform/Mat4.h"
#include "platform/PixelImage.h"
#include "platform/QuadBatch.h"
#include "platform/SpriteBase.h"
#include "platform/TextureImage.h"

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

    gltest::GlWindow window_;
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

    device().setViewport(0, 0, SIZE, SIZE);
    device().setClearColor(0, 0, 0, 1);
    device().clear(COLOR_BUFFER_BIT);

    // World of 4 x 4 units over the 64 x 64 window, y up.
    QuadBatch batch(10, device());
    batch.setProjection(Mat4::ortho(0, 4, 0, 4));
    batch.begin();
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

}  // namespace
