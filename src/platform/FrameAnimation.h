#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/PictureRegion.h"

namespace platform {

// Frames shown one after another, each for frameDuration seconds. The animation keeps
// its own copies of the frames; frameAt returns them, so a change made through the
// returned frame (a flip) stays with the animation.
template <class Frame = PictureRegion>
class FrameAnimation {
  public:
    FrameAnimation(float frameDuration, std::vector<Frame> frames)
        : duration_(frameDuration), frames_(std::move(frames)) {
        if (frames_.empty()) {
            throw std::invalid_argument("FrameAnimation: no frames");
        }
        if (!(frameDuration > 0.0f)) {
            throw std::invalid_argument("FrameAnimation: frame duration must be positive");
        }
    }

    // Index = integer part of time / frameDuration; looping wraps it round the frames,
    // not looping holds the last frame. Times before 0 (or not a number) give frame 0.
    int frameIndex(float time, bool looping) const {
        const float step = time / duration_;
        if (!(step >= 1.0f)) {
            return 0;
        }
        const auto count = static_cast<long long>(frames_.size());
        if (step >= 9.0e18f) {
            return looping ? 0 : static_cast<int>(count - 1);
        }
        const auto index = static_cast<long long>(step);
        return static_cast<int>(looping ? index % count : std::min(index, count - 1));
    }

    Frame& frameAt(float time, bool looping) { return frames_[frameIndex(time, looping)]; }
    const Frame& frameAt(float time, bool looping) const {
        return frames_[frameIndex(time, looping)];
    }

    float frameDuration() const { return duration_; }
    std::size_t frameCount() const { return frames_.size(); }
    std::vector<Frame>& frames() { return frames_; }
    const std::vector<Frame>& frames() const { return frames_; }

  private:
    float duration_;
    std::vector<Frame> frames_;
};

}  // namespace platform
