/*
 * Starts the launcher and returns its result as the exit code.
 */
#include "app/LauncherMain.h"

int main() {
    return app::LauncherMain::run();
}
