#include "app/LauncherMain.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "app/GameApp.h"
#include "platform/Application.h"
#include "platform/AssetWarmer.h"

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
        // The main menu's pictures decode on a worker while the window and its context
        // are made, so that the menu finds them ready.
        const platform::AssetWarmer firstPictures(screens.mainMenuPictures());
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
