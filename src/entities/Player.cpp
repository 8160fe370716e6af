/*
 * Drives the player's body, picture, sounds and shots. update() is the hub: it checks the fall
 * limits, moves the sprite onto the body, lets pickFrame() turn getState() into a picture, then
 * handles the hurt blink, the shots and the automatic run. Calls such as hurt() and
 * setOnMovingBlock() leave flags and counts that later updates read. The state is worked out from
 * these, the body's velocity and the previous state. After release() the body is gone, so nothing
 * that reads it may be called.
 */
#include "entities/Player.h"

#include <vector>

#include "app/GameApp.h"
#include "app/WorldUnits.h"
#include "entities/Categories.h"
#include "entities/GameState.h"
#include "entities/LevelParts.h"
#include "entities/Projectile.h"
#include "platform/PackedAtlas.h"

namespace entities {

using platform::PictureRegion;
using platform::Vec2;

namespace {
// Half extents: the body is 0.16 by 0.2 under a sprite of 0.34 by 0.28, so the picture overhangs
// it by 0.09 at each side and 0.04 above and below.
constexpr float HALF_WIDTH = 0.08f;
constexpr float HALF_HEIGHT = 0.1f;
using namespace category;
// Until the first update the body meets these; from the first update on, everything.
constexpr std::int16_t FIRST_MASK =
    PICKUP | FIXED_BLOCK | BLOCK_EDGE | GROUND | HIT_SHAPE | MOVING_BLOCK | TRIGGER_ZONE;
static_assert(FIRST_MASK == 0x33c1);
constexpr float HURT_SECONDS = 1.1f;
constexpr float RUN_SPEED_LIMIT = 2.0f;
constexpr float RUN_PUSH = 0.1f;
constexpr float JUMP_PUSH = 3.5f;
constexpr float FALL_LIMIT = -1.0f;
constexpr float LEVEL_TWO_FALL_LIMIT = 0.6f;
constexpr float PORTRAIT_SECONDS = 15.0f;
}  // namespace

Player::Player(LevelParts& theScreen, Vec2 start) : screen(theScreen), startPoint(start) {
    buildBody();
    sounds = std::make_unique<platform::AssetStore>();
    for (const char* name : {SHOT_SOUND, JUMP_SOUND, LAND_SOUND, HURT_SOUND}) {
        sounds->queueLoad(name);
    }
    sounds->finishLoading();
    const PictureRegion& strip = screen.getAtlas()->regionByName(REGION);
    currentState = previousState = PlayerState::STANDING;
    facingRight = false;
    stateTime = 0.0f;
    GameState::resetForNewPlayer();
    autoRun = screen.playerRunsByItself();
    collapseActive = false;
    std::vector<PictureRegion> frames;
    for (int i = 1; i <= 8; ++i) {
        // The run frames start at x = 128 and the eighth ends at 1152, between the jump pose (15
        // to 112) and the standing pose (from 1170). Eight frames of 0.05 seconds make a cycle of
        // 0.4 seconds.
        frames.emplace_back(strip, 128 * i, 0, 128, 69);
    }
    runAnimation = std::make_unique<platform::FrameAnimation<>>(0.05f, std::move(frames));
    jumpFrame = PictureRegion(strip, 15, 0, 97, 69);
    standFrame = PictureRegion(strip, 1170, 0, 85, 69);
    placeAndSize(0.0f, 0.0f, 0.34f, 0.28f);
    showRegion(standFrame);
    // On its body from the start: the level's first frame is drawn before any update.
    centreOn(startPoint.x, startPoint.y);
}

Player::~Player() = default;

void Player::buildBody() {
    platform::PolygonOutline box;
    box.makeBox(HALF_WIDTH, HALF_HEIGHT);
    body = platform::makeOneShapeBody(*screen.getWorld(), platform::BodyKind::Dynamic, startPoint,
                                      box, {PLAYER, FIRST_MASK, 0}, false, this);
}

int Player::gainLife() {
    GameState::gainLife();
    return GameState::lives;
}

void Player::release() {
    if (body != nullptr) {
        screen.getWorld()->destroyBody(body);
        body = nullptr;
    }
    // Shots still flying leave their bodies to the world, which goes last.
    projectiles.clear();
    if (sounds) {
        sounds->releaseAll();
    }
}

void Player::playSound(const char* name) {
    app::GameApp::playEffect(sounds->get(name));
}

void Player::shoot(ShotKind kind) {
    playSound(SHOT_SOUND);
    const Vec2 at = body->position();
    projectiles.add(std::make_unique<Projectile>(screen, at.x, at.y, kind));
}

PlayerState Player::getState() const {
    const Vec2 v = body->velocity();
    if (dead) {
        return PlayerState::DEAD;
    }
    if (isOnMovingBlock()) {
        return (v.x != 0.0f && !finished) ? PlayerState::RUNNING : PlayerState::STANDING;
    }
    // The way down from a jump still counts as JUMPING because pickFrame() stored that state last
    // time; walking off an edge gives FALLING. The moving block test has to come first, or the
    // block's own bobbing would read as a jump or a fall.
    if (v.y > 0.0f || (v.y < 0.0f && previousState == PlayerState::JUMPING)) {
        return PlayerState::JUMPING;
    }
    if (v.y < 0.0f) {
        return PlayerState::FALLING;
    }
    if (v.x != 0.0f) {
        return PlayerState::RUNNING;
    }
    return PlayerState::STANDING;
}

void Player::setOnMovingBlock(bool value) {
    if (value) {
        ++movingBlockContacts;
    } else if (movingBlockContacts > 0) {
        --movingBlockContacts;
    }
}

int Player::tileColumn() const {
    // The cast cuts towards zero, so a position slightly left of the origin also gives column 0.
    return static_cast<int>(body->position().x * app::PIXELS_PER_UNIT) / app::TILE_PIXELS;
}

void Player::hurt() {
    // A hit during the blink costs nothing; the flag is cleared by update() after HURT_SECONDS.
    if (hurting) {
        return;
    }
    playSound(HURT_SOUND);
    GameState::loseLife(dead);
    hurting = true;
}

void Player::jump() {
    playSound(JUMP_SOUND);
    body->pushBody(Vec2(0.0f, JUMP_PUSH), body->centreOfMass(), true);
}

const PictureRegion& Player::pickFrame(float delta) {
    currentState = getState();
    PictureRegion* region = &standFrame;
    switch (currentState) {
        case PlayerState::JUMPING:
            region = &jumpFrame;
            break;
        case PlayerState::RUNNING:
            region = &runAnimation->frameAt(stateTime, true);
            break;
        default:
            region = &standFrame;
            break;
    }
    const float vx = body->velocity().x;
    // The unflipped pictures face left. Every region keeps its own flip between calls, so it is
    // tested before being toggled; with no horizontal speed, facingRight decides.
    if ((vx < 0.0f || !facingRight) && region->isFlipX()) {
        region->flip(true, false);
        facingRight = false;
    } else if ((vx > 0.0f || facingRight) && !region->isFlipX()) {
        region->flip(true, false);
        facingRight = true;
    }
    // The time advances after the frame is picked and restarts at 0 on a change of state.
    // previousState must be stored after this comparison, and getState() needs it next time.
    stateTime = currentState == previousState ? stateTime + delta : 0.0f;
    previousState = currentState;
    return *region;
}

void Player::setAllFilters(std::int16_t category) {
    platform::CollisionFilter filter;
    filter.category = category;
    filter.mask = -1;
    for (platform::PhysicsFixture* fixture : body->fixtures()) {
        fixture->applyFilter(filter);
    }
}

void Player::update(float delta) {
    const Vec2 at = body->position();
    if (screen.getLevel() == 2 && at.y <= LEVEL_TWO_FALL_LIMIT && !finished) {
        dead = true;
    }
    if (at.y <= FALL_LIMIT && !finished) {
        dead = true;
    }
    centreOn(at.x, at.y);
    // While the tutorial is active and its timer is at 15 seconds or less, the current picture
    // stays and the state time stands still.
    if (!(screen.getTutorialTimer() <= PORTRAIT_SECONDS && screen.isTutorialActive())) {
        showRegion(pickFrame(delta));
    }
    // Death stops the blink, the shots and the automatic run, but the sprite has already followed
    // the body.
    if (dead) {
        return;
    }
    if (hurting) {
        hurtTime += delta;
        setAllFilters(HURT_PLAYER);
        // Counts tenths of a second: at 0.25 k is 2 and the sprite is faint, at 0.35 k is 3 and it
        // is nearly opaque.
        const int k = static_cast<int>(hurtTime * 10.0f);
        setOpacity(k % 2 == 0 ? 0.1f : 0.8f);
        if (hurtTime >= HURT_SECONDS) {
            hurting = false;
            setOpacity(1.0f);
        }
    } else {
        setAllFilters(PLAYER);
        hurtTime = 0.0f;
    }
    // A shot that leaves the list does not make the one behind it miss its update.
    for (int i = 0; i < projectiles.size();) {
        Projectile* shot = projectiles.get(i).get();
        shot->update(delta);
        // If the shot in slot 0 removes itself, another may now stand there, so the index stays
        // and that one is updated next. The size is tested first because the removed shot may have
        // been the last.
        if (i < projectiles.size() && projectiles.get(i).get() == shot) {
            ++i;
        }
    }
    if (autoRun) {
        if (body->velocity().x <= RUN_SPEED_LIMIT && !dead) {
            body->pushBody(Vec2(RUN_PUSH, 0.0f), body->centreOfMass(), true);
        }
        collapseActive = true;
    }
}

void Player::draw(platform::QuadBatch& batch) {
    SpriteBase::draw(batch);
    for (const auto& shot : projectiles) {
        shot->draw(batch);
    }
}

}  // namespace entities
