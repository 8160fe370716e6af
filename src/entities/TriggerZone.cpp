/*
 * Runs a checkpoint flag: a sensor beside a sprite whose picture follows the zone's state.
 * trigger() only switches the state and records this zone's index as the checkpoint; the next
 * update() notices the change and restarts the state time. The sprite is placed from the body each
 * time, so update() must not run after destroy().
 */
#include "entities/TriggerZone.h"

#include <vector>

#include "app/GameApp.h"
#include "entities/Categories.h"
#include "entities/LevelParts.h"

namespace entities {

namespace {
using namespace category;
// Both player categories are listed, so the flag can also be reached during the hurt blink.
constexpr std::int16_t MASK = HURT_PLAYER | PLAYER;
static_assert(MASK == 1026);
// The sensor covers the left two fifths of the rectangle.
constexpr float SENSOR_WIDTH_DIVISOR = 5.0f;
// The flag stands this much above the sensor's middle.
constexpr float SPRITE_LIFT = 0.07f;
constexpr int FRAME_PIXELS_WIDE = 62;
constexpr int FRAME_PIXELS_HIGH = 100;
}  // namespace

TriggerZone::TriggerZone(LevelParts& theScreen, const MapRectangle& rectangle, int theIndex)
    : screen(theScreen), index(theIndex) {
    state = previousState = TriggerZoneState::WAITING;
    stateTime = 0.0f;
    buildBody(rectangle);
    anchor = body->position();
    const platform::PictureRegion& texture = screen.levelPicture(PICTURE);
    stripRegion =
        platform::PictureRegion(texture, 0, 0, FRAME_PIXELS_WIDE * FRAME_COUNT, FRAME_PIXELS_HIGH);
    idleRegion = platform::PictureRegion(texture, 0, 0, FRAME_PIXELS_WIDE, FRAME_PIXELS_HIGH);
    std::vector<platform::PictureRegion> frames;
    // Starts at 1 because the cell at x = 0 is the idle picture; the first animation frame begins
    // at x = 62.
    for (int k = 1; k <= FRAME_COUNT; ++k) {
        frames.emplace_back(texture, FRAME_PIXELS_WIDE * k, 0, FRAME_PIXELS_WIDE,
                            FRAME_PIXELS_HIGH);
    }
    reachAnimation = std::make_unique<platform::FrameAnimation<>>(FRAME_SECONDS, std::move(frames));
    placeAndSize(0.0f, 0.0f, WIDTH, HEIGHT);
    showRegion(idleRegion);
    // Where its first update puts it, so the first frame already shows it there.
    placeSprite();
}

TriggerZone::~TriggerZone() = default;

void TriggerZone::buildBody(const MapRectangle& r) {
    const float halfWidth = r.width / SENSOR_WIDTH_DIVISOR / app::PIXELS_PER_UNIT;
    const float halfHeight = r.height / 2.0f / app::PIXELS_PER_UNIT;
    platform::PolygonOutline box;
    box.makeBox(halfWidth, halfHeight);
    // The divided width serves as half extent and as offset from the left edge. A rectangle at x =
    // 100 with width 50 gives a half width of 10 and a centre of 110, so the sensor spans 100 to
    // 120 pixels.
    const platform::Vec2 centre((r.x + r.width / SENSOR_WIDTH_DIVISOR) / app::PIXELS_PER_UNIT,
                                (r.y + r.height / 2.0f) / app::PIXELS_PER_UNIT);
    body = platform::makeOneShapeBody(*screen.getWorld(), platform::BodyKind::Kinematic, centre,
                                      box, {TRIGGER_ZONE, MASK, 0}, true, this);
}

const platform::PictureRegion& TriggerZone::pictureForState() const {
    switch (state) {
        case TriggerZoneState::STRIP:
            return stripRegion;
        case TriggerZoneState::REACHED:
            return reachAnimation->frameAt(stateTime, false);
        case TriggerZoneState::WAITING:
            break;
    }
    return idleRegion;
}

void TriggerZone::placeSprite() {
    const platform::Vec2 at = body->position();
    // setPosition() takes the sprite's corner, so half its size is subtracted from the body's
    // centre.
    setPosition(at.x - width() / 2.0f, at.y - height() / 2.0f + SPRITE_LIFT);
}

void TriggerZone::update(float delta) {
    // Chosen before the time is reset: the first update after the trigger shows the frame
    // for the time spent waiting.
    const platform::PictureRegion& picture = pictureForState();
    // On the first update after the trigger this gives 0, so the update after that shows the
    // animation from its beginning.
    stateTime = state == previousState ? stateTime + delta : 0.0f;
    previousState = state;
    showRegion(picture);
    placeSprite();
}

void TriggerZone::trigger() {
    // A repeated call leaves the state as it is, so the animation does not start over, but the
    // index is recorded again.
    state = TriggerZoneState::REACHED;
    app::GameApp::setCheckpointIndex(index);
}

void TriggerZone::destroy() {
    if (body != nullptr) {
        screen.getWorld()->destroyBody(body);
        body = nullptr;
    }
}

}  // namespace entities
