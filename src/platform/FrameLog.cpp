/*
 * Writes the measurement log as text lines, flushing after each one. The object owns the open file
 * from construction and closes it when destroyed.
 */
#include "platform/FrameLog.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>

namespace platform {

std::unique_ptr<FrameLog> FrameLog::fromEnvironment() {
    const char* path = std::getenv("CRUMBLEWAY_FRAME_LOG");
    // An empty variable counts as unset. A file that cannot be opened also gives null, so the
    // caller sees no log rather than an error.
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        return nullptr;
    }
    return std::make_unique<FrameLog>(file);
}

FrameLog::~FrameLog() {
    std::fclose(file_);
}

long long FrameLog::wallMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void FrameLog::mark(const char* what, long long atMicros) {
    std::fprintf(file_, "%s %lld\n", what, atMicros);
    std::fflush(file_);
}

void FrameLog::frame(const Frame& f) {
    // The dash keeps the last column filled when there is no screen name.
    std::fprintf(file_, "frame %lld %lld %.3f %lld %lld %lld %d %p %s\n", frames_++, f.startMicros,
                 f.milliseconds, f.draws, f.uploads, f.uploadBytes, f.presented ? 1 : 0, f.screen,
                 f.screenName.empty() ? "-" : f.screenName.c_str());
    // Whole lines for a reader that looks while the game runs; a frame costs one write.
    std::fflush(file_);
}

std::string readableTypeName(const char* mangled) {
    int status = 0;
    // The demangled text is allocated with malloc and belongs to the caller, hence the free below;
    // on failure the mangled name is returned.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain != nullptr ? plain : mangled;
    std::free(plain);
    return name;
}

}  // namespace platform
