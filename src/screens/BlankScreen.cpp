/*
 * Sets the viewport from the current window size in every frame, which is why resize can stay
 * empty.
 */
#include "screens/BlankScreen.h"

#include "platform/GlApi.h"
#include "platform/Runtime.h"

namespace screens {

void BlankScreen::render(float) {
    platform::renderDevice().setViewport(0, 0, platform::windowWidth(), platform::windowHeight());
    platform::GlApi::clearColor(0, 0, 0, 1);
    platform::GlApi::clear(platform::COLOR_BUFFER_BIT);
}

}  // namespace screens
