/*
 * Keeps the shared keyboard state and passes pointer events to at most one current target. Key
 * presses gather between frames and beginFrame() publishes them, so polling gives the same answer
 * for the whole frame.
 */
#include "platform/Input.h"

namespace platform {
namespace {

InputTarget*& currentTarget() {
    static InputTarget* target = nullptr;
    return target;
}

// Guards the array indexes; ANY_KEY is -1 and therefore not valid here.
bool validCode(int code) {
    return code >= 0 && code < Keys::COUNT;
}

}  // namespace

InputTarget::~InputTarget() {
    // Destroying an older target must not unset a newer one.
    if (currentTarget() == this) {
        currentTarget() = nullptr;
    }
}

void KeyboardState::press(int code) {
    if (!validCode(code)) {
        return;
    }
    // A repeated press of a held key is not a new press.
    if (!down_[code]) {
        pending_[code] = true;
    }
    down_[code] = true;
}

// Leaves pending_ alone, so a key pressed and released between two frames still counts as gone
// down.
void KeyboardState::release(int code) {
    if (validCode(code)) {
        down_[code] = false;
    }
}

// A second call in the same frame would wipe that frame's presses.
void KeyboardState::beginFrame() {
    pressedThisFrame_ = pending_;
    pending_.fill(false);
}

void KeyboardState::clear() {
    down_.fill(false);
    pressedThisFrame_.fill(false);
    pending_.fill(false);
}

bool KeyboardState::wentDown(int code) const {
    // Handled before validCode(), which would reject it.
    if (code == Keys::ANY_KEY) {
        for (bool b : pressedThisFrame_) {
            if (b) {
                return true;
            }
        }
        return false;
    }
    return validCode(code) && pressedThisFrame_[code];
}

bool KeyboardState::isDown(int code) const {
    if (code == Keys::ANY_KEY) {
        for (bool b : down_) {
            if (b) {
                return true;
            }
        }
        return false;
    }
    return validCode(code) && down_[code];
}

KeyboardState& keyboard() {
    static KeyboardState state;
    return state;
}

bool keyWentDown(int code) {
    return keyboard().wentDown(code);
}
bool keyIsDown(int code) {
    return keyboard().isDown(code);
}

void setInputTarget(InputTarget* target) {
    currentTarget() = target;
}
InputTarget* inputTarget() {
    return currentTarget();
}

void dispatchPointerMoved(int x, int y) {
    // Without a target the event is dropped.
    if (InputTarget* t = currentTarget()) {
        t->pointerMoved(x, y);
    }
}

void dispatchPointerPressed(int x, int y, PointerButton button) {
    if (InputTarget* t = currentTarget()) {
        t->pointerPressed(x, y, button);
    }
}

void dispatchPointerReleased(int x, int y, PointerButton button) {
    if (InputTarget* t = currentTarget()) {
        t->pointerReleased(x, y, button);
    }
}

}  // namespace platform
