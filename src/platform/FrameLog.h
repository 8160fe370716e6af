#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace platform {

// What a measurement run of the desktop window reads (tools/measure_window.sh): when the
// environment variable CRUMBLEWAY_FRAME_LOG names a file, the desktop loop writes there one
// line when the window is mapped and one line per frame (its start, how long it took from
// input to swap, the device's draw calls and texture uploads in it, whether it was presented,
// and which screen was current at its end). Only that script sets the variable; without it
// nothing is written and nothing else changes.
class FrameLog {
  public:
    // The log the environment asks for, or null.
    static std::unique_ptr<FrameLog> fromEnvironment();
    explicit FrameLog(std::FILE* file) : file_(file) {}
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // Microseconds of the wall clock, as `date +%s%N` / 1000 gives them.
    static long long wallMicros();

    // A moment of the start-up: "mapped" (the window is on the screen), "context" (OpenGL is
    // ready), "created" (the game has made its first screen).
    void mark(const char* what, long long atMicros);
    struct Frame {
        long long startMicros = 0;
        double milliseconds = 0.0;
        long long draws = 0;
        long long uploads = 0;
        long long uploadBytes = 0;
        bool presented = true;
        const void* screen = nullptr;
        std::string screenName;
    };
    void frame(const Frame& frame);

  private:
    std::FILE* file_;
    long long frames_ = 0;
};

// The class name of an object of a polymorphic type, readable ("world::PlayScreen").
std::string readableTypeName(const char* mangled);

}  // namespace platform
