/*
 * Follows one left-button press from touchDown to touchUp and decides whether it was a click. The
 * press position is kept in between, and the stage is asked at release what lies under the
 * pointer.
 */
#include "platform/PointerListener.h"

#include <cmath>

#include "platform/SceneNode.h"
#include "platform/WidgetStage.h"

namespace platform {

PointerListener::PointerListener() {
    initDefaults();
}

void PointerListener::initDefaults() {
    // node_ is left alone, so the listener stays attached. A release that arrives after this is
    // ignored, as no press is in progress.
    pressed_ = false;
    pressedButton_ = PointerButton::Left;
    pressX_ = 0.0f;
    pressY_ = 0.0f;
}

bool PointerListener::pointerMoved(float, float) {
    return false;
}

bool PointerListener::touchDown(float x, float y, PointerButton button) {
    if (pressed_ || button != PointerButton::Left) {
        return false;
    }
    pressed_ = true;
    pressedButton_ = button;
    pressX_ = x;
    pressY_ = y;
    return true;
}

void PointerListener::touchUp(float x, float y, PointerButton button) {
    if (!pressed_ || button != pressedButton_) {
        return;
    }
    // Cleared before clicked() runs, so a handler sees isPressed() as false.
    pressed_ = false;
    // Each axis is compared on its own and strictly: 13 units off in both still counts, 14 in one
    // doesn't.
    const bool nearPress =
        std::fabs(x - pressX_) < TAP_SQUARE && std::fabs(y - pressY_) < TAP_SQUARE;
    if (!nearPress || node_ == nullptr) {
        return;
    }
    WidgetStage* stage = node_->stage();
    SceneNode* over = stage != nullptr ? stage->hit(x, y) : nullptr;
    if (over != nullptr && over->isDescendantOf(*node_)) {
        clicked(x, y);
    }
}

void PointerListener::clicked(float, float) {}

}  // namespace platform
