/*
 * Builds the collectable objects and carries out what touching them does. The base constructor
 * makes only a bare sensor; each concrete constructor then calls finishConstruction() to give it
 * owner, category, picture and sound. A touch plays the sound, switches the object off and adds to
 * the shared score, while the body stays until destroy().
 */
#include "entities/TouchObject.h"

#include "app/GameApp.h"
#include "entities/Categories.h"
#include "entities/GameState.h"
#include "entities/LevelParts.h"
#include "entities/Player.h"
#include "platform/Files.h"
#include "platform/TextureStore.h"

namespace entities {

namespace {
constexpr float SIZE = 0.128f;
}  // namespace

TouchObject::TouchObject(LevelParts& theScreen, const MapRectangle& r) : screen(theScreen) {
    platform::PolygonOutline box;
    // The sensor covers the middle two fifths of the rectangle each way.
    box.makeBox(r.width / 5.0f / app::PIXELS_PER_UNIT, r.height / 5.0f / app::PIXELS_PER_UNIT);
    body = platform::makeOneShapeBody(*screen.getWorld(), platform::BodyKind::Static, r.centre(),
                                      box, {}, true);
    fixture = &body->fixture(0);
}

TouchObject::~TouchObject() = default;

void TouchObject::finishConstruction(const char* pictureFile, const char* soundFile) {
    // The body was made without an owner or a filter of its own, so both are set here.
    fixture->setOwner(this);
    setCategory(category::PICKUP);
    // One picture for every pickup of a kind, kept for the levels after this one.
    picture = platform::PictureRegion(platform::textureStore().picture(pictureFile), 0, 0, 64, 64);
    placeAndSize(0.0f, 0.0f, SIZE, SIZE);
    const platform::Vec2 at = body->position();
    centreOn(at.x, at.y);
    showRegion(picture);
    sound = platform::loadSoundEffect(platform::assetFile(soundFile));
}

void TouchObject::setCategory(std::int16_t category) {
    platform::CollisionFilter filter;
    filter.category = category;
    filter.mask = -1;
    filter.group = 0;
    fixture->applyFilter(filter);
}

void TouchObject::playSound() {
    app::GameApp::playEffect(*sound);
}

void TouchObject::destroy() {
    if (sound) {
        sound->release();
    }
    if (body != nullptr) {
        screen.getWorld()->destroyBody(body);
        body = nullptr;
        // The fixture belongs to the body and goes with it. Afterwards setCategory() and the
        // getters have nothing to work on.
        fixture = nullptr;
    }
}

Pickup::Pickup(LevelParts& theScreen, const MapRectangle& rectangle)
    : TouchObject(theScreen, rectangle) {
    finishConstruction(PICTURE, SOUND);
}

void Pickup::onPlayerContact(Player&) {
    playSound();
    // Taking the sensor out of play keeps a later contact from scoring again. The body is left
    // alone because this runs inside the physics step.
    setCategory(category::OUT_OF_PLAY);
    setOpacity(0.0f);
    GameState::score += POINTS;
}

BonusPickup::BonusPickup(LevelParts& theScreen, const MapRectangle& rectangle)
    : TouchObject(theScreen, rectangle) {
    finishConstruction(PICTURE, SOUND);
}

void BonusPickup::onPlayerContact(Player& player) {
    playSound();
    setCategory(category::OUT_OF_PLAY);
    setOpacity(0.0f);
    player.gainLife();
    // The points are added whether or not the life count could still rise.
    GameState::score += POINTS;
}

}  // namespace entities
