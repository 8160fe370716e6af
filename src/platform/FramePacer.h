#pragma once

namespace platform {

// Keeps the desktop loop at 60 frames a second on any display, so that the world, which
// takes one fixed step per frame, runs at its own speed everywhere. Vsync is asked for only
// where it gives 60 frames a second: on a display whose refresh is 60 Hz or a multiple of it,
// one frame every refresh / 60 refreshes. Elsewhere (50, 75, 144 Hz, or a refresh nobody
// reports, as under Xvfb), after a frame that was not swapped (it drew nothing new), and
// when a swap did not wait for the display after all, the clock paces the frames.
class FramePacer {
  public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    // A swap that returns this close to the frame's due time (or later) waited for the
    // display; an earlier one did not, and the clock takes over for that frame.
    static constexpr double SWAP_MARGIN = FRAME_SECONDS / 4.0;
    // A frame this late starts a new schedule instead of being caught up with short frames.
    static constexpr double CATCH_UP_LIMIT = 0.1;

    // Time in seconds, and waiting: the steady clock in the window, a hand-driven one in
    // tests.
    class Clock {
      public:
        virtual ~Clock() = default;
        virtual double now() = 0;
        virtual void sleepUntil(double seconds) = 0;
    };

    // The swap interval to ask for on a display of `refreshHz` (0 when unknown): refreshes
    // per frame where the refresh is a multiple of 60 Hz (within 1 Hz, for 59.94 Hz modes),
    // else 0 (no vsync).
    static int swapIntervalFor(int refreshHz);

    // `swapInterval`: what the driver took (0 when vsync is off or was refused).
    FramePacer(Clock& clock, int swapInterval) : clock_(clock), interval_(swapInterval) {}

    void setSwapInterval(int interval) { interval_ = interval; }
    int swapInterval() const { return interval_; }

    // At the end of every frame, after its swap (`swapped`) or without one: returns when the
    // next frame is to start.
    void endFrame(bool swapped);

  private:
    Clock& clock_;
    int interval_;
    bool started_ = false;
    double due_ = 0.0;  // when the frame now ending was to end
};

}  // namespace platform
