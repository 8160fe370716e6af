/* The yardstick for tools/measure_window.sh: a bare SDL2 window of 1280 x 720 with an
 * OpenGL 3.3 core context that only clears to black and swaps, 60 times a second (vsync on;
 * where the swap does not wait, as under Xvfb, it sleeps off the rest of the frame).
 * With a file name as its argument it writes there, in the game's frame-log format, when
 * the window was mapped, when OpenGL was ready and its first frames.
 * Build: cc -O2 bare_window.c $(pkg-config --cflags --libs sdl2 epoxy) -o bare_window */
#include <SDL.h>
#include <epoxy/gl.h>
#include <stdio.h>
#include <time.h>

static long long wall_micros(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

static double mono_seconds(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
    FILE* log = argc > 1 ? fopen(argv[1], "w") : NULL;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("Bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (window == NULL) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    if (log) {
        fprintf(log, "mapped %lld\n", wall_micros());
        fflush(log);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == NULL) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    if (log) {
        fprintf(log, "context %lld\n", wall_micros());
        fflush(log);
    }
    const double period = 1.0 / 60.0;
    double next = mono_seconds();
    long long frame = 0;
    int running = 1;
    while (running) {
        const long long start = wall_micros();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                running = 0;
            }
        }
        int w = 0;
        int h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (log && frame < 10) {
            fprintf(log, "frame %lld %lld %.3f 0 0 0 1 0 bare\n", frame, start,
                    (double)(wall_micros() - start) / 1000.0);
            fflush(log);
        }
        ++frame;
        next += period;
        const double now = mono_seconds();
        if (next > now) {
            SDL_Delay((Uint32)((next - now) * 1000.0));
        } else if (now - next > 0.1) {
            next = now;
        }
    }
    if (log) {
        fclose(log);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
