#include "entities/MovingBlock.h"

#include "entities/Categories.h"
#include "entities/LevelParts.h"
#include "entities/Player.h"
#include "platform/Random.h"

namespace entities {

namespace {
using namespace category;
constexpr std::int16_t MASK = HURT_PLAYER | PLAYER;
static_assert(MASK == 1026);
constexpr float FRICTION = 0.5f;
// The box is 10/9 of the rectangle's width, centred on it.
constexpr float BOX_WIDTH_DIVISOR = 1.8f;
// The picture stands this much above the body's centre.
constexpr float SPRITE_LIFT = 0.02f;
}  // namespace

MovingBlock::MovingBlock(LevelParts& theScreen, const MapRectangle& rectangle) : screen(theScreen) {
    // 25 of the 100 values of n make a block bob.
    const int n = static_cast<int>(platform::randomUnit() * 100.0f);
    bobbing = n % 4 == 0;
    movingDown = true;
    movingUp = false;
    buildBody(rectangle);
    anchor = body->position();
    picture = platform::PictureRegion(screen.levelPicture(PICTURE), 0, 0, 128, 128);
    placeAndSize(0.0f, 0.0f, WIDTH, HEIGHT);
    showRegion(picture);
    // Where its first update puts it, so the first frame already shows it there.
    placeSprite();
}

MovingBlock::~MovingBlock() = default;

void MovingBlock::buildBody(const MapRectangle& r) {
    platform::BodyDefinition bodyDef;
    bodyDef.kind = platform::BodyKind::Kinematic;
    bodyDef.position = r.centre();
    body = screen.getWorld()->makeBody(bodyDef);
    platform::PolygonOutline box;
    box.makeBox(r.width / BOX_WIDTH_DIVISOR / app::PIXELS_PER_UNIT,
                r.height / 2.0f / app::PIXELS_PER_UNIT);
    platform::FixtureDefinition fixtureDef;
    fixtureDef.shape = &box;
    fixtureDef.friction = FRICTION;
    fixtureDef.filter = {MOVING_BLOCK, MASK, 0};
    // No owner: the contact rules find the player on the other side.
    body->attachFixture(fixtureDef);
}

void MovingBlock::placeSprite() {
    const platform::Vec2 at = body->position();
    setPosition(at.x - width() / 2.0f, at.y + SPRITE_LIFT);
}

void MovingBlock::update(float) {
    placeSprite();
    const platform::Vec2 at = body->position();
    if (bobbing) {
        const float d = at.x - screen.getPlayer()->getBody().position().x;
        body->setSimulated(d < WAKE_DISTANCE);
    }
    if (at.y >= anchor.y + BOB_TOP && movingUp) {
        movingDown = true;
        movingUp = false;
    }
    if (at.y <= anchor.y - BOB_BOTTOM && movingDown) {
        movingDown = false;
        movingUp = true;
    }
    if (bobbing) {
        if (movingDown) {
            body->setVelocity(0.0f, -BOB_SPEED);
        } else if (movingUp) {
            body->setVelocity(0.0f, BOB_SPEED);
        }
    }
}

void MovingBlock::start() {
    bobbing = false;
    body->setVelocity(GLIDE_SPEED, 0.0f);
    // A bobbing block may stand frozen far ahead of the player: it glides all the same.
    body->setSimulated(true);
}

void MovingBlock::destroy() {
    if (body != nullptr) {
        screen.getWorld()->destroyBody(body);
        body = nullptr;
    }
}

}  // namespace entities
