#pragma once

namespace platform {

// In sanitizer builds, keeps every loaded library (the OpenGL driver above all) mapped
// after SDL lets go of it, so that leak reports at exit can name the library a leak
// comes from (and the system-library suppressions match) instead of "<unknown module>".
// Does nothing in other builds.
void pinLoadedLibraries();

}  // namespace platform
