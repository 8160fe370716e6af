#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Screen.h"
#include "platform/TrueTypeFontMaker.h"

namespace app {

class GameApp;

// The screens that code in one folder opens in a folder above its own: the game object's
// first screen and what it warms up, the play screens that the level select, the pause
// menu and the retry screen start, and the screens a level ends on. No folder includes
// one above it (src/CMakeLists.txt), so these are made for it by the game's factory,
// which the top folder fills in (world/GameScreens.cpp, the one place that names them
// all) and the game object carries.
class ScreenFactory {
  public:
    virtual ~ScreenFactory() = default;

    // The first screen of a run: the main menu.
    virtual std::unique_ptr<platform::AppScreen> makeMainMenu(GameApp& game) const = 0;
    // The play screen of `level`; null for a level the game has no play screen for (any
    // number but 1 and 2), so that the caller stays where it is.
    virtual std::unique_ptr<platform::AppScreen> makeLevel(GameApp& game, int level) const = 0;

    // The screens a level ends on: the retry screen after an attempt at `level` was lost
    // (with its second picture when level 2's runner fell), the story dialogue after level
    // 1, and the result screen.
    virtual std::unique_ptr<platform::AppScreen> makeRetry(GameApp& game, int level,
                                                           bool secondPicture) const = 0;
    virtual std::unique_ptr<platform::AppScreen> makeStory(GameApp& game) const = 0;
    virtual std::unique_ptr<platform::AppScreen> makeLevelResult(GameApp& game) const = 0;

    // The picture files the main menu opens, decoded while the window opens so that the
    // first picture comes sooner.
    virtual std::vector<std::string> mainMenuPictures() const = 0;
    // What the warm-up prepares while the menus show, so that a level starts without it:
    // the picture files the play screens open and the fonts they make.
    virtual std::vector<std::string> warmUpPictures() const = 0;
    // The picture files the play screen of `level` opens (none for a level without one).
    virtual std::vector<std::string> levelPictures(int level) const = 0;
    virtual std::vector<platform::FontAhead> warmUpFonts() const = 0;
};

}  // namespace app
