#pragma once

#include "platform/RenderDevice.h"

namespace platform {

// The few direct drawing calls the screens make themselves.
struct GlApi {
    static void clearColor(float r, float g, float b, float a);
    static void clear(unsigned mask);
};

}  // namespace platform
