#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/RenderDevice.h"
#include "platform/Screen.h"
#include "platform/TextureStore.h"

namespace platform {

// The desktop window's settings; fields not set keep these defaults.
struct WindowConfig {
    int width = 640;
    int height = 480;
    bool resizable = true;
    std::string title;
};

// Opens the window with an OpenGL 3.3 core context, calls the game's create once and
// runs the main loop until the window is closed or requestExit is called. Frames are
// paced at 60 per second on any display (FramePacer); a frame that draws just what the
// window shows already is neither drawn nor swapped. Throws PlatformError when there is no
// display or no GL 3.3.
class DesktopApp {
  public:
    DesktopApp(ScreenGame& game, const WindowConfig& config);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    void run();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Runs a game with no window, no GPU and no audio device: frames are stepped by hand with
// a fixed elapsed time, and key and pointer events are injected between frames.
class HeadlessApp {
  public:
    explicit HeadlessApp(int width = 1280, int height = 720);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // Takes the game, calls its create and sizes it to the window.
    template <class Game>
    Game& start(std::unique_ptr<Game> game) {
        Game& g = *game;
        startGame(std::move(game));
        return g;
    }
    // Releases the game and destroys it with its screens while the device still exists
    // (the destructor does it too).
    void stop();

    // One frame: pending input, then the game's render with this elapsed time.
    void frame(float delta = 1.0f / 60.0f);
    void frames(int count, float delta = 1.0f / 60.0f);

    // Key events reach the game at the next frame.
    void pressKey(int code);
    void releaseKey(int code);
    // Press before the next frame and release before the one after.
    void tapKey(int code);

    // Pointer events in window pixels (origin top-left, y down).
    void movePointer(int x, int y);
    void pressPointer(int x, int y);
    void releasePointer(int x, int y);
    void click(int x, int y);

    void resize(int width, int height);

    RecordingDevice& device() { return device_; }
    ScreenGame* game() { return game_.get(); }

  private:
    void startGame(std::unique_ptr<ScreenGame> game);

    struct Event {
        enum Kind { KeyDown, KeyUp, Move, Press, Release } kind;
        int a = 0;
        int b = 0;
    };

    RecordingDevice device_;
    TextureStore textures_{device_};  // emptied before the device goes
    std::unique_ptr<ScreenGame> game_;
    std::vector<Event> pending_;
    std::vector<int> releaseNextFrame_;
};

}  // namespace platform
