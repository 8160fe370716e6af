#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// One screen of the game: the main menu, a level, a text screen.
class AppScreen {
  public:
    AppScreen() = default;
    AppScreen(const AppScreen&) = delete;
    AppScreen& operator=(const AppScreen&) = delete;
    virtual ~AppScreen() = default;

    // When it becomes the current screen.
    virtual void enter() {}
    virtual void render(float delta) = 0;
    virtual void resize(int width, int height) = 0;
    virtual void pause() {}
    virtual void resume() {}
    // When it stops being the current screen.
    virtual void leave() {}

    // Frees what the screen owns. Safe to call from the screen's own render or from a
    // listener of its own stage: the object itself stays until the frame ends. A second
    // call does nothing.
    void release();
    bool isReleased() const { return released_; }

  protected:
    // What release frees, in the screen's own order. Resources that may still be on the
    // call stack (the stage whose listener is running) go through platform::retire.
    virtual void releaseResources() = 0;

  private:
    bool released_ = false;
};

// The game object's base: holds the current screen and forwards the frame to it.
class ScreenGame {
  public:
    ScreenGame() = default;
    ScreenGame(const ScreenGame&) = delete;
    ScreenGame& operator=(const ScreenGame&) = delete;
    virtual ~ScreenGame();

    // Called once after the window (or the headless device) exists.
    virtual void create() = 0;
    // Called once at shutdown: the current screen leaves.
    virtual void release();
    AppScreen* getScreen() const { return current_; }
    virtual void pause();
    // One frame: the current screen's render with the frame's elapsed seconds.
    virtual void render();
    virtual void resize(int width, int height);
    virtual void resume();
    // Makes the screen current: the old one leaves, the new one enters and is sized to
    // the window at once. Releases nothing: a screen switched away from stays alive
    // until it is released. Screens change through changeScreen, which calls this.
    virtual void switchScreen(std::unique_ptr<AppScreen> screen);

    // When changeScreen releases the screen that was current.
    enum class ReleaseOld {
        // Once the next screen is made and current: every change but one.
        AfterSwitch,
        // Before the next screen is made, so that its construction finds what the release
        // did (the level select stops the game's music, which the main menu starts again).
        BeforeNext,
    };
    using ScreenMaker = std::function<std::unique_ptr<AppScreen>()>;

    // The one way to change screens: makes the next screen with makeNext, makes it current
    // (switchScreen) and releases the screen that was current, in the order `when` gives.
    // Callable from the current screen's own render and from a listener of its stage: the
    // released screen, and what its release hands to the end of the frame, are destroyed
    // when the frame ends; the caller touches it no further. When makeNext gives no screen
    // (null), nothing changes and the result is false; with BeforeNext it must give one.
    bool changeScreen(const ScreenMaker& makeNext, ReleaseOld when = ReleaseOld::AfterSwitch);

    // After each frame: destroys screens that are released and no longer current.
    void endFrame();

  private:
    AppScreen* current_ = nullptr;
    std::vector<std::unique_ptr<AppScreen>> screens_;
};

}  // namespace platform
