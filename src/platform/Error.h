#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Every failure of the platform layer (a missing or malformed file, a device that
// cannot be opened) is thrown as this, with the file and the reason in the text.
class PlatformError : public std::runtime_error {
  public:
    explicit PlatformError(const std::string& what) : std::runtime_error(what) {}
    PlatformError(const std::string& file, const std::string& reason)
        : std::runtime_error(file + ": " + reason) {}
};

}  // namespace platform
