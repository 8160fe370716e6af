#pragma once

#include <array>
#include <cstdint>

namespace platform {

// Key numbers the game uses. Letters A..Z are 29..54, digits 0..9 are 7..16.
namespace Keys {
inline constexpr int ANY_KEY = -1;
inline constexpr int NUM_0 = 7;
inline constexpr int UP = 19;
inline constexpr int DOWN = 20;
inline constexpr int LEFT = 21;
inline constexpr int RIGHT = 22;
inline constexpr int A = 29;
inline constexpr int D = 32;
inline constexpr int E = 33;
inline constexpr int F = 34;
inline constexpr int W = 51;
inline constexpr int Z = 54;
inline constexpr int SPACE = 62;
inline constexpr int ENTER = 66;
inline constexpr int ESCAPE = 131;
// Keys with no number of their own still count for "any key".
inline constexpr int OTHER = 255;
inline constexpr int COUNT = 256;
}  // namespace Keys

enum class PointerButton { Left, Middle, Right };

// Receives pointer events in window pixels (y down, origin at the window's top-left).
// A target that is destroyed stops being the input target.
class InputTarget {
  public:
    InputTarget() = default;
    InputTarget(const InputTarget&) = delete;
    InputTarget& operator=(const InputTarget&) = delete;
    virtual ~InputTarget();

    virtual void pointerMoved(int x, int y) = 0;
    virtual void pointerPressed(int x, int y, PointerButton button) = 0;
    virtual void pointerReleased(int x, int y, PointerButton button) = 0;
};

// Key state polled once per frame: "went down" is true in the first frame that sees a
// key pressed, "is down" while it is held.
class KeyboardState {
  public:
    void press(int code);
    void release(int code);
    // Called once at the start of each frame, before the game runs.
    void beginFrame();
    void clear();

    bool wentDown(int code) const;
    bool isDown(int code) const;

  private:
    std::array<bool, Keys::COUNT> down_{};
    std::array<bool, Keys::COUNT> pressedThisFrame_{};
    std::array<bool, Keys::COUNT> pending_{};
};

bool keyWentDown(int code);
bool keyIsDown(int code);

void setInputTarget(InputTarget* target);
InputTarget* inputTarget();

// The keyboard and pointer routing of the running application (desktop or headless).
KeyboardState& keyboard();
void dispatchPointerMoved(int x, int y);
void dispatchPointerPressed(int x, int y, PointerButton button);
void dispatchPointerReleased(int x, int y, PointerButton button);

}  // namespace platform
