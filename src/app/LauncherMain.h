#pragma once

namespace app {

class ScreenFactory;

// Program entry: configures the window, makes the game object on the game's screen
// factory and runs the desktop application. Returns the process's exit code: 0, or 1
// after one line on stderr when something the game needs (a display, an asset file) is
// missing or broken.
struct LauncherMain {
    static int run(const ScreenFactory& screens);
};

}  // namespace app
