#pragma once

// A real window with an OpenGL 3.3 context for the tests that draw through GlDevice and
// read the result back.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/GlDevice.h"
#include "platform/LoadedLibraries.h"

namespace gltest {

// True where there is a display to open a window on.
inline bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// A borderless window with a double-buffered OpenGL 3.3 core context and our device on
// it. open() fails the test where SDL cannot make them; close() undoes what open() made.
class GlWindow {
  public:
    GlWindow() = default;
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow() { close(); }

    void open(const char* title, int width, int height) {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        videoStarted_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ =
            SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(context_, nullptr) << SDL_GetError();
        platform::pinLoadedLibraries();
        device_ = std::make_unique<platform::GlDevice>();
    }

    void close() {
        device_.reset();
        if (context_) {
            SDL_GL_DeleteContext(context_);
            context_ = nullptr;
        }
        if (window_) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (videoStarted_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            videoStarted_ = false;
        }
    }

    platform::GlDevice& device() { return *device_; }
    // Draws what the device gathered since the last frame into the back buffer, whatever
    // the window showed before.
    void drawFrame() {
        device_->invalidate();
        ASSERT_TRUE(device_->finishFrame());
    }
    void swap() { SDL_GL_SwapWindow(window_); }

  private:
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<platform::GlDevice> device_;
};

// The back buffer's lower-left width x height pixels as r, g, b, a bytes, rows from the
// top.
inline std::vector<std::uint8_t> readBackRows(int width, int height) {
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomFirst(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    std::vector<std::uint8_t> topFirst;
    topFirst.reserve(bottomFirst.size());
    for (int y = height - 1; y >= 0; --y) {
        const auto row = bottomFirst.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
        topFirst.insert(topFirst.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return topFirst;
}

}  // namespace gltest
