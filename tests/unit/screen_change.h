#pragma once

#include <memory>
#include <utility>

#include "platform/Screen.h"

namespace testing_support {

// Makes a new S from `args` the current screen of `game` the way the game changes screens
// (the screen that was current is released), and returns it.
template <class S, class... Args>
S& changeTo(platform::ScreenGame& game, Args&&... args) {
    S* made = nullptr;
    game.changeScreen([&] {
        auto screen = std::make_unique<S>(std::forward<Args>(args)...);
        made = screen.get();
        return screen;
    });
    return *made;
}

}  // namespace testing_support
