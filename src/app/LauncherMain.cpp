#include "app/LauncherMain.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "app/GameApp.h"
#include "platform/Application.h"

namespace app {

int LauncherMain::run(const ScreenFactory& screens) {
    try {
        platform::WindowConfig config;
        config.width = 1280;
        config.height = 720;
        config.resizable = true;
        config.title = GameApp::WINDOW_TITLE;

        GameApp::staticInit();
        auto game = std::make_unique<GameApp>(screens);
        game->setAssetWarmUp(true);
        {
            platform::DesktopApp application(*game, config);
            try {
                application.run();
            } catch (...) {
                // Screens and their resources go before the window and its context.
                game.reset();
                throw;
            }
            game.reset();
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crumbleway: error: %s\n", e.what());
        return 1;
    }
}

}  // namespace app
