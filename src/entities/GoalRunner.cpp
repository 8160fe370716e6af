/*
 * Drives the level-1 companion through two bodies and four states. The constructor builds the
 * waiting body, cuts the pictures and shows the tutorial one; start swaps that body for a rolling
 * one, and run switches on the pushes that update then gives it. Each update first copies the
 * body's position to the sprite and picks the picture for the state, and only then pushes or
 * leaps. These steps use the body without a null check, so they need one in place, which destroy
 * takes away.
 */
#include "entities/GoalRunner.h"

#include <vector>

#include "app/GameApp.h"
#include "entities/Categories.h"
#include "entities/LevelParts.h"
#include "platform/Files.h"
#include "platform/TextureStore.h"

namespace entities {

using platform::PictureRegion;
using platform::Vec2;

namespace {
using namespace category;
constexpr std::int16_t WAITING_MASK = GROUND;
constexpr std::int16_t RUNNING_MASK = GROUND | GOAL_LINE;
static_assert(WAITING_MASK == 256 && RUNNING_MASK == 272);
constexpr float BODY_Y = 0.694f;
constexpr float SPRITE_LIFT = 0.02f;
}  // namespace

GoalRunner::GoalRunner(LevelParts& theScreen) : screen(theScreen) {
    // The body comes first, because placeOnBody at the end of the constructor reads its position.
    buildBody();
    atlas = std::make_unique<platform::PackedAtlas>(platform::assetFile(ATLAS),
                                                    platform::textureStore());
    state = GoalRunnerState::AT_START;
    stateTimer = 0.0f;
    const PictureRegion& strip = atlas->regionByName(RUN_REGION);
    std::vector<PictureRegion> frames;
    // Counting from 1 skips the strip's first 128 pixels: the frames begin at x = 128, 256 and so
    // on up to 1024. Eight frames of 0.04 s make a cycle of 0.32 s.
    for (int k = 1; k <= 8; ++k) {
        frames.emplace_back(strip, 128 * k, 0, 128, 73);
    }
    runAnimation = std::make_unique<platform::FrameAnimation<>>(0.04f, std::move(frames));
    leapPicture = atlas->regionByName(LEAP_REGION);
    tutorialPicture = atlas->regionByName(TUTORIAL_REGION);
    restPicture = atlas->regionByName(REST_REGION);
    placeAndSize(0.0f, 0.0f, 0.512f, 0.4f);
    showRegion(tutorialPicture);
    // Where every update puts it, already for the level's first frame, which is drawn
    // before any update.
    placeOnBody();
}

GoalRunner::~GoalRunner() = default;

void GoalRunner::buildBody() {
    platform::PolygonOutline box;
    box.makeBox(0.08f, 0.1f);
    body = platform::makeOneShapeBody(*screen.getWorld(), platform::BodyKind::Kinematic,
                                      Vec2(0.26f, BODY_Y), box, {GOAL_RUNNER, WAITING_MASK, 0},
                                      false, this);
}

void GoalRunner::removeBody() {
    if (body == nullptr) {
        return;
    }
    platform::PhysicsWorld& world = *screen.getWorld();
    // Takes the front joint afresh on each pass, since discarding one changes the list; the loop
    // ends once the list is empty.
    while (!body->joints().empty()) {
        world.discardJoint(body->joints().front());
    }
    world.removeBody(body);
    body = nullptr;
}

// The old body is removed, so a pointer taken from getBody before this call must not be used after
// it.
void GoalRunner::start() {
    removeBody();
    platform::CircleOutline circle;
    circle.setRadius(0.07f);
    body = platform::makeOneShapeBody(*screen.getWorld(), platform::BodyKind::Dynamic,
                                      Vec2(START_X, BODY_Y), circle, {GOAL_RUNNER, RUNNING_MASK, 0},
                                      false, this);
}

void GoalRunner::run() {
    state = GoalRunnerState::RUNNING;
    running = true;
}

void GoalRunner::destroy() {
    removeBody();
}

const PictureRegion& GoalRunner::pictureForState() const {
    switch (state) {
        case GoalRunnerState::LEAPING:
            return leapPicture;
        case GoalRunnerState::AT_START:
            return screen.getGame().isTutorialOnePending() ? tutorialPicture : restPicture;
        case GoalRunnerState::RESTING:
            return restPicture;
        case GoalRunnerState::RUNNING:
            return runAnimation->frameAt(stateTimer, true);
    }
    return restPicture;
}

// The timer is never reset on a change of state, so the run cycle starts wherever the timer
// stands: after 0.1 s of waiting, in its third frame.
const PictureRegion& GoalRunner::pickFrame(float delta) {
    const PictureRegion& picture = pictureForState();
    stateTimer += delta;
    return picture;
}

void GoalRunner::push(float x, float y) {
    body->pushBody(Vec2(x, y), body->centreOfMass(), true);
}

void GoalRunner::leap() {
    state = GoalRunnerState::LEAPING;
    push(0.0f, 3.5f);
}

void GoalRunner::placeOnBody() {
    const Vec2 at = body->position();
    centreOn(at.x, at.y + SPRITE_LIFT);
}

void GoalRunner::update(float delta) {
    placeOnBody();
    showRegion(pickFrame(delta));
    if (running) {
        // The push is given once per update and not scaled by delta; from LEAP_X on it drops to a
        // tenth, also during the leap, as running stays true.
        push(body->position().x <= LEAP_X ? -0.005f : -0.05f, 0.0f);
    }
    // Leaping changes the state, so this holds for one update only.
    if (body->position().x <= LEAP_X && state == GoalRunnerState::RUNNING) {
        leap();
    }
}

}  // namespace entities
