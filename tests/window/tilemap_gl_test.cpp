// The map renderer drawing through the OpenGL backend, read back and compared with what
// Tiled's own command-line renderer (tmxrasterizer) makes of the same maps.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gl_window.h"
#include "platform/Files.h"
#include "platform/GlDevice.h"
#include "platform/MapLayerRenderer.h"
#include "platform/Mat4.h"
#include "platform/PixelImage.h"
#include "platform/TileMapLoader.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

constexpr int WINDOW_W = 720;
constexpr int WINDOW_H = 128;
// Our view reaches this many pixels beyond the map on every side, so that tiles drawn
// outside the map's rectangle are compared too.
constexpr int BORDER = 32;

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string paths = path ? path : "";
    std::size_t start = 0;
    while (start <= paths.size()) {
        std::size_t end = paths.find(':', start);
        if (end == std::string::npos) {
            end = paths.size();
        }
        const fs::path candidate = fs::path(paths.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Pixels as r, g, b, rows from the top.
struct Rgb {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* at(int x, int y) const { return &rgb[(y * width + x) * 3]; }
};

class MapInteropTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gltest::haveDisplay()) {
            GTEST_SKIP() << "no DISPLAY";
        }
        if (!onPath("tmxrasterizer")) {
            GTEST_SKIP() << "tmxrasterizer (Debian package tiled) is not installed";
        }
        setAssetRoot(fs::path(CRUMBLEWAY_TEST_DATA));
        char pattern[] = "/tmp/crumbleway-map-interop-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch_ = pattern;

        window_.open("crumbleway map test", WINDOW_W, WINDOW_H);
    }
    void TearDown() override {
        window_.close();
        if (!scratch_.empty()) {
            std::error_code ec;
            fs::remove_all(scratch_, ec);
        }
        setAssetRoot({});
    }

    // Tiled's picture of the map, laid over black.
    Rgb rasterize(const std::string& mapName) {
        const fs::path out = scratch_ / "tiled.png";
        const std::string command =
            "QT_QPA_PLATFORM=offscreen tmxrasterizer --no-smoothing "
            "--hide-layer objects '" +
            (fs::path(CRUMBLEWAY_TEST_DATA) / mapName).string() + "' '" + out.string() +
            "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(out, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        const PixelImage image = PixelImage::decodePng(bytes.data(), bytes.size(), out.string());
        Rgb result{image.width(), image.height(), {}};
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const std::uint32_t p = image.pixel(x, y);
                const std::uint32_t a = p >> 24;
                for (int shift = 0; shift < 24; shift += 8) {
                    result.rgb.push_back(
                        static_cast<std::uint8_t>((((p >> shift) & 0xff) * a + 127) / 255));
                }
            }
        }
        return result;
    }

    // Our picture of the map at one pixel per map pixel, BORDER pixels around it. The map
    // is drawn at `scale` world units a map pixel (the game draws at 1/500), and the view
    // moved right by `shift` of a pixel, so that tile edges may fall on pixel centres.
    Rgb render(const std::string& mapName, float scale, float shift) {
        TileMapLoader loader(window_.device());
        auto map = loader.load(mapName);
        const int w = static_cast<int>(map->pixelWidth()) + 2 * BORDER;
        const int h = static_cast<int>(map->pixelHeight()) + 2 * BORDER;
        EXPECT_LE(w, WINDOW_W);
        EXPECT_LE(h, WINDOW_H);
        window_.device().setViewport(0, 0, w, h);
        window_.device().setClearColor(0, 0, 0, 1);
        window_.device().clear(COLOR_BUFFER_BIT);
        MapLayerRenderer renderer(*map, scale, window_.device());
        const float x0 = (shift - BORDER) * scale;
        const float y0 = -BORDER * scale;
        const float viewW = static_cast<float>(w) * scale;
        const float viewH = static_cast<float>(h) * scale;
        renderer.setView(Mat4::ortho(x0, x0 + viewW, y0, y0 + viewH), x0, y0, viewW, viewH);
        renderer.render();
        window_.drawFrame();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

        const std::vector<std::uint8_t> rgba = gltest::readBackRows(w, h);
        Rgb result{w, h, {}};
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            result.rgb.insert(result.rgb.end(), &rgba[i], &rgba[i] + 3);
        }
        window_.swap();
        return result;
    }

    fs::path scratch_;
    gltest::GlWindow window_;
};

// Pixels of `theirs` placed at (dx, dy) in `ours` that differ by more than a rounding
// step in some channel.
int mismatches(const Rgb& ours, const Rgb& theirs, int dx, int dy) {
    int count = 0;
    for (int y = 0; y < theirs.height; ++y) {
        for (int x = 0; x < theirs.width; ++x) {
            const std::uint8_t* a = theirs.at(x, y);
            const std::uint8_t* b = ours.at(x + dx, y + dy);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(a[c] - b[c]) > 3) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

TEST_F(MapInteropTest, OurPictureOfEachTestMapMatchesTiledsOwn) {
    struct Case {
        const char* name;
        float scale;
        float shift;
    };
    // The wide road at the game's scale, every tile edge on a pixel centre: each pixel
    // column still shows the one tile Tiled shows there.
    const Case cases[] = {{"maps/basic-csv.tmx", 1.0f, 0.0f},
                          {"maps/basic-zstd.tmx", 1.0f, 0.0f},
                          {"maps/tall.tmx", 1.0f, 0.0f},
                          {"maps/wide.tmx", 0.002f, 0.5f}};
    for (const Case& c : cases) {
        const std::string name = c.name;
        SCOPED_TRACE(name);
        const Rgb theirs = rasterize(name);
        const Rgb ours = render(name, c.scale, c.shift);
        ASSERT_GT(theirs.width, 0);
        ASSERT_LE(theirs.width, ours.width);
        ASSERT_LE(theirs.height, ours.height);
        // Tiled's picture may grow past the map for tall tiles and offsets; find where it
        // lies in ours.
        int best = -1;
        int bestX = 0;
        int bestY = 0;
        for (int dy = 0; dy + theirs.height <= ours.height; ++dy) {
            for (int dx = 0; dx + theirs.width <= ours.width; ++dx) {
                const int m = mismatches(ours, theirs, dx, dy);
                if (best < 0 || m < best) {
                    best = m;
                    bestX = dx;
                    bestY = dy;
                }
            }
        }
        const int pixels = theirs.width * theirs.height;
        EXPECT_LE(best, pixels / 200) << best << " of " << pixels << " pixels differ at offset ("
                                      << bestX << ", " << bestY << ")";
        if (name.find("basic") != std::string::npos) {
            EXPECT_EQ(bestX, BORDER);
            EXPECT_EQ(bestY, BORDER);
        }
    }
}

}  // namespace
