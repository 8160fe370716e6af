#pragma once

#include "platform/Screen.h"

namespace screens {

// A screen that only clears the window to black.
class BlankScreen final : public platform::AppScreen {
public:
    void render(float delta) override;
    void resize(int, int) override {}

protected:
    void releaseResources() override {}
};

}  // namespace screens
