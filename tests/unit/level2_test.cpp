// Level 2 on the real map and assets, frame by frame at 1/60 s.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/WorldUnits.h"
#include "entities/AirEnemy.h"
#include "entities/LevelTwoEnemyBase.h"
#include "entities/LevelTwoRunner.h"
#include "entities/MovingBlock.h"
#include "entities/Projectile.h"
#include "entities/TimedHazard.h"
#include "entities/TouchObject.h"
#include "entities/TriggerZone.h"
#include "level2_support.h"
#include "platform/AssetWarmer.h"
#include "platform/DecodedImages.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/OrthoCamera.h"
#include "platform/PackedAtlas.h"
#include "platform/PictureButton.h"
#include "platform/RecordedQuads.h"
#include "platform/TableLayout.h"
#include "platform/TextureStore.h"
#include "platform/TiledMap.h"
#include "platform/TrueTypeFontMaker.h"
#include "screens/LevelResultScreen.h"
#include "screens/LevelSelectScreen.h"
#include "screens/PauseMenu.h"
#include "screens/RetryScreen.h"
#include "world/LevelObjects.h"
#include "world/LevelTwoCollisionRules.h"
#include "world/LevelTwoObjects.h"

namespace {

namespace fs = std::filesystem;
using app::GameApp;
using entities::GameState;
using entities::MapRectangle;
using entities::MovingBlock;
using entities::TimedHazard;
using entities::TriggerZone;
using entities::TriggerZoneState;
using level2::LevelTwo;
using platform::PhysicsBody;
using platform::Vec2;
using play::bottom;
using play::left;
using play::right;
using play::top;
using world::LevelTwoObjects;
using world::LevelTwoScreen;
namespace Keys = platform::Keys;

constexpr float FRAME = 1.0f / 60.0f;
// A standing player's body is this far above the ground's top.
constexpr float STANDING = 0.115f;
// Where a player held in the air meets no hazard, block or ground.
constexpr float HIGH = 1.5f;
// The vertical extent of a hazard's box.
constexpr float HAZARD_BOTTOM = 0.7168f - 0.128f;
constexpr float HAZARD_TOP = 0.7168f + 0.128f;

std::vector<MapRectangle> rects(LevelTwo& l, int layer) {
    return world::layerRectangles(*l.screen, layer);
}
LevelTwoObjects& objects(LevelTwo& l) {
    return *l.screen->getLevelTwoObjects();
}

// Wakes a body that was moved by hand, so its contacts are looked at again in the next step
// (a body at rest falls asleep, and moving it does not wake it).
void wake(PhysicsBody& body) {
    body.pushBody(Vec2(0.0f, 0.0f), body.centreOfMass(), true);
}

// Puts the body at (x, y) at rest and out of gravity's reach: it stays there.
void hold(PhysicsBody& body, float x, float y) {
    body.placeBody(x, y, 0.0f);
    body.setVelocity(0.0f, 0.0f);
    body.setGravityFactor(0.0f);
    wake(body);
}

// The highest ground top under x (ground and walls of layer 3), if any.
std::optional<float> groundTop(LevelTwo& l, float x) {
    std::optional<float> best;
    for (const MapRectangle& r : rects(l, LevelTwoObjects::GROUND_LAYER)) {
        if (left(r) <= x && x <= right(r) && (!best || top(r) > *best)) {
            best = top(r);
        }
    }
    return best;
}

// A wall: a rectangle of layer 3 that a hazard flying at its height meets.
bool meetsHazards(const MapRectangle& r) {
    return top(r) > HAZARD_BOTTOM && bottom(r) < HAZARD_TOP;
}

// The first x from 3.0 on with road (ground below a hazard's box) from `roadBefore` left of
// it to `roadAfter` right of it, and no wall from `clearBefore` left of it to `clearAfter`
// right of it.
float findX(LevelTwo& l, float roadBefore, float roadAfter, float clearBefore, float clearAfter) {
    const std::vector<MapRectangle> ground = rects(l, LevelTwoObjects::GROUND_LAYER);
    for (float x = 3.0f; x < 74.0f; x += 0.064f) {
        bool ok = true;
        for (float probe = x - roadBefore; probe <= x + roadAfter && ok; probe += 0.032f) {
            const std::optional<float> t = groundTop(l, probe);
            ok = t && *t < HAZARD_BOTTOM;
        }
        for (const MapRectangle& r : ground) {
            if (meetsHazards(r) && right(r) > x - clearBefore && left(r) < x + clearAfter) {
                ok = false;
            }
        }
        if (ok) {
            return x;
        }
    }
    ADD_FAILURE() << "no such place on the map";
    return 3.0f;
}

// Road and no wall from `before` left of x to `after` right of it.
float roadX(LevelTwo& l, float before, float after) {
    return findX(l, before, after, before, after);
}

// No wall from `before` left of x to `after` right of it (the player is held in the air).
float airX(LevelTwo& l, float before, float after) {
    return findX(l, -1.0f, -2.0f, before, after);
}

// The player stands at x on the road.
void standAt(LevelTwo& l, float x) {
    const std::optional<float> t = groundTop(l, x);
    ASSERT_TRUE(t.has_value()) << "no ground at " << x;
    l.playerBody().placeBody(x, *t + STANDING, 0.0f);
    l.playerBody().setVelocity(0.0f, 0.0f);
    wake(l.playerBody());
}

// Whether the sprite shows the region (its texture coordinates, flips included; the texture
// may be another copy of the same picture).
bool shows(const platform::SpriteBase& sprite, const platform::PictureRegion& region) {
    const auto& v = sprite.vertices();
    return v[3] == region.u() && v[13] == region.u2() && v[9] == region.v() && v[4] == region.v2();
}

TriggerZone& zone(LevelTwo& l, int index) {
    return *objects(l).getTriggerZones().get(index);
}

// Holds the player in the middle of a zone's sensor (it touches it, but does not leave).
void holdInZone(LevelTwo& l, int index) {
    const Vec2 at = zone(l, index).getAnchor();
    hold(l.playerBody(), at.x, at.y);
}

// --- Contact rules ---------------------------------------------------------------------

// Far out of the level, where an enemy made for the rules meets nothing.
const MapRectangle FAR_AWAY{100000.0f, 100000.0f, 128.0f, 128.0f};

enum class Side { Player, Pickup, Ground, Shot, AirEnemy, Hazard, Walker, Runner, Block, Zone };

// A level, the rules, and one fixture a side in a world of its own (they meet nothing there)
// whose owners are the level's entities.
struct ContactScene {
    LevelTwo level;
    world::LevelTwoCollisionRules rules;
    platform::PhysicsWorld side{Vec2(0.0f, 0.0f), true};
    entities::FlyingEnemy airEnemy{*level.screen, FAR_AWAY};
    entities::LevelTwoEnemyA walker{*level.screen, FAR_AWAY};
    TimedHazard* hazard = nullptr;
    entities::Projectile* shot = nullptr;
    b2Contact* engineContact = nullptr;

    ContactScene() {
        level.frames(2);
        level.screen->getHazards()->add(std::make_unique<TimedHazard>(*level.screen));
        hazard = level.screen->getHazards()->get(0).get();
        level.player().shoot(entities::ShotKind::FORWARD);
        shot = level.player().getProjectiles().get(0).get();
        // Any real contact serves as the one the rules are handed; they read only its two
        // fixtures.
        for (float x : {0.0f, 0.05f}) {
            platform::CircleOutline circle;
            circle.setRadius(0.1f);
            platform::makeOneShapeBody(side, platform::BodyKind::Dynamic, Vec2(x, 0.0f), circle,
                                       {1, -1, 0}, true);
        }
        side.step(FRAME, 6, 2);
        engineContact = side.engineWorld().GetContactList();
    }

    platform::PhysicsOwner* owner(Side s) {
        LevelTwoScreen& screen = *level.screen;
        switch (s) {
            case Side::Player:
                return &level.player();
            case Side::Pickup:
                return objects(level).getPickups().get(0).get();
            case Side::Ground:
                return screen.getLevelTwoObjects();
            case Side::Shot:
                return shot;
            case Side::AirEnemy:
                return &airEnemy;
            case Side::Hazard:
                return hazard;
            case Side::Walker:
                return &walker;
            case Side::Runner:
                return &screen.getRunner();
            case Side::Block:
                return nullptr;
            case Side::Zone:
                return &zone(level, 1);
        }
        return nullptr;
    }

    platform::PhysicsFixture& fixture(std::int16_t category, Side s) {
        platform::PolygonOutline box;
        box.makeBox(0.1f, 0.1f);
        PhysicsBody* body =
            platform::makeOneShapeBody(side, platform::BodyKind::Static, Vec2(5.0f, 5.0f), box,
                                       {category, 0, 0}, false, owner(s));
        return body->fixture(0);
    }

    // The two fixtures meet (or part), handed to the rules in the given order.
    void contact(platform::PhysicsFixture& a, platform::PhysicsFixture& b, bool ends) {
        platform::PhysicsContact c(*engineContact, a, b);
        if (ends) {
            rules.contactEnded(c);
        } else {
            rules.contactBegan(c);
        }
    }
};

struct ContactCase {
    const char* name;
    std::int16_t firstCategory;
    Side first;
    std::int16_t secondCategory;
    Side second;
    bool ends;
    std::function<void(ContactScene&)> before;  // may be empty
    std::function<void(ContactScene&)> expect;
};

void nothingChanged(ContactScene& s) {
    EXPECT_EQ(GameState::lives, 3);
    EXPECT_FALSE(s.level.player().isHurt());
    EXPECT_FALSE(s.level.player().isFinished());
    EXPECT_FALSE(s.level.player().isOnMovingBlock());
    EXPECT_EQ(GameApp::getCheckpointIndex(), 0);
    EXPECT_EQ(zone(s.level, 1).getState(), TriggerZoneState::WAITING);
    EXPECT_EQ(s.hazard->getBody()->fixture(0).category(), 512);
    EXPECT_FLOAT_EQ(s.hazard->getColor().a, 1.0f);
    EXPECT_TRUE(s.airEnemy.isAlive());
    EXPECT_TRUE(s.shot->isAlive());
    EXPECT_EQ(s.level.screen->getRunner().getStep(), 1);
}

void tookThePickup(ContactScene& s) {
    auto& pickup = *objects(s.level).getPickups().get(0);
    EXPECT_EQ(pickup.getFixture().category(), 32);
    EXPECT_FLOAT_EQ(pickup.getColor().a, 0.0f);
    EXPECT_EQ(GameState::score, 10);
}

void onABlock(ContactScene& s) {
    EXPECT_TRUE(s.level.player().isOnMovingBlock());
}

void offTheBlocks(ContactScene& s) {
    EXPECT_FALSE(s.level.player().isOnMovingBlock());
}

void zoneOneIsTheRespawnPoint(ContactScene& s) {
    EXPECT_EQ(GameApp::getCheckpointIndex(), 1);
    EXPECT_EQ(zone(s.level, 1).getState(), TriggerZoneState::REACHED);
}

// The player stands on one block (a contact that began before).
void onOneBlock(ContactScene& s) {
    s.level.player().setOnMovingBlock(true);
}

const ContactCase CONTACT_CASES[] = {
    {"PlayerTakesAPickup", 2, Side::Player, 1, Side::Pickup, false, {}, tookThePickup},
    {"HurtPlayerTakesAPickup", 1024, Side::Player, 1, Side::Pickup, false, {}, tookThePickup},
    {"PlayerReachesTheGoal",
     2,
     Side::Player,
     16,
     Side::Ground,
     false,
     {},
     [](ContactScene& s) { EXPECT_TRUE(s.level.player().isFinished()); }},
    {"HurtPlayerReachesTheGoal",
     1024,
     Side::Player,
     16,
     Side::Ground,
     false,
     {},
     [](ContactScene& s) { EXPECT_TRUE(s.level.player().isFinished()); }},
    {"AHazardHurtsThePlayer",
     2,
     Side::Player,
     512,
     Side::Hazard,
     false,
     {},
     [](ContactScene& s) {
         EXPECT_TRUE(s.level.player().isHurt());
         EXPECT_EQ(GameState::lives, 2);
     }},
    {"AHurtPlayerIsNotHurtAgain", 1024, Side::Player, 512, Side::Hazard, false, {}, nothingChanged},
    {"AShotKillsAnAirEnemy",
     4,
     Side::Shot,
     512,
     Side::AirEnemy,
     false,
     {},
     [](ContactScene& s) {
         EXPECT_FALSE(s.shot->isAlive());
         EXPECT_FALSE(s.airEnemy.isAlive());
     }},
    {"TheGroundTurnsAHazardOff",
     256,
     Side::Ground,
     512,
     Side::Hazard,
     false,
     {},
     [](ContactScene& s) {
         EXPECT_EQ(s.hazard->getBody()->fixture(0).category(), 32);
         EXPECT_EQ(s.hazard->getBody()->fixture(0).filter().mask, -1);
         EXPECT_FLOAT_EQ(s.hazard->getColor().a, 0.0f);
         EXPECT_TRUE(s.hazard->isAlive());
     }},
    {"TheGroundLeavesAnyOtherHitShapeAlone",
     256,
     Side::Ground,
     512,
     Side::Walker,
     false,
     {},
     nothingChanged},
    {"ThePlayerTouchesTheRunner",
     2,
     Side::Player,
     2048,
     Side::Runner,
     false,
     {},
     [](ContactScene& s) { EXPECT_EQ(s.level.screen->getRunner().getStep(), 2); }},
    {"ThePlayerStepsOntoABlock", 2, Side::Player, 4096, Side::Block, false, {}, onABlock},
    {"AHurtPlayerStepsOntoABlock", 1024, Side::Player, 4096, Side::Block, false, {}, onABlock},
    {"ThePlayerLeavesTheBlock", 2, Side::Player, 4096, Side::Block, true, onOneBlock, offTheBlocks},
    {"AHurtPlayerLeavesTheBlock", 1024, Side::Player, 4096, Side::Block, true, onOneBlock,
     offTheBlocks},
    {"LeavingOneOfTwoBlocksKeepsThePlayerOnTheOther", 2, Side::Player, 4096, Side::Block, true,
     [](ContactScene& s) {
         s.level.player().setOnMovingBlock(true);
         s.level.player().setOnMovingBlock(true);
     },
     onABlock},
    {"EnteringAZoneDoesNothing", 2, Side::Player, 8192, Side::Zone, false, {}, nothingChanged},
    {"LeavingAZoneMakesItTheRespawnPoint",
     2,
     Side::Player,
     8192,
     Side::Zone,
     true,
     {},
     zoneOneIsTheRespawnPoint},
    {"AHurtPlayerLeavingAZoneMakesItTheRespawnPoint",
     1024,
     Side::Player,
     8192,
     Side::Zone,
     true,
     {},
     zoneOneIsTheRespawnPoint},
    {"LeavingAHazardDoesNothing", 2, Side::Player, 512, Side::Hazard, true, {}, nothingChanged},
    {"ShotAndGroundMeetNothing", 4, Side::Shot, 256, Side::Ground, false, {}, nothingChanged},
};

void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelTwoContacts
    : public ::testing::TestWithParam<std::tuple<ContactCase, bool /* B first */>> {};

TEST_P(LevelTwoContacts, EachKeyRunsItsReactionInEitherFixtureOrder) {
    const auto& [c, swapped] = GetParam();
    ContactScene scene;
    GameState::score = 0;
    if (c.before) {
        c.before(scene);
    }
    platform::PhysicsFixture& a = scene.fixture(c.firstCategory, c.first);
    platform::PhysicsFixture& b = scene.fixture(c.secondCategory, c.second);
    if (swapped) {
        scene.contact(b, a, c.ends);
    } else {
        scene.contact(a, b, c.ends);
    }
    c.expect(scene);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelTwoContacts,
                         ::testing::Combine(::testing::ValuesIn(CONTACT_CASES), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<LevelTwoContacts::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_BFirst" : "_AFirst");
                         });

// --- Builder and respawn point ---------------------------------------------------------

TEST(LevelTwoBuilder, ListsFollowTheMapLayersInObjectOrder) {
    LevelTwo l;
    LevelTwoObjects& o = objects(l);
    const auto blocks = rects(l, LevelTwoObjects::BLOCK_LAYER);
    ASSERT_EQ(o.getMovingBlocks().size(), static_cast<int>(blocks.size()));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Vec2 anchor = o.getMovingBlocks().get(static_cast<int>(i))->getAnchor();
        EXPECT_FLOAT_EQ(anchor.x, blocks[i].centre().x) << i;
        EXPECT_FLOAT_EQ(anchor.y, blocks[i].centre().y) << i;
    }
    const auto pickups = rects(l, LevelTwoObjects::PICKUP_LAYER);
    const auto bonus = rects(l, LevelTwoObjects::BONUS_LAYER);
    ASSERT_EQ(o.getPickups().size(), static_cast<int>(pickups.size() + bonus.size()));
    for (int i = 0; i < o.getPickups().size(); ++i) {
        const bool isBonus =
            dynamic_cast<entities::BonusPickup*>(o.getPickups().get(i).get()) != nullptr;
        EXPECT_EQ(isBonus, i >= static_cast<int>(pickups.size())) << i;
    }
    const auto zones = rects(l, LevelTwoObjects::ZONE_LAYER);
    ASSERT_EQ(o.getTriggerZones().size(), static_cast<int>(zones.size()));
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const TriggerZone& z = *o.getTriggerZones().get(static_cast<int>(i));
        EXPECT_EQ(z.getIndex(), static_cast<int>(i));
        // The sensor covers the left two fifths of the rectangle; its centre is the anchor.
        EXPECT_FLOAT_EQ(z.getAnchor().x,
                        (zones[i].x + zones[i].width / 5.0f) / app::PIXELS_PER_UNIT)
            << i;
        EXPECT_FLOAT_EQ(z.getAnchor().y, zones[i].centre().y) << i;
    }
    EXPECT_LE(o.getFlyers().size(), static_cast<int>(rects(l, 10).size()));
    EXPECT_LE(o.getWalkers().size(), static_cast<int>(rects(l, 11).size()));
}

TEST(LevelTwoBuilder, EveryBlockAndEveryZoneShareOneTextureOfTheirFile) {
    LevelTwo l;
    const platform::TextureImage& blockTexture =
        *l.screen->levelPicture(MovingBlock::PICTURE).texture();
    for (auto& block : objects(l).getMovingBlocks()) {
        EXPECT_EQ(block->getTexture(), &blockTexture);
    }
    const platform::TextureImage& zoneTexture =
        *l.screen->levelPicture(TriggerZone::PICTURE).texture();
    for (auto& z : objects(l).getTriggerZones()) {
        EXPECT_EQ(z->getTexture(), &zoneTexture);
    }
    EXPECT_NE(&blockTexture, &zoneTexture);
}

struct RespawnCase {
    const char* name;
    int index;     // the respawn index; -1: the number of zones, -2: that and three more
    int expected;  // the zone the player starts at
};

void PrintTo(const RespawnCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelTwoRespawnPick : public ::testing::TestWithParam<RespawnCase> {};

TEST_P(LevelTwoRespawnPick, ThePlayerStartsLeftOfTheZoneTheIndexNames) {
    LevelTwo l;
    const int zones = objects(l).getTriggerZones().size();
    ASSERT_GE(zones, 2);
    const int index = GetParam().index == -1   ? zones
                      : GetParam().index == -2 ? zones + 3
                                               : GetParam().index;
    GameApp::setCheckpointIndex(index);
    l.start();
    const Vec2 anchor = zone(l, GetParam().expected).getAnchor();
    EXPECT_EQ(l.screen->respawnPoint(), anchor);
    EXPECT_FLOAT_EQ(l.player().getStartPoint().x, anchor.x - 0.768f);
    EXPECT_FLOAT_EQ(l.player().getStartPoint().y, anchor.y);
}

INSTANTIATE_TEST_SUITE_P(Indexes, LevelTwoRespawnPick,
                         ::testing::Values(RespawnCase{"Fresh", 0, 0}, RespawnCase{"Second", 1, 1},
                                           RespawnCase{"OnePastTheLast", -1, 0},
                                           RespawnCase{"FarPastTheLast", -2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds level 2 on a fixture map in a copy of the asset folder.
class LevelTwoFixtureMap : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("crumbleway-level2-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::copy(platform::assetRoot(), root,
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
    void TearDown() override { platform::setAssetRoot({}); }

    // Level 2's map becomes the fixture; later screens read the copied folder.
    static void useMap(const char* fixture) {
        fs::copy_file(fs::path(CRUMBLEWAY_TEST_DATA) / "maps" / fixture, root / "maps/level2.tmx",
                      fs::copy_options::overwrite_existing);
        platform::setAssetRoot(root);
    }

    static inline fs::path root;
};

TEST_F(LevelTwoFixtureMap, EllipsesPolygonsAndPointsArePassedOver) {
    useMap("level2-shapes.tmx");
    LevelTwo l;
    LevelTwoObjects& o = objects(l);
    EXPECT_EQ(o.getMovingBlocks().size(), 3);
    ASSERT_EQ(o.getPickups().size(), 3);
    EXPECT_NE(dynamic_cast<entities::BonusPickup*>(o.getPickups().get(2).get()), nullptr);
    ASSERT_EQ(o.getTriggerZones().size(), 3);
    // The indexes count rectangles only: the third zone is the fifth object of its layer.
    EXPECT_EQ(zone(l, 2).getIndex(), 2);
    EXPECT_FLOAT_EQ(zone(l, 2).getAnchor().x, (3840.0f + 256.0f / 5.0f) / app::PIXELS_PER_UNIT);
    EXPECT_FLOAT_EQ(zone(l, 1).getAnchor().x, (2560.0f + 128.0f / 5.0f) / app::PIXELS_PER_UNIT);
    // One rectangle each on the enemy layers, beside an ellipse among the airborne ones.
    EXPECT_LE(o.getFlyers().size(), 1);
    EXPECT_LE(o.getWalkers().size(), 1);
    // Two ground rectangles, the goal line, three blocks, three pickups, three zones, the
    // player, the runner and the enemies.
    EXPECT_EQ(l.screen->getWorld()->bodyCount(),
              2 + 1 + 3 + 3 + 3 + 1 + 1 + o.getFlyers().size() + o.getWalkers().size());
}

struct BadMapCase {
    const char* name;
    const char* fixture;
    const char* says;
};

void PrintTo(const BadMapCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelTwoBadMap : public LevelTwoFixtureMap,
                       public ::testing::WithParamInterface<BadMapCase> {};

TEST_P(LevelTwoBadMap, EndsWithAnErrorNamingTheMap) {
    useMap(GetParam().fixture);
    GameApp::staticInit();
    platform::HeadlessApp app;
    GameApp& game = app.start(std::make_unique<GameApp>(world::gameScreens()));
    try {
        LevelTwoScreen screen(game);
        FAIL() << "built a level 2 on " << GetParam().fixture;
    } catch (const platform::PlatformError& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.rfind("maps/level2.tmx: ", 0), 0u) << what;
        EXPECT_NE(what.find(GetParam().says), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, LevelTwoBadMap,
    ::testing::Values(BadMapCase{"ThirteenLayers", "level2-thirteen-layers.tmx", "layers 0 to 13"},
                      BadMapCase{"NoMovingBlock", "level2-no-blocks.tmx", "no moving block"},
                      BadMapCase{"NoTriggerZone", "level2-no-zones.tmx", "no trigger zone"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the menus decode ahead is every picture level 2 opens, and every font it makes.
TEST(LevelTwoWarmUp, ListsEveryPictureAndFontTheLevelOpens) {
    LevelTwo l(true);
    platform::forgetDecodedImages();
    platform::forgetRenderedFonts();
    const std::vector<std::string> files = world::gameScreens().warmUpPictures();
    const std::vector<platform::FontAhead> fonts = world::gameScreens().warmUpFonts();
    for (const std::string& file : LevelTwoScreen::pictureFiles()) {
        EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file;
    }
    {
        platform::AssetWarmer warmer(files, fonts);
        warmer.finish();
        EXPECT_EQ(warmer.decoded(), files.size());
    }
    const std::size_t kept = platform::decodedImagesKept();
    const std::size_t renders = platform::fontRenders();
    l.start();
    l.frame();
    EXPECT_EQ(platform::decodedImagesKept(), kept) << "building level 2 decoded a picture";
    EXPECT_EQ(platform::fontRenders(), renders) << "building level 2 rendered a font";
    platform::forgetRenderedFonts();
}

// --- Moving blocks ---------------------------------------------------------------------

// A level whose map has a bobbing block that is not the last one (the seed decides).
struct BobbingLevel {
    std::unique_ptr<LevelTwo> level;
    MovingBlock* block = nullptr;

    BobbingLevel() {
        for (unsigned seed = 1; seed < 60 && block == nullptr; ++seed) {
            level.reset();
            level = std::make_unique<LevelTwo>(false, seed);
            auto& blocks = objects(*level).getMovingBlocks();
            for (int i = 0; i + 1 < blocks.size() && block == nullptr; ++i) {
                if (blocks.get(i)->isBobbing()) {
                    block = blocks.get(i).get();
                }
            }
        }
    }
};

TEST(LevelTwoBlocks, ABobbingBlockTurnsAtItsLimitsAndStandsFrozenFarAhead) {
    BobbingLevel b;
    ASSERT_NE(b.block, nullptr) << "no seed gave a bobbing block";
    LevelTwo& l = *b.level;
    MovingBlock& block = *b.block;
    const Vec2 home = block.getAnchor();
    hold(l.playerBody(), home.x - 1.0f, HIGH);
    // Down first, at 0.2 a second, to 0.32 below home; then up to 0.04 above.
    l.frame();
    EXPECT_FLOAT_EQ(block.getBody()->velocity().y, -0.2f);
    float lowest = home.y;
    ASSERT_TRUE(l.runUntil(
        [&] {
            lowest = std::min(lowest, block.getBody()->position().y);
            return block.isMovingUp();
        },
        130));
    EXPECT_NEAR(lowest, home.y - 0.32f, 0.004f);
    EXPECT_LE(lowest, home.y - 0.32f);
    float highest = lowest;
    ASSERT_TRUE(l.runUntil(
        [&] {
            highest = std::max(highest, block.getBody()->position().y);
            return block.isMovingDown();
        },
        130));
    EXPECT_NEAR(highest, home.y + 0.04f, 0.004f);
    EXPECT_GE(highest, home.y + 0.04f);
    // The sprite stands on the body.
    EXPECT_FLOAT_EQ(block.getX(), block.getBody()->position().x - 0.18f);
    EXPECT_FLOAT_EQ(block.getWidth(), 0.36f);
    EXPECT_FLOAT_EQ(block.getHeight(), 0.256f);

    // 2.048 or more to the right of the player: frozen where it is, in either direction.
    l.frames(10);
    hold(l.playerBody(), block.getBody()->position().x - 2.048f, HIGH);
    l.frame();
    EXPECT_FALSE(block.getBody()->isSimulated());
    const float frozenAt = block.getBody()->position().y;
    l.frames(30);
    EXPECT_FLOAT_EQ(block.getBody()->position().y, frozenAt);
    EXPECT_TRUE(block.isMovingDown());
    hold(l.playerBody(), block.getBody()->position().x - 2.04f, HIGH);
    l.frames(30);
    EXPECT_TRUE(block.getBody()->isSimulated());
    EXPECT_NEAR(block.getBody()->position().y, frozenAt - 0.1f, 0.01f);
}

TEST(LevelTwoBlocks, AStillBlockStaysInTheSimulationHoweverFarAway) {
    LevelTwo l;
    hold(l.playerBody(), 1.0f, HIGH);
    l.frames(5);
    int still = 0;
    for (auto& block : objects(l).getMovingBlocks()) {
        if (!block->isBobbing()) {
            ++still;
            EXPECT_TRUE(block->getBody()->isSimulated());
            EXPECT_EQ(block->getBody()->position(), block->getAnchor());
        }
    }
    EXPECT_GT(still, 0);
}

TEST(LevelTwoBlocks, StartSendsAFrozenBlockGlidingRight) {
    BobbingLevel b;
    ASSERT_NE(b.block, nullptr);
    LevelTwo& l = *b.level;
    MovingBlock& block = *b.block;
    hold(l.playerBody(), block.getAnchor().x - 5.0f, HIGH);
    l.frame();
    ASSERT_FALSE(block.getBody()->isSimulated());
    block.start();
    const float x = block.getBody()->position().x;
    l.frames(60);
    EXPECT_TRUE(block.getBody()->isSimulated());
    EXPECT_NEAR(block.getBody()->position().x, x + 0.3f, 0.01f);
    EXPECT_FLOAT_EQ(block.getBody()->velocity().y, 0.0f);
    EXPECT_FALSE(block.isBobbing());
}

// --- Trigger zones ---------------------------------------------------------------------

int shownFrame(const TriggerZone& z) {
    const auto& frames = z.getReachAnimation().frames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (shows(z, frames[i])) {
            return static_cast<int>(i);
        }
    }
    return shows(z, z.getIdleRegion()) ? -1 : -2;
}

TEST(LevelTwoZones, LeavingAZoneSetsTheRespawnIndexAndPlaysTheFlagOnce) {
    LevelTwo l;
    TriggerZone& z = zone(l, 1);
    l.frames(2);
    EXPECT_EQ(shownFrame(z), -1) << "the idle flag";
    EXPECT_FLOAT_EQ(z.getX(), z.getBody()->position().x - 0.128f);
    EXPECT_FLOAT_EQ(z.getY(), z.getBody()->position().y - 0.2f + 0.07f);
    holdInZone(l, 1);
    l.frames(30);
    EXPECT_EQ(z.getState(), TriggerZoneState::WAITING) << "touching it does nothing";
    EXPECT_EQ(GameApp::getCheckpointIndex(), 0);
    l.frames(90);  // more than the 0.9 s of the flag's animation spent waiting
    hold(l.playerBody(), z.getAnchor().x + 1.0f, HIGH);
    l.frame();
    ASSERT_EQ(z.getState(), TriggerZoneState::REACHED);
    EXPECT_EQ(GameApp::getCheckpointIndex(), 1);
    // The update after the trigger shows the frame of the time spent waiting (the last);
    // then the animation runs from its first frame, three frames of the game each, and
    // holds its last.
    EXPECT_EQ(shownFrame(z), 17);
    std::vector<int> shown;
    for (int i = 0; i < 70; ++i) {
        l.frame();
        shown.push_back(shownFrame(z));
    }
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[2], 0);
    EXPECT_EQ(shown[6], 2);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    for (int frame = 0; frame < 18; ++frame) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), frame), shown.end()) << frame;
    }
    EXPECT_EQ(shown[56], 17);
    EXPECT_EQ(shown.back(), 17);
}

TEST(LevelTwoZones, TheLastZoneLeftWins) {
    LevelTwo l;
    ASSERT_GE(objects(l).getTriggerZones().size(), 3);
    for (int index : {2, 1}) {
        holdInZone(l, index);
        l.frames(3);
        hold(l.playerBody(), zone(l, index).getAnchor().x, HIGH + 0.5f);
        l.frames(3);
        EXPECT_EQ(GameApp::getCheckpointIndex(), index);
    }
}

// --- The runner ------------------------------------------------------------------------

TEST(LevelTwoRunner, TouchesChangeItsPictureAndFromTheThirdOnItSlides) {
    LevelTwo l;
    l.frames(30);
    entities::LevelTwoRunner& runner = l.screen->getRunner();
    platform::PackedAtlas atlas(platform::assetFile(entities::LevelTwoRunner::ATLAS),
                                platform::textureStore());
    auto mirrored = [&](const char* name) {
        platform::PictureRegion r = atlas.regionByName(name);
        r.flip(true, false);
        return r;
    };
    auto groundContactFriction = [&] {
        b2ContactEdge* edge = runner.getBody()->engineBody().GetContactList();
        for (; edge != nullptr; edge = edge->next) {
            if (edge->contact->IsTouching()) {
                return edge->contact->GetFriction();
            }
        }
        return -1.0f;
    };
    EXPECT_NEAR(runner.getBody()->position().x, 0.4f, 0.01f);
    EXPECT_TRUE(shows(runner, mirrored("runner_1")));
    ASSERT_GT(groundContactFriction(), 0.0f) << "the runner rests on the ground";
    struct Touch {
        const char* region;
        bool mirror;
        float friction;
    };
    const Touch touches[] = {{"runner_2", true, 1.0f},
                             {"runner_3", true, 1.0f},
                             {"runner_4", false, 0.1f},
                             {"runner_4", false, 0.1f}};
    int step = 1;
    for (const Touch& t : touches) {
        runner.advanceStep();
        ++step;
        EXPECT_EQ(runner.getStep(), step);
        l.frame();
        const platform::PictureRegion expected =
            t.mirror ? mirrored(t.region) : atlas.regionByName(t.region);
        EXPECT_TRUE(shows(runner, expected)) << "touch " << step - 1;
        EXPECT_FLOAT_EQ(runner.getBody()->fixture(0).friction(), t.friction) << step - 1;
        // The contact with the ground it already rests on takes the new friction too.
        EXPECT_FLOAT_EQ(groundContactFriction(), std::sqrt(t.friction * 0.2f)) << step - 1;
    }
}

TEST(LevelTwoRunner, AfterTheThirdTouchHoldingDPushesItOnAhead) {
    LevelTwo l;
    const float x0 = roadX(l, 0.5f, 2.0f);
    entities::LevelTwoRunner& runner = l.screen->getRunner();
    PhysicsBody& body = *runner.getBody();
    const float roadTop = *groundTop(l, x0);
    for (int touch = 1; touch <= 3; ++touch) {
        body.placeBody(x0, roadTop + 0.06f, 0.0f);
        body.setVelocity(0.0f, 0.0f);
        wake(body);
        standAt(l, x0 - 0.3f);
        l.app.pressKey(Keys::D);
        ASSERT_TRUE(l.runUntil([&] { return runner.getStep() == touch + 1; }, 60)) << touch;
        l.app.releaseKey(Keys::D);
        l.frames(30);
    }
    body.placeBody(x0, roadTop + 0.06f, 0.0f);
    body.setVelocity(0.0f, 0.0f);
    wake(body);
    standAt(l, x0 - 0.3f);
    l.frames(5);
    l.app.pressKey(Keys::D);
    l.frames(60);
    // Against the friction it had on the road it could not be pushed at all.
    EXPECT_GT(body.position().x, x0 + 0.3f) << "the runner did not move on";
    EXPECT_GT(body.position().x, l.playerX()) << "the runner stays ahead";
}

TEST(LevelTwoRunner, ItsFallOpensTheRetryScreensSecondPictureAndEndsTheLevelAtOnce) {
    LevelTwo l;
    l.frames(3);
    PhysicsBody& runner = *l.screen->getRunner().getBody();
    runner.placeBody(0.4f, -0.99f, 0.0f);
    runner.setVelocity(0.0f, -3.0f);
    // The fall is seen in the frame's logic after the physics step; the walks of flyers,
    // blocks, zones, walkers and hazards that would follow touch nothing of the released
    // level (under the sanitizers, a use after the release fails here).
    l.screen->getHazards()->add(std::make_unique<TimedHazard>(*l.screen));
    l.frame();
    auto* retry = l.current<screens::RetryScreen>();
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->getLevel(), 2);
    EXPECT_STREQ(retry->getPictureFile(), screens::RetryScreen::RETRY_PICTURE_SECOND);
    l.frames(2);
    l.app.tapKey(Keys::SPACE);
    l.frames(2);
    auto* again = l.current<LevelTwoScreen>();
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->getRunner().getBody()->position().x, 0.4f, 0.001f);
}

// --- Timed hazards ---------------------------------------------------------------------

TEST(LevelTwoHazards, OneComesEveryFiveSecondsOfPlayAheadOfThePlayerAndNoneWhilePaused) {
    LevelTwo l;
    const float x0 = airX(l, 1.0f, 3.0f);
    hold(l.playerBody(), x0, HIGH);
    auto& hazards = *l.screen->getHazards();
    int frames = 0;
    ASSERT_TRUE(l.runUntil(
        [&] {
            ++frames;
            return hazards.size() == 1;
        },
        400));
    EXPECT_NEAR((frames - 1) * FRAME, 5.0f, 1.5f * FRAME);
    const TimedHazard& first = *hazards.get(0);
    EXPECT_FLOAT_EQ(first.getBody()->position().x, x0 + 2.56f);
    EXPECT_FLOAT_EQ(first.getBody()->position().y, 0.7168f);
    EXPECT_FLOAT_EQ(first.getWidth(), 0.366f);
    EXPECT_FLOAT_EQ(first.getHeight(), 0.3f);
    // Placed before its first draw, centred on its body.
    EXPECT_FLOAT_EQ(first.getX(), x0 + 2.56f - 0.183f);
    l.frames(60);
    EXPECT_NEAR(first.getBody()->position().x, x0 + 2.56f - 0.9f, 0.03f);
    EXPECT_FLOAT_EQ(first.getBody()->position().y, 0.7168f);
    // Ten seconds of pause spawn nothing and hold the timer.
    l.app.tapKey(Keys::ESCAPE);
    l.frame();
    ASSERT_TRUE(l.screen->isPaused());
    const float timer = l.screen->getLevelTimer();
    l.frames(600);
    EXPECT_EQ(hazards.size(), 1);
    EXPECT_FLOAT_EQ(l.screen->getLevelTimer(), timer);
    l.app.tapKey(Keys::ESCAPE);
    l.frame();
    ASSERT_FALSE(l.screen->isPaused());
    ASSERT_TRUE(l.runUntil([&] { return hazards.size() == 2; }, 300));
    EXPECT_FLOAT_EQ(hazards.get(1)->getBody()->position().x, x0 + 2.56f);
}

TEST(LevelTwoHazards, OneLeavesOnce3Point84BehindThePlayerAndTheNextIsStillUpdated) {
    LevelTwo l;
    const float x0 = airX(l, 1.0f, 3.0f);
    hold(l.playerBody(), x0, HIGH);
    auto& hazards = *l.screen->getHazards();
    ASSERT_TRUE(l.runUntil([&] { return hazards.size() == 2; }, 700));
    TimedHazard* first = hazards.get(0).get();
    TimedHazard* second = hazards.get(1).get();
    float lastSeen = 0.0f;
    ASSERT_TRUE(l.runUntil(
        [&] {
            if (!hazards.contains(first)) {
                return true;
            }
            lastSeen = first->getBody()->position().x;
            return false;
        },
        300));
    EXPECT_GT(x0 - lastSeen, 3.84f - 0.9f * FRAME * 1.5f);
    EXPECT_LT(x0 - lastSeen, 3.84f);
    // The one behind it took its place in the list and was still updated in that frame.
    ASSERT_EQ(hazards.size(), 1);
    EXPECT_EQ(hazards.get(0).get(), second);
    EXPECT_FLOAT_EQ(second->getX(), second->getBody()->position().x - 0.183f);
}

TEST(LevelTwoHazards, AWallTurnsOneOffAndItFliesOnUnseenUntilItLeaves) {
    LevelTwo l;
    // The wall nearest the start.
    std::vector<MapRectangle> walls;
    for (const MapRectangle& r : rects(l, LevelTwoObjects::GROUND_LAYER)) {
        if (meetsHazards(r)) {
            walls.push_back(r);
        }
    }
    ASSERT_FALSE(walls.empty()) << "no wall on the map";
    const MapRectangle wall = *std::min_element(
        walls.begin(), walls.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    hold(l.playerBody(), right(wall) + 1.0f, HIGH);
    auto& hazards = *l.screen->getHazards();
    ASSERT_TRUE(l.runUntil([&] { return hazards.size() == 1; }, 400));
    TimedHazard* hazard = hazards.get(0).get();
    ASSERT_TRUE(l.runUntil([&] { return hazard->getBody()->fixture(0).category() == 32; }, 60 * 5));
    // Turned off where its box meets a wall's right side.
    const float hazardLeft = hazard->getBody()->position().x - 0.08f;
    EXPECT_TRUE(std::any_of(walls.begin(), walls.end(), [&](const MapRectangle& w) {
        return std::fabs(hazardLeft - right(w)) < 0.02f;
    })) << hazardLeft;
    EXPECT_FLOAT_EQ(hazard->getColor().a, 0.0f);
    l.frames(30);
    EXPECT_TRUE(hazards.contains(hazard));
    EXPECT_FLOAT_EQ(hazard->getBody()->velocity().x, -0.9f);
    ASSERT_TRUE(l.runUntil([&] { return !hazards.contains(hazard); }, 60 * 6));
    EXPECT_EQ(GameState::lives, 3);
}

TEST(LevelTwoHazards, OnePassHurtsTheStandingPlayerOnce) {
    LevelTwo l;
    // The road under the player, and no wall between it and where the hazard comes from.
    const float x0 = findX(l, 0.3f, 0.3f, 0.5f, 2.8f);
    standAt(l, x0);
    auto& hazards = *l.screen->getHazards();
    ASSERT_TRUE(l.runUntil([&] { return hazards.size() == 1; }, 400));
    TimedHazard* hazard = hazards.get(0).get();
    ASSERT_TRUE(l.runUntil([&] { return l.player().isHurt(); }, 60 * 4));
    EXPECT_EQ(GameState::lives, 2);
    EXPECT_NEAR(hazard->getBody()->position().x, l.playerX() + 0.16f, 0.05f);
    ASSERT_TRUE(l.runUntil([&] { return hazard->getBody()->position().x < l.playerX() - 0.5f; }));
    l.frames(90);
    EXPECT_EQ(GameState::lives, 2);
    EXPECT_TRUE(l.levelIsCurrent());
}

// --- Keys ------------------------------------------------------------------------------

TEST(LevelTwoKeys, FAndETogetherFireAStraightAndADiagonalShot) {
    LevelTwo l;
    l.frames(30);
    l.app.tapKey(Keys::F);
    l.app.tapKey(Keys::E);
    l.frame();
    auto& shots = l.player().getProjectiles();
    ASSERT_EQ(shots.size(), 2);
    EXPECT_EQ(shots.get(0)->getKind(), entities::ShotKind::FORWARD);
    EXPECT_EQ(shots.get(1)->getKind(), entities::ShotKind::DIAGONAL);
    l.frames(2);
    EXPECT_GT(shots.get(1)->getBody().velocity().y, 2.9f);
}

TEST(LevelTwoKeys, DAndAWalkBothWaysUpToTheWalkingSpeed) {
    LevelTwo l;
    // About 1.1 to the right and back to 0.3 right of where it started.
    const float x0 = roadX(l, 0.3f, 1.5f);
    standAt(l, x0);
    l.app.pressKey(Keys::D);
    l.frames(45);
    EXPECT_NEAR(l.playerBody().velocity().x, 2.0f, 0.1f);
    EXPECT_FALSE(l.player().isCollapseActive());
    l.app.releaseKey(Keys::D);
    l.app.pressKey(Keys::A);
    l.frames(65);
    EXPECT_NEAR(l.playerBody().velocity().x, -2.0f, 0.1f);
    EXPECT_FALSE(l.player().isFacingRight());
}

// --- The finish ------------------------------------------------------------------------

// Holds the player in the top of the goal line (clear of the block under it) until it has
// finished.
void reachTheGoal(LevelTwo& l) {
    const MapRectangle goal = rects(l, LevelTwoObjects::GOAL_LAYER).at(0);
    hold(l.playerBody(), goal.centre().x, top(goal) - 0.05f);
    ASSERT_TRUE(l.runUntil([&] { return l.player().isFinished(); }, 10));
}

TEST(LevelTwoFinish, KeysStopTheLastBlockGlidesAndTheResultOpensTwoFramesAfterThreeSeconds) {
    LevelTwo l;
    l.frames(5);
    reachTheGoal(l);
    l.frame();
    ASSERT_TRUE(l.screen->isFinishSeen());
    auto& blocks = objects(l).getMovingBlocks();
    MovingBlock& last = *blocks.get(blocks.size() - 1);
    EXPECT_FALSE(last.isBobbing());
    EXPECT_FLOAT_EQ(last.getBody()->velocity().x, 0.3f);
    const float lastX = last.getBody()->position().x;
    for (int i = 0; i + 1 < blocks.size(); ++i) {
        EXPECT_FLOAT_EQ(blocks.get(i)->getBody()->velocity().x, 0.0f) << i;
    }
    // Dead keys: no push, no jump, no shot (the player is held in the air, where nothing
    // else would stop it).
    const Vec2 at = l.playerBody().position();
    l.app.pressKey(Keys::D);
    l.app.tapKey(Keys::SPACE);
    l.app.tapKey(Keys::F);
    l.frames(30);
    EXPECT_NEAR(l.playerBody().position().x, at.x, 0.01f);
    EXPECT_NEAR(l.playerBody().position().y, at.y, 0.01f);
    EXPECT_TRUE(l.player().getProjectiles().isEmpty());
    EXPECT_NEAR(last.getBody()->position().x, lastX + 0.3f * 30.0f * FRAME, 0.001f);

    // Two frames after the one that took the timer to 3 s the result screen is current.
    ASSERT_TRUE(l.runUntil([&] { return l.screen->getLevelTimer() >= 3.0f; }, 200));
    EXPECT_TRUE(l.levelIsCurrent());
    EXPECT_EQ(l.screen->getHazards()->size(), 0) << "no hazard after the finish";
    l.frame();
    EXPECT_TRUE(l.levelIsCurrent());
    EXPECT_TRUE(l.screen->isEndDelayElapsed());
    GameState::score = 1234;
    GameApp::setCheckpointIndex(2);
    l.frame();
    ASSERT_NE(l.current<screens::LevelResultScreen>(), nullptr);
    EXPECT_EQ(GameState::lastScore, 1234);
    EXPECT_EQ(GameApp::getCheckpointIndex(), 0);
}

TEST(LevelTwoFinish, PausingHoldsTheEndDelay) {
    LevelTwo l;
    l.frames(5);
    reachTheGoal(l);
    l.frames(60);
    l.app.tapKey(Keys::ESCAPE);
    l.frame();
    const float timer = l.screen->getLevelTimer();
    l.frames(300);
    EXPECT_TRUE(l.levelIsCurrent());
    EXPECT_FLOAT_EQ(l.screen->getLevelTimer(), timer);
}

// Releasing the level ends the contacts of every body, the player's with a zone it stands
// in too: no release rewrites the respawn index.
struct ReleaseCase {
    const char* name;
    std::function<void(LevelTwo&)> leave;
    int expectedIndex;
};

void finishInsideZoneTwo(LevelTwo& l) {
    reachTheGoal(l);
    holdInZone(l, 2);
    ASSERT_TRUE(l.runUntil([&] { return !l.levelIsCurrent(); }, 60 * 4));
    EXPECT_NE(l.current<screens::LevelResultScreen>(), nullptr);
}

void levelSelectFromThePauseMenu(LevelTwo& l) {
    l.app.tapKey(Keys::ESCAPE);
    l.frame();
    l.clickPauseButton(2);
    l.frame();
    EXPECT_NE(l.current<screens::LevelSelectScreen>(), nullptr);
}

void fatalHurt(LevelTwo& l) {
    GameState::lives = 1;
    l.player().hurt();
    l.frame();
    EXPECT_NE(l.current<screens::RetryScreen>(), nullptr);
}

void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelTwoRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(LevelTwoRelease, LeavesTheRespawnIndexAsItWas) {
    LevelTwo l;
    ASSERT_GE(objects(l).getTriggerZones().size(), 3);
    l.frames(3);
    GameApp::setCheckpointIndex(1);
    holdInZone(l, 2);
    l.frames(3);
    ASSERT_EQ(GameApp::getCheckpointIndex(), 1);
    GetParam().leave(l);
    l.frames(2);
    EXPECT_EQ(GameApp::getCheckpointIndex(), GetParam().expectedIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LevelTwoRelease,
    ::testing::Values(ReleaseCase{"FinishedStandingInAZone", finishInsideZoneTwo, 0},
                      ReleaseCase{"LevelSelectFromThePauseMenu", levelSelectFromThePauseMenu, 0},
                      ReleaseCase{"AFatalHurtInAZone", fatalHurt, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Starting again --------------------------------------------------------------------

TEST(LevelTwoRespawn, RetryAndRestartStartAtTheLastZoneLeft) {
    LevelTwo l;
    ASSERT_GE(objects(l).getTriggerZones().size(), 2);
    const Vec2 anchor = zone(l, 1).getAnchor();
    l.frames(2);
    holdInZone(l, 1);
    l.frames(3);
    hold(l.playerBody(), anchor.x + 0.6f, HIGH);
    l.frames(3);
    ASSERT_EQ(GameApp::getCheckpointIndex(), 1);
    // A fall: the retry screen, and SPACE starts again left of zone 1.
    hold(l.playerBody(), anchor.x + 0.6f, 0.55f);
    l.frames(2);
    ASSERT_NE(l.current<screens::RetryScreen>(), nullptr);
    l.app.tapKey(Keys::SPACE);
    l.frames(2);
    auto* retried = l.current<LevelTwoScreen>();
    ASSERT_NE(retried, nullptr);
    EXPECT_FLOAT_EQ(retried->getPlayer()->getBody().position().x, anchor.x - 0.768f);
    // The pause menu's restart does the same.
    l.screen = retried;
    l.app.tapKey(Keys::ESCAPE);
    l.frame();
    l.clickPauseButton(1);
    l.frame();
    auto* restarted = l.current<LevelTwoScreen>();
    ASSERT_NE(restarted, nullptr);
    ASSERT_NE(restarted, retried);
    EXPECT_FLOAT_EQ(restarted->getPlayer()->getStartPoint().x, anchor.x - 0.768f);
    EXPECT_EQ(GameApp::getCheckpointIndex(), 1);
}

// The first frame of a level is drawn before any update: the camera, the player, the
// runner, the blocks and the zones already stand where they are.
TEST(LevelTwoStart, TheFirstFrameShowsEverythingInPlace) {
    LevelTwo l;
    GameApp::setCheckpointIndex(objects(l).getTriggerZones().size() - 1);
    l.start();
    const Vec2 start = l.player().getStartPoint();
    const float followed = start.x >= 1.6f && start.x <= 75.2f ? start.x : 1.6f;
    EXPECT_FLOAT_EQ(l.screen->getCamera().position.x, followed);
    entities::LevelTwoRunner& runner = l.screen->getRunner();
    EXPECT_FLOAT_EQ(runner.getX(), 0.4f - 0.15f);
    EXPECT_FLOAT_EQ(runner.getY(), 0.82f + 0.06f - 0.133f);
    for (auto& block : objects(l).getMovingBlocks()) {
        EXPECT_FLOAT_EQ(block->getY(), block->getAnchor().y + 0.02f);
    }
    for (auto& z : objects(l).getTriggerZones()) {
        EXPECT_FLOAT_EQ(z->getX(), z->getAnchor().x - 0.128f);
    }
}

// The backdrop first, then the sprites (the player and the checkpoints among them), then the
// map's tiles over them.
TEST(LevelTwoDraw, BackdropThenSpritesThenTheTilesOverThem) {
    LevelTwo l;
    l.frames(2);
    l.frame();  // the device keeps the draws of the last frame
    const std::vector<platform::RecordedQuad> quads = platform::recordedQuads(l.app.device());
    ASSERT_FALSE(quads.empty());
    const auto& first = quads.front().corners;
    EXPECT_FLOAT_EQ(first[0].x, 0.0f);
    EXPECT_FLOAT_EQ(first[2].x, 256.0f);
    EXPECT_FLOAT_EQ(first[2].y, 1.8f);
    const platform::TextureId atlasPage = l.screen->getAtlas()->page().id();
    const platform::TextureId zonePicture =
        l.screen->levelPicture(TriggerZone::PICTURE).texture()->id();
    const platform::TiledMap& map = *l.screen->getMap();
    // A road tile's picture, as the map draws it (on a page it may share with sprites).
    const platform::PictureRegion& roadTile =
        map.layer(0).asTileLayer()->getCell(1, 0)->tile()->region();
    const auto isRoadTile = [&](const platform::RecordedQuad& q) {
        return q.texture == roadTile.texture()->id() && q.corners[1].u == roadTile.u() &&
               q.corners[1].v == roadTile.v() && q.corners[3].u == roadTile.u2() &&
               q.corners[3].v == roadTile.v2();
    };
    int player = -1;
    int lastZone = -1;
    int firstRoad = -1;
    for (int i = 0; i < static_cast<int>(quads.size()); ++i) {
        const platform::TextureId t = quads[static_cast<std::size_t>(i)].texture;
        if (t == atlasPage && player < 0) {
            player = i;
        }
        if (t == zonePicture) {
            lastZone = i;
        }
        if (isRoadTile(quads[static_cast<std::size_t>(i)]) && firstRoad < 0) {
            firstRoad = i;
        }
    }
    EXPECT_EQ(player, 1);
    EXPECT_GT(lastZone, player);
    EXPECT_GT(firstRoad, lastZone) << "a tile is drawn under a sprite";
}

// The backdrop, stretched far over the view, is the one texture sampled smooth; the sprites,
// tiles and glyphs keep their sharp pixels.
TEST(LevelTwoDraw, OnlyTheBackdropIsSampledSmooth) {
    LevelTwo l;
    l.frames(2);
    l.frame();
    const std::vector<platform::RecordedQuad> quads = platform::recordedQuads(l.app.device());
    ASSERT_FALSE(quads.empty());
    const platform::TextureId backdrop = quads.front().texture;
    int smooth = 0;
    for (const auto& [id, texture] : l.app.device().liveTextures()) {
        const bool isSmooth = texture.filter == platform::TextureFilter::Smooth;
        EXPECT_EQ(isSmooth, id == backdrop)
            << id << " of " << texture.width << " x " << texture.height;
        smooth += isSmooth ? 1 : 0;
    }
    EXPECT_EQ(smooth, 1);
}

// --- Tutorial --------------------------------------------------------------------------

TEST(LevelTwoTutorial, PausesInTheFirstFrameThatFindsATenthCountedEvenExactly) {
    // Two frames of 0.05 s bring the timer to exactly 0.1.
    LevelTwo l(true);
    l.app.frame(0.05f);
    l.app.frame(0.05f);
    EXPECT_FALSE(l.screen->isPaused());
    l.app.frame(0.05f);
    EXPECT_TRUE(l.screen->isPaused());
    EXPECT_TRUE(l.screen->isTutorialActive());
}

TEST(LevelTwoTutorial, FourteenKeysEndItAndARestartShowsItNoMore) {
    LevelTwo l(true);
    ASSERT_TRUE(l.runUntil([&] { return l.screen->isPaused(); }, 30));
    const float x = l.playerX();
    for (int i = 0; i < 13; ++i) {
        l.app.tapKey(Keys::A);
        l.frames(2);
        ASSERT_TRUE(l.screen->isPaused()) << i;
    }
    EXPECT_FLOAT_EQ(l.playerX(), x);
    l.app.tapKey(Keys::A);
    l.frames(2);
    EXPECT_FALSE(l.screen->isPaused());
    EXPECT_FALSE(l.game->isTutorialTwoPending());
    EXPECT_TRUE(l.game->isTutorialOnePending()) << "level 1's tutorial is its own";
    l.start();
    l.frames(30);
    EXPECT_FALSE(l.screen->isPaused());
}

// --- Leaks -----------------------------------------------------------------------------

// Under LeakSanitizer, twenty lost attempts and their retries leave nothing behind.
TEST(LevelTwoLeaks, TwentyRetriesLeaveNothingBehind) {
    LevelTwo l;
    for (int attempt = 0; attempt < 20; ++attempt) {
        auto* screen = l.current<LevelTwoScreen>();
        ASSERT_NE(screen, nullptr) << attempt;
        screen->getPlayer()->shoot(entities::ShotKind::DIAGONAL);
        screen->getHazards()->add(std::make_unique<TimedHazard>(*screen));
        l.frames(5);
        if (attempt % 2 == 0) {
            hold(screen->getPlayer()->getBody(), 3.0f, 0.5f);
        } else {
            screen->getRunner().getBody()->placeBody(0.4f, -1.5f, 0.0f);
            wake(*screen->getRunner().getBody());
        }
        l.frames(2);
        ASSERT_NE(l.current<screens::RetryScreen>(), nullptr) << attempt;
        l.app.tapKey(Keys::SPACE);
        l.frames(2);
    }
}

}  // namespace
