/*
 * Paces frames against a running due time, which the first endFrame only sets.
 */
#include "platform/FramePacer.h"

#include <cmath>

namespace platform {

int FramePacer::swapIntervalFor(int refreshHz) {
    if (refreshHz < 59) {
        return 0;
    }
    const int frames = static_cast<int>(std::lround(refreshHz / 60.0));
    // 144 Hz rounds to 2 refreshes, but 120 is 24 away, so it gives 0; 119 Hz is within 1 and
    // gives 2.
    return std::abs(refreshHz - frames * 60) <= 1 ? frames : 0;
}

void FramePacer::endFrame(bool swapped) {
    const double now = clock_.now();
    if (!started_) {
        started_ = true;
        due_ = now;
        return;
    }
    due_ += FRAME_SECONDS;
    if (interval_ > 0 && swapped && now >= due_ - SWAP_MARGIN) {
        // The swap waited for the display: keep to its refreshes.
        due_ = now;
        return;
    }
    if (now < due_) {
        clock_.sleepUntil(due_);
    } else if (now - due_ > CATCH_UP_LIMIT) {
        due_ = now;
    }
}

}  // namespace platform
