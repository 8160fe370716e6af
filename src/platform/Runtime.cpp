/*
 * Keeps one Runtime for the whole program, made on the first call, behind free functions that read
 * or set its fields.
 */
#include "platform/Runtime.h"

#include "platform/Error.h"

namespace platform {

Runtime& runtime() {
    static Runtime rt;
    return rt;
}

RenderDevice& renderDevice() {
    // device starts null, so a call before one is set throws.
    if (!runtime().device) {
        throw PlatformError("graphics", "no drawing device: the application is not running");
    }
    return *runtime().device;
}

int windowWidth() {
    return runtime().width;
}
int windowHeight() {
    return runtime().height;
}
float deltaTime() {
    return runtime().delta;
}
void requestExit() {
    runtime().exitRequested = true;
}
bool exitRequested() {
    return runtime().exitRequested;
}

}  // namespace platform
