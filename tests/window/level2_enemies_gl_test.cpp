// The enemies of level 2 as the window shows them: level 2 drawn through the OpenGL device
// in a real 1280 x 720 window, one scene for each kind, each kept as a picture file
// (level2-enemy-shots/ in the folder the test runs in) and read back to check that the
// enemy's picture stands where its sprite is, at its size, not mirrored, showing the frame
// of its state, and that the road's tiles lie over it.
#include <gtest/gtest.h>
#include <spng.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "entities/AirEnemy.h"
#include "entities/LevelTwoEnemyBase.h"
#include "entities/Player.h"
#include "entities/TimedHazard.h"
#include "gl_window.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/OrthoCamera.h"
#include "platform/PackedAtlas.h"
#include "platform/PixelImage.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/TextureStore.h"
#include "unit/level2_spots.h"
#include "world/GameScreens.h"
#include "world/LevelTwoObjects.h"
#include "world/LevelTwoScreen.h"

namespace {

namespace fs = std::filesystem;
using entities::MapRectangle;
using platform::PictureRegion;
using platform::SpriteBase;

constexpr int W = 1280;
constexpr int H = 720;
constexpr float PIXELS_PER_UNIT = W / 3.2f;  // the 3.2 x 1.8 view fills the window
constexpr float ROAD_TOP = 0.512f;
// A stretch of open road (between the pit ending at 40.448 and the one at 44.8) with no
// kerb, where the player stands for every scene.
constexpr float PLAYER_X = 42.0f;

void writePng(const fs::path& path, const std::vector<std::uint8_t>& rgba) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = W;
    ihdr.height = H;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    ASSERT_EQ(spng_encode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE),
              0);
    std::size_t size = 0;
    int error = 0;
    void* png = spng_get_png_buffer(ctx, &size, &error);
    ASSERT_NE(png, nullptr);
    std::ofstream(path, std::ios::binary)
        .write(static_cast<const char*>(png), static_cast<std::streamsize>(size));
    free(png);
    spng_ctx_free(ctx);
}

platform::PixelImage decode(const std::string& file) {
    std::ifstream in(platform::assetRoot() / file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return platform::PixelImage::decodePng(bytes.data(), bytes.size(), file);
}

bool close(std::uint32_t a, const std::uint8_t* b, int tolerance = 6) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(static_cast<int>((a >> (8 * c)) & 0xff) - static_cast<int>(b[c])) >
            tolerance) {
            return false;
        }
    }
    return true;
}

// Level 2 drawn into a real window: the headless runner steps it, the window's OpenGL device
// draws it.
class EnemyPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gltest::haveDisplay()) {
            GTEST_SKIP() << "no DISPLAY";
        }
        window.open("crumbleway level-2 enemies", W, H);
        app = std::make_unique<platform::HeadlessApp>(W, H);
        // Textures go to the window's device, the pictures kept for it in a store of its own.
        platform::runtime().device = &window.device();
        store = std::make_unique<platform::TextureStore>(window.device());
        platform::runtime().textures = store.get();
        app::GameApp::staticInit();
        platform::seedRandom(7);
        game = &app->start(std::make_unique<app::GameApp>(world::gameScreens()));
        game->setTutorialTwoPending(false);
        game->changeScreen([&] {
            auto level = std::make_unique<world::LevelTwoScreen>(*game);
            screen = level.get();
            return level;
        });
        // The level's own enemies go; each scene places one.
        auto& o = *screen->getLevelTwoObjects();
        level2::removeEnemies(o);
        page = decode(platform::PackedAtlas::pageFile(
            platform::assetFile(world::LevelTwoScreen::ENEMY_ATLAS)));
        fs::create_directories(shots);
    }
    void TearDown() override {
        app.reset();
        store.reset();
        window.close();
    }

    // Holds the player still on the road at x (the camera follows it there).
    // The hazards are taken away: only the enemy moves in the scene.
    void standPlayer() {
        for (auto& h : *screen->getHazards()) {
            h->destroy();
        }
        screen->getHazards()->clear();
        platform::PhysicsBody& body = screen->getPlayer()->getBody();
        body.placeBody(PLAYER_X, ROAD_TOP + 0.115f, 0.0f);
        body.setVelocity(0.0f, 0.0f);
        body.pushBody(platform::Vec2(0.0f, 0.0f), body.centreOfMass(), true);
    }

    // Frames with the player held where it stands; the window's device draws each (as the
    // desktop loop has it do at the end of a frame).
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            standPlayer();
            app->frame(1.0f / 60.0f);
            window.device().finishFrame();
        }
    }

    // A frame draws what the updates of the frame before left: the sprite as it is now, with
    // the picture its last update chose for the state time before that update.
    static float shownAt(float stateTime) { return stateTime - 1.0f / 60.0f; }

    struct Shot {
        std::vector<std::uint8_t> rgba;
        SpriteBase drawn;  // the sprite as the frame drew it
    };

    // Draws one more frame and keeps what the window shows.
    Shot shoot(const std::string& name, const SpriteBase& sprite) {
        Shot shot{{}, sprite};
        window.device().invalidate();  // drawn into the back buffer even if unchanged
        frames(1);
        shot.rgba = gltest::readBackRows(W, H);
        writePng(shots / (name + ".png"), shot.rgba);
        RecordProperty(name, (shots / (name + ".png")).string());
        window.swap();
        return shot;
    }

    struct Match {
        int inside = 0;      // sampled pixels of the sprite's picture
        int matching = 0;    // of them, those showing the picture's texel
        int underRoad = 0;   // sampled pixels below the road's top
        int shownUnder = 0;  // of them, those showing the picture's texel
    };

    // Compares the window, where the sprite stands, with the texels of the region it should
    // show (not mirrored): every pixel whose texel lies inside the picture's opaque part.
    Match compare(const Shot& shot, const PictureRegion& region) const {
        const std::vector<std::uint8_t>& rgba = shot.rgba;
        const SpriteBase& sprite = shot.drawn;
        const float camLeft = screen->getCamera().position.x - 1.6f;
        const float left = (sprite.getX() - camLeft) * PIXELS_PER_UNIT;
        const float topY = (1.8f - (sprite.getY() + sprite.getHeight())) * PIXELS_PER_UNIT;
        const float wide = sprite.getWidth() * PIXELS_PER_UNIT;
        const float high = sprite.getHeight() * PIXELS_PER_UNIT;
        const float roadY = (1.8f - ROAD_TOP) * PIXELS_PER_UNIT;
        Match m;
        for (int sy = static_cast<int>(topY) + 2; sy < static_cast<int>(topY + high) - 2; ++sy) {
            for (int sx = static_cast<int>(left) + 2; sx < static_cast<int>(left + wide) - 2;
                 ++sx) {
                if (sx < 0 || sx >= W || sy < 0 || sy >= H) {
                    continue;
                }
                const int tx = region.regionX() +
                               static_cast<int>((sx + 0.5f - left) / wide * region.regionWidth());
                const int ty = region.regionY() +
                               static_cast<int>((sy + 0.5f - topY) / high * region.regionHeight());
                if (!opaqueInside(tx, ty)) {
                    continue;
                }
                const std::uint8_t* got = &rgba[(static_cast<std::size_t>(sy) * W + sx) * 4];
                const bool shown = showsTexel(got, tx, ty);
                if (sy > roadY + 1) {
                    ++m.underRoad;
                    m.shownUnder += shown;
                } else {
                    ++m.inside;
                    m.matching += shown;
                }
            }
        }
        return m;
    }

    // An opaque texel of the page whose eight neighbours are opaque too.
    bool opaqueInside(int x, int y) const {
        if (x < 1 || y < 1 || x + 1 >= page.width() || y + 1 >= page.height()) {
            return false;
        }
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((page.pixel(x + dx, y + dy) >> 24) != 0xff) {
                    return false;
                }
            }
        }
        return true;
    }

    // Whether the window's pixel shows the texel or one of its neighbours (the picture is
    // drawn at 0.8 of its size, nearest texel).
    bool showsTexel(const std::uint8_t* got, int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (close(page.pixel(x + dx, y + dy), got)) {
                    return true;
                }
            }
        }
        return false;
    }

    void expectShown(const Match& m, const char* what, int least = 200) {
        EXPECT_GT(m.inside, least) << what << ": too little of the picture to compare";
        EXPECT_GE(m.matching, m.inside * 9 / 10)
            << what << ": the window does not show its picture";
    }

    template <class E>
    E& addFlyer(float x, float y) {
        auto e = std::make_unique<E>(
            *screen, MapRectangle{x * 500.0f - 64.0f, y * 500.0f - 64.0f, 128.0f, 128.0f});
        E& ref = *e;
        screen->getLevelTwoObjects()->getFlyers().add(std::move(e));
        return ref;
    }
    template <class E>
    E& addWalker(float x) {
        auto e =
            std::make_unique<E>(*screen, MapRectangle{x * 500.0f - 64.0f, 256.0f, 128.0f, 256.0f});
        E& ref = *e;
        screen->getLevelTwoObjects()->getWalkers().add(std::move(e));
        return ref;
    }

    gltest::GlWindow window;
    std::unique_ptr<platform::HeadlessApp> app;
    std::unique_ptr<platform::TextureStore> store;
    app::GameApp* game = nullptr;
    world::LevelTwoScreen* screen = nullptr;
    platform::PixelImage page{1, 1};
    const fs::path shots = fs::current_path() / "level2-enemy-shots";
};

TEST_F(EnemyPictures, AFlyerDivingShowsItsPicture) {
    standPlayer();
    auto& flyer = addFlyer<entities::FlyingEnemy>(PLAYER_X + 1.2f, 1.55f);
    frames(20);
    ASSERT_TRUE(flyer.isDiving());
    const Shot shot = shoot("flyer_diving", flyer);
    expectShown(compare(shot, flyer.getPicture()), "flyer");
}

TEST_F(EnemyPictures, ASwooperFlapsWhileItZigzags) {
    standPlayer();
    auto& swooper = addFlyer<entities::SwoopingEnemy>(PLAYER_X + 0.8f, 1.4f);
    for (int i = 0; i < 120 && !swooper.isZigzag(); ++i) {
        frames(1);
    }
    ASSERT_TRUE(swooper.isZigzag());
    // Into its second flapping frame (0.05 s each).
    frames(5);
    const float t = shownAt(swooper.getStateTime());
    const Shot shot = shoot("swooper_flapping", swooper);
    EXPECT_EQ(swooper.getFlapAnimation().frameIndex(t, true), 1);
    expectShown(compare(shot, swooper.getFlapAnimation().frameAt(t, true)), "flapping swooper");
}

TEST_F(EnemyPictures, WalkerARisesAndSinksUnderTheRoadsTiles) {
    standPlayer();
    auto& a = addWalker<entities::LevelTwoEnemyA>(PLAYER_X + 0.9f);
    frames(30);
    ASSERT_TRUE(a.isMovingUp());
    PictureRegion shown = a.getPicture();
    Shot shot = shoot("walker_a_rising", a);
    expectShown(compare(shot, shown), "rising walker A");
    // Down to its lowest point, 0.06 below its home: the bottom of its picture lies under the
    // road's tiles, which are drawn over the sprites.
    for (int i = 0; i < 400 && !(a.isMovingUp() && a.getBody()->position().y < a.getAnchor().y);
         ++i) {
        frames(1);
    }
    ASSERT_LT(a.getY(), ROAD_TOP - 0.04f);
    shown = a.getPicture();
    shot = shoot("walker_a_low", a);
    const Match m = compare(shot, shown);
    expectShown(m, "walker A at its lowest");
    EXPECT_GT(m.underRoad, 50);
    EXPECT_LE(m.shownUnder, m.underRoad / 10) << "the road's tiles do not lie over walker A";
    // Sinking, it shows its other picture.
    for (int i = 0; i < 400 && !a.isMovingDown(); ++i) {
        frames(1);
    }
    shown = a.getPicture();
    EXPECT_EQ(
        shown.regionX(),
        screen->getEnemyAtlas()->regionByName(entities::LevelTwoEnemyA::SINKING_REGION).regionX());
    shot = shoot("walker_a_sinking", a);
    expectShown(compare(shot, shown), "sinking walker A");
}

TEST_F(EnemyPictures, WalkerBShowsItsPictureOnItsCircle) {
    standPlayer();
    auto& b = addWalker<entities::LevelTwoEnemyB>(PLAYER_X + 1.4f);
    frames(40);
    const Shot shot = shoot("walker_b", b);
    expectShown(compare(shot, b.getPicture()), "walker B", 100);
}

TEST_F(EnemyPictures, AShotFlyerShowsItsDeath) {
    standPlayer();
    auto& flyer = addFlyer<entities::FlyingEnemy>(PLAYER_X + 1.0f, 1.55f);
    flyer.setAlive(false);
    frames(25);
    const float t = shownAt(flyer.getStateTime());
    const Shot shot = shoot("flyer_dying", flyer);
    EXPECT_EQ(flyer.getDeathAnimation().frameIndex(t, false), 3);
    // The death frames come from the main atlas.
    page =
        decode(platform::PackedAtlas::pageFile(platform::assetFile(world::LevelTwoScreen::ATLAS)));
    expectShown(compare(shot, flyer.getDeathAnimation().frameAt(t, false)), "dying flyer");
}

}  // namespace
