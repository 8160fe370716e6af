#pragma once

#include "platform/Input.h"

namespace platform {

class SceneNode;

// Reacts to the pointer over the node it is added to. Coordinates are stage units.
// The stage hands an event to the top-most node under the pointer and then to its
// ancestors; when one of a node's listeners returns true the event goes no further up.
//
// The default touchDown takes the press: it records the button and the position and marks
// the listener pressed. The listeners that took a press get the touchUp, wherever the
// pointer is then; the default touchUp ends the press and calls clicked() when the release
// is over the same node and within TAP_SQUARE units of the press (both ways).
class PointerListener {
  public:
    static constexpr float TAP_SQUARE = 14.0f;

    PointerListener();
    virtual ~PointerListener() = default;
    PointerListener(const PointerListener&) = delete;
    PointerListener& operator=(const PointerListener&) = delete;

    virtual bool pointerMoved(float x, float y);
    // Takes the press and returns true, unless a press is already in progress or the
    // button is not the left one (then false).
    virtual bool touchDown(float x, float y, PointerButton button);
    virtual void touchUp(float x, float y, PointerButton button);
    virtual void clicked(float x, float y);

    // Back to the state of a new listener: no press in progress.
    void initDefaults();

    bool isPressed() const { return pressed_; }
    float pressX() const { return pressX_; }
    float pressY() const { return pressY_; }
    // The node this listener was added to (null until it is added).
    SceneNode* node() const { return node_; }

  private:
    friend class SceneNode;
    SceneNode* node_ = nullptr;
    bool pressed_ = false;
    PointerButton pressedButton_ = PointerButton::Left;
    float pressX_ = 0.0f;
    float pressY_ = 0.0f;
};

}  // namespace platform
