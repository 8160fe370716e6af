/*
 * Forwards frame calls to one current screen, while screens_ owns the screens handed to
 * switchScreen. A change releases the old screen but keeps its object until endFrame, so the
 * change can be made from inside that screen's own render.
 */
#include "platform/Screen.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Runtime.h"

namespace platform {

void AppScreen::release() {
    if (released_) {
        return;
    }
    // Set before the resources go, so a release() reached again from within releaseResources()
    // returns at once.
    released_ = true;
    releaseResources();
}

ScreenGame::~ScreenGame() {
    // Newest first: a screen may hold references into ones made before it.
    while (!screens_.empty()) {
        screens_.pop_back();
    }
}

void ScreenGame::release() {
    if (current_) {
        current_->leave();
    }
}

void ScreenGame::pause() {
    if (current_) {
        current_->pause();
    }
}

void ScreenGame::render() {
    if (current_) {
        current_->render(deltaTime());
    }
}

void ScreenGame::resize(int width, int height) {
    if (current_) {
        current_->resize(width, height);
    }
}

void ScreenGame::resume() {
    if (current_) {
        current_->resume();
    }
}

void ScreenGame::switchScreen(std::unique_ptr<AppScreen> screen) {
    if (current_) {
        current_->leave();
    }
    // Taken before the move below empties `screen`. A null screen leaves nothing current, and the
    // forwarding calls then do nothing.
    current_ = screen.get();
    if (screen) {
        screens_.push_back(std::move(screen));
        current_->enter();
        current_->resize(windowWidth(), windowHeight());
    }
}

bool ScreenGame::changeScreen(const ScreenMaker& makeNext, ReleaseOld when) {
    AppScreen* old = current_;
    if (when == ReleaseOld::BeforeNext && old != nullptr) {
        old->release();
    }
    std::unique_ptr<AppScreen> next = makeNext();
    if (!next) {
        if (when == ReleaseOld::BeforeNext && old != nullptr) {
            // The released screen would stay current and be drawn.
            throw std::logic_error("changeScreen: no screen to follow a released one");
        }
        return false;
    }
    switchScreen(std::move(next));
    // The pointer is still good here: switchScreen only adds to screens_, and endFrame does the
    // erasing.
    if (old != nullptr) {
        old->release();  // a second release does nothing
    }
    return true;
}

void ScreenGame::endFrame() {
    std::erase_if(screens_, [this](const std::unique_ptr<AppScreen>& s) {
        // Both tests matter: a screen switched away from without a release is kept, and so is a
        // released one that is still current.
        return s.get() != current_ && s->isReleased();
    });
}

}  // namespace platform
