/*
 * Forwards both clear calls to the render device and keeps no state.
 */
#include "platform/GlApi.h"

#include "platform/Runtime.h"

namespace platform {

void GlApi::clearColor(float r, float g, float b, float a) {
    renderDevice().setClearColor(r, g, b, a);
}

void GlApi::clear(unsigned mask) {
    renderDevice().clear(mask);
}

}  // namespace platform
