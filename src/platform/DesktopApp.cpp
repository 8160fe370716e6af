/*
 * Opens an SDL window with an OpenGL 3.3 core context and runs a game in it until an exit is
 * requested. The constructor builds window, context, device and texture store in that order and
 * publishes the last two through runtime(); the destructor takes them down in reverse. In between,
 * run turns SDL events into keyboard, pointer and game calls, renders, swaps only when the device
 * reports a new picture, and ends the frame with the pacer. Impl holds the state these share, and
 * run relies on the size and swap interval the constructor has set.
 */
#include <SDL.h>
#include <epoxy/gl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstdlib>
#include <thread>
#include <typeinfo>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Error.h"
#include "platform/FrameLog.h"
#include "platform/FramePacer.h"
#include "platform/GlDevice.h"
#include "platform/LoadedLibraries.h"
#include "platform/Retire.h"
#include "platform/Runtime.h"

namespace platform {
namespace {

// now and sleepUntil count seconds from the same steady_clock epoch, so a time computed from now
// can be passed to sleepUntil; changes to the wall clock do not disturb it.
class SteadyClock final : public FramePacer::Clock {
  public:
    double now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void sleepUntil(double seconds) override {
        const auto at = std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(seconds)));
        std::this_thread::sleep_until(at);
    }
};

// Letters and digits map by offset, which needs Keys::A and Keys::NUM_0 to start runs in the same
// order as SDL's: SDLK_c is SDLK_a + 2 and gives Keys::A + 2. Unlisted keys share Keys::OTHER, so
// they cannot be told apart afterwards.
int keyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return Keys::A + static_cast<int>(key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return Keys::NUM_0 + static_cast<int>(key - SDLK_0);
    }
    switch (key) {
        case SDLK_SPACE:
            return Keys::SPACE;
        case SDLK_ESCAPE:
            return Keys::ESCAPE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Keys::ENTER;
        case SDLK_UP:
            return Keys::UP;
        case SDLK_DOWN:
            return Keys::DOWN;
        case SDLK_LEFT:
            return Keys::LEFT;
        case SDLK_RIGHT:
            return Keys::RIGHT;
        default:
            return Keys::OTHER;
    }
}

// Buttons beyond these three, such as side buttons, act as the left one.
PointerButton pointerButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_RIGHT:
            return PointerButton::Right;
        case SDL_BUTTON_MIDDLE:
            return PointerButton::Middle;
        default:
            return PointerButton::Left;
    }
}

}  // namespace

struct DesktopApp::Impl {
    ScreenGame& game;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlDevice> device;
    std::unique_ptr<TextureStore> textures;
    std::unique_ptr<FrameLog> log;  // only for a measurement run
    // Declared before pacer, which is given it at construction; members are built in this order.
    SteadyClock clock;
    FramePacer pacer{clock, 0};
    // No real rate is -1, so the first chooseSwapInterval sets the interval even when the rate is
    // unknown (0).
    int refreshHz = -1;
    bool minimised = false;
    // Frames since the screen last changed or a texture went up, and whether the memory
    // freed since then has gone back to the system.
    int settledFrames = 0;
    bool trimmed = false;
    // Window coordinates to drawable pixels (differs on high-density displays).
    float pointerScaleX = 1.0f;
    float pointerScaleY = 1.0f;

    explicit Impl(ScreenGame& g) : game(g) {}

    // Building a screen and putting pictures on the device free much (file contents, decoded
    // pixels, the driver's upload copies) in the middle of the heaps, where the allocator
    // keeps it. Once loading has been over for a while, hand the free pages back: this
    // runs once per quiet spell, never in the frame that opens a screen.
    static constexpr int TRIM_AFTER_FRAMES = 30;
    // A frame that changed the screen or uploaded a texture counts as loaded and starts the count
    // again: with uploads in frame 10 and none after, the trim comes in frame 40.
    void settle(bool loaded) {
        if (loaded) {
            settledFrames = 0;
            trimmed = false;
            return;
        }
        if (!trimmed && ++settledFrames >= TRIM_AFTER_FRAMES) {
#if defined(__GLIBC__)
            malloc_trim(0);
#endif
            trimmed = true;
        }
    }

    void updateSize() {
        int w = 0;
        int h = 0;
        int ww = 0;
        int wh = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        SDL_GetWindowSize(window, &ww, &wh);
        // A drawable 1600 wide in a window 800 wide gives a scale of 2, so a pointer at 300 lands
        // on pixel 600. A window of size 0 gets a scale of 1 instead of a division by zero.
        pointerScaleX = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
        pointerScaleY = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f;
        runtime().width = w;
        runtime().height = h;
    }

    // Vsync where the display's refresh gives 60 frames a second, else none (the clock
    // paces); asked again when the window moves to another display.
    void chooseSwapInterval() {
        SDL_DisplayMode mode{};
        const int hz = SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0;
        if (hz == refreshHz) {
            return;
        }
        refreshHz = hz;
        int interval = FramePacer::swapIntervalFor(hz);
        // A driver may refuse the interval; the pacer is then told 0, the one fallen back to, not
        // the one asked for.
        if (SDL_GL_SetSwapInterval(interval) != 0) {
            interval = 0;
            SDL_GL_SetSwapInterval(0);
        }
        pacer.setSwapInterval(interval);
    }

    int px(int x) const {
        return static_cast<int>(static_cast<float>(x) * pointerScaleX);
    }
    int py(int y) const {
        return static_cast<int>(static_cast<float>(y) * pointerScaleY);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                runtime().exitRequested = true;
                break;
            case SDL_KEYDOWN:
                // A held key sends repeated key-downs; only the first counts as a press.
                if (!e.key.repeat) {
                    keyboard().press(keyCode(e.key.keysym.sym));
                }
                break;
            case SDL_KEYUP:
                keyboard().release(keyCode(e.key.keysym.sym));
                break;
            case SDL_MOUSEMOTION:
                dispatchPointerMoved(px(e.motion.x), py(e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                dispatchPointerPressed(px(e.button.x), py(e.button.y),
                                       pointerButton(e.button.button));
                break;
            case SDL_MOUSEBUTTONUP:
                dispatchPointerReleased(px(e.button.x), py(e.button.y),
                                        pointerButton(e.button.button));
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        updateSize();
                        device->invalidate();
                        // A window shrunk to nothing reports 0; the game is not asked to lay
                        // itself out for that size, though runtime() holds it.
                        if (runtime().width > 0 && runtime().height > 0) {
                            game.resize(runtime().width, runtime().height);
                        }
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        // The loop leaves out frames equal to the one shown, but an exposed window
                        // may have lost that picture, so the device is told.
                        device->invalidate();
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        chooseSwapInterval();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The flag pairs the calls: pause runs once per minimised spell, and
                        // resume only after it, as a window can also be maximised without having
                        // been minimised.
                        if (!minimised) {
                            minimised = true;
                            game.pause();
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        device->invalidate();
                        if (minimised) {
                            minimised = false;
                            game.resume();
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Keys released while the window has no focus never reach us.
                        keyboard().clear();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
};

DesktopApp::DesktopApp(ScreenGame& game, const WindowConfig& config)
    : impl_(std::make_unique<Impl>(game)) {
#if defined(__GLIBC__)
    // Large blocks (decoded pictures and glyph pages on their way to the device, texture
    // storage) come straight from the system and go back to it when freed. By default the
    // allocator raises that limit to the largest block freed so far, after which such
    // blocks come from the heap and stay there once they are done with.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX11 = x11 && *x11;
    const bool hasWayland = wayland && *wayland;
    if (!hasX11 && !hasWayland) {
        throw PlatformError("display", "no display to open the window on (DISPLAY is not set)");
    }
    // Prefer X11 when it is there, so SDL does not probe (and complain about) others.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, hasX11 ? "x11" : "wayland");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw PlatformError("display", std::string("cannot open a window: ") + SDL_GetError());
    }
    // These take effect when the window and context are created, so they must be set before.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    impl_->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (!impl_->window) {
        // Copied before SDL_Quit, which may clear the message. The destructor does not run when
        // the constructor throws, so what has been set up by now is taken down here.
        const std::string why = SDL_GetError();
        SDL_Quit();
        throw PlatformError("display", "cannot open a window: " + why);
    }
    impl_->log = FrameLog::fromEnvironment();
    if (impl_->log) {
        impl_->log->mark("mapped", FrameLog::wallMicros());
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(impl_->window);
        SDL_Quit();
        throw PlatformError("OpenGL", "no OpenGL 3.3 core context: " + why);
    }
    try {
        impl_->device = std::make_unique<GlDevice>();
    } catch (...) {
        SDL_GL_DeleteContext(impl_->context);
        SDL_DestroyWindow(impl_->window);
        SDL_Quit();
        throw;
    }
    if (impl_->log) {
        impl_->log->mark("context", FrameLog::wallMicros());
    }
    impl_->textures = std::make_unique<TextureStore>(*impl_->device);
    // runtime() gets plain pointers; impl_ keeps ownership, and the destructor sets them to null
    // before the objects go.
    Runtime& rt = runtime();
    rt.device = impl_->device.get();
    rt.textures = impl_->textures.get();
    rt.headless = false;
    rt.exitRequested = false;
    rt.delta = 0.0f;
    impl_->updateSize();
    impl_->chooseSwapInterval();
}

// The order matters: retired objects and sound go while device and textures still exist, the
// texture store goes before the device it was built on, and the device before the context, as GL
// objects can only be freed while their context is current.
DesktopApp::~DesktopApp() {
    collectRetired();
    shutdownAudio();
    setInputTarget(nullptr);
    runtime().textures = nullptr;
    impl_->textures.reset();
    runtime().device = nullptr;
    impl_->device.reset();
    pinLoadedLibraries();
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    SDL_Quit();
}

void DesktopApp::run() {
    using Clock = std::chrono::steady_clock;
    ScreenGame& game = impl_->game;
    GlDevice& device = *impl_->device;
    game.create();
    game.resize(runtime().width, runtime().height);
    game.endFrame();
    collectRetired();
    if (impl_->log) {
        impl_->log->mark("created", FrameLog::wallMicros());
    }

    // Taken after create, so the time spent setting up counts in no frame; the first delta is 0
    // all the same.
    auto last = Clock::now();
    bool first = true;
    while (!runtime().exitRequested) {
        // The counters and the screen are read before the events, so uploads and screen changes
        // made while handling them belong to this frame too.
        const long long frameStart = impl_->log ? FrameLog::wallMicros() : 0;
        const long long drawsBefore = device.drawCalls();
        const long long uploadsBefore = device.textureUploads();
        const long long bytesBefore = device.uploadedBytes();
        const AppScreen* screenBefore = game.getScreen();
        SDL_Event e;
        if (impl_->minimised) {
            // Nothing is drawn while minimised; wait for events instead of spinning.
            if (SDL_WaitEventTimeout(&e, 100)) {
                impl_->handle(e);
            }
            while (SDL_PollEvent(&e)) {
                impl_->handle(e);
            }
            // Moving last along keeps the minimised time out of the next delta; an hour spent
            // minimised would otherwise reach the game as one step of 3600 seconds.
            last = Clock::now();
            continue;
        }
        while (SDL_PollEvent(&e)) {
            impl_->handle(e);
        }
        if (runtime().exitRequested) {
            break;
        }
        keyboard().beginFrame();
        const auto now = Clock::now();
        runtime().delta = first ? 0.0f : std::chrono::duration<float>(now - last).count();
        first = false;
        last = now;

        game.render();
        game.endFrame();
        updateAudio();
        collectRetired();
        // A frame that draws what the window shows already is neither drawn nor swapped.
        const bool shown = device.finishFrame();
        if (shown) {
            SDL_GL_SwapWindow(impl_->window);
        }
        if (impl_->log) {
            FrameLog::Frame f;
            f.startMicros = frameStart;
            // Covers events, rendering and the swap, but not the pacer's part, which comes after.
            f.milliseconds = static_cast<double>(FrameLog::wallMicros() - frameStart) / 1000.0;
            f.draws = device.drawCalls() - drawsBefore;
            f.uploads = device.textureUploads() - uploadsBefore;
            f.uploadBytes = device.uploadedBytes() - bytesBefore;
            f.presented = shown;
            const AppScreen* current = game.getScreen();
            f.screen = current;
            // With no screen the name keeps its default; typeid(*current) must not be given a null
            // pointer.
            if (current != nullptr) {
                f.screenName = readableTypeName(typeid(*current).name());
            }
            impl_->log->frame(f);
        }
        impl_->settle(game.getScreen() != screenBefore || device.textureUploads() != uploadsBefore);
        // The pacer is told whether a swap took place, since a frame that was not swapped has not
        // waited for vsync.
        impl_->pacer.endFrame(shown);
    }
    // The game goes while the device and texture store still exist; the destructor removes those
    // later.
    game.release();
    game.endFrame();
    collectRetired();
}

}  // namespace platform
