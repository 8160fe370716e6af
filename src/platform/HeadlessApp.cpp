/*
 * Runs a game frame by frame under the caller's control, with input that the caller queues instead
 * of a window's events. Queued events wait until the next frame, which delivers them in order
 * before the game renders. Retired objects are collected at the end of each frame and around
 * starting and stopping a game.
 */
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Retire.h"
#include "platform/Runtime.h"

namespace platform {

// Registers this app's device and textures in the shared runtime and drops input state left from
// before.
HeadlessApp::HeadlessApp(int width, int height) {
    Runtime& rt = runtime();
    rt.device = &device_;
    rt.textures = &textures_;
    rt.width = width;
    rt.height = height;
    rt.delta = 0.0f;
    rt.exitRequested = false;
    rt.headless = true;
    keyboard().clear();
    setInputTarget(nullptr);
}

// The game goes first, while the device and textures are still registered; the runtime's pointers
// are cleared last so that none outlives this object.
HeadlessApp::~HeadlessApp() {
    stop();
    collectRetired();
    shutdownAudio();
    setInputTarget(nullptr);
    keyboard().clear();
    textures_.clear();
    runtime().textures = nullptr;
    runtime().device = nullptr;
}

// The game is created before it is told its size, and whatever set-up retired is collected before
// the first frame.
void HeadlessApp::startGame(std::unique_ptr<ScreenGame> game) {
    stop();
    game_ = std::move(game);
    game_->create();
    game_->resize(runtime().width, runtime().height);
    game_->endFrame();
    collectRetired();
}

void HeadlessApp::stop() {
    if (game_) {
        game_->release();
        game_->endFrame();
        collectRetired();
        game_.reset();
    }
    // Also collects what the game's own destructor retired.
    collectRetired();
}

void HeadlessApp::frame(float delta) {
    for (const Event& e : pending_) {
        switch (e.kind) {
            case Event::KeyDown:
                keyboard().press(e.a);
                break;
            case Event::KeyUp:
                keyboard().release(e.a);
                break;
            case Event::Move:
                dispatchPointerMoved(e.a, e.b);
                break;
            case Event::Press:
                dispatchPointerPressed(e.a, e.b, PointerButton::Left);
                break;
            case Event::Release:
                dispatchPointerReleased(e.a, e.b, PointerButton::Left);
                break;
        }
    }
    pending_.clear();
    // Must follow the events, so that a key pressed in this batch counts as gone down in this very
    // frame.
    keyboard().beginFrame();
    // These releases wait for the next frame and come before input queued later, so tapping the
    // same key in two successive frames counts as two presses.
    for (int code : releaseNextFrame_) {
        pending_.push_back({Event::KeyUp, code, 0});
    }
    releaseNextFrame_.clear();

    runtime().delta = delta;
    device_.resetFrame();
    if (game_) {
        game_->render();
        game_->endFrame();
    }
    updateAudio();
    collectRetired();
    device_.finishFrame();
}

void HeadlessApp::frames(int count, float delta) {
    for (int i = 0; i < count; ++i) {
        frame(delta);
    }
}

void HeadlessApp::pressKey(int code) {
    pending_.push_back({Event::KeyDown, code, 0});
}
void HeadlessApp::releaseKey(int code) {
    pending_.push_back({Event::KeyUp, code, 0});
}
void HeadlessApp::tapKey(int code) {
    pressKey(code);
    releaseNextFrame_.push_back(code);
}
void HeadlessApp::movePointer(int x, int y) {
    pending_.push_back({Event::Move, x, y});
}
void HeadlessApp::pressPointer(int x, int y) {
    pending_.push_back({Event::Press, x, y});
}
void HeadlessApp::releasePointer(int x, int y) {
    pending_.push_back({Event::Release, x, y});
}
// Both events reach the target in the same frame, with no move sent before them.
void HeadlessApp::click(int x, int y) {
    pressPointer(x, y);
    releasePointer(x, y);
}

// Acts at once, unlike queued input; the runtime's size is set first so that the game reads the
// new one.
void HeadlessApp::resize(int width, int height) {
    runtime().width = width;
    runtime().height = height;
    device_.invalidate();
    if (game_) {
        game_->resize(width, height);
    }
}

}  // namespace platform
