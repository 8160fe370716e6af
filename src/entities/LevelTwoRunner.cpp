#include "entities/LevelTwoRunner.h"

#include "app/GameApp.h"
#include "entities/Categories.h"
#include "entities/LevelParts.h"
#include "platform/Files.h"
#include "platform/TextureStore.h"

namespace entities {

namespace {
using namespace category;
constexpr std::int16_t MASK = GROUND | PLAYER;
static_assert(MASK == 258);
constexpr float WIDTH = 0.3f;
constexpr float HEIGHT = 0.266f;
// The picture stands this much higher than centring it on the body would put it.
constexpr float SPRITE_LIFT = 0.06f;
constexpr bool SECOND_PICTURE = true;  // the retry screen's picture of the lost companion
}  // namespace

LevelTwoRunner::LevelTwoRunner(LevelParts& theScreen) : screen(theScreen) {
    buildBody();
    atlas = std::make_unique<platform::PackedAtlas>(platform::assetFile(ATLAS),
                                                    platform::textureStore());
    step = 1;
    picture = atlas->regionByName(REGION_ONE);
    picture.flip(true, false);
    placeAndSize(0.0f, 0.0f, WIDTH, HEIGHT);
    showRegion(picture);
    // Where its first update puts it, so the first frame already shows it there.
    placeSprite();
}

LevelTwoRunner::~LevelTwoRunner() = default;

void LevelTwoRunner::buildBody() {
    platform::BodyDefinition bodyDef;
    bodyDef.kind = platform::BodyKind::Dynamic;
    bodyDef.position = platform::Vec2(START_X, START_Y);
    body = screen.getWorld()->makeBody(bodyDef);
    platform::CircleOutline circle;
    circle.setRadius(RADIUS);
    platform::FixtureDefinition fixtureDef;
    fixtureDef.shape = &circle;
    fixtureDef.friction = FRICTION;
    fixtureDef.filter = {GOAL_RUNNER, MASK, 0};
    body->attachFixture(fixtureDef)->setOwner(this);
}

void LevelTwoRunner::placeSprite() {
    const platform::Vec2 at = body->position();
    setPosition(at.x - width() / 2.0f, at.y + SPRITE_LIFT - height() / 2.0f);
}

void LevelTwoRunner::update(float) {
    placeSprite();
    showRegion(picture);
    if (body->position().y <= FALL_LIMIT) {
        // The level is over and released here: nothing of it is touched after this.
        app::GameApp& game = screen.getGame();
        const int level = screen.getLevel();
        game.changeScreen(
            [&game, level] { return game.screens().makeRetry(game, level, SECOND_PICTURE); });
    }
}

void LevelTwoRunner::advanceStep() {
    if (step == 1) {
        picture = atlas->regionByName(REGION_TWO);
        picture.flip(true, false);
    } else if (step == 2) {
        picture = atlas->regionByName(REGION_THREE);
        picture.flip(true, false);
    } else {
        picture = atlas->regionByName(REGION_FOUR);
        body->fixture(0).changeFriction(SLIDING_FRICTION);
    }
    ++step;
}

void LevelTwoRunner::destroy() {
    atlas.reset();
    if (body != nullptr) {
        screen.getWorld()->destroyBody(body);
        body = nullptr;
    }
}

}  // namespace entities
