// The program: the launcher runs the game on its screen factory. The one file that sees
// every folder, since it puts them together.
#include "app/LauncherMain.h"
#include "world/GameScreens.h"

int main() {
    return app::LauncherMain::run(world::gameScreens());
}
