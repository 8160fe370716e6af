// Feeds arbitrary bytes to the atlas reader: it must either read a layout or throw
// PlatformError, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Error.h"
#include "platform/PackedAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const platform::AtlasLayout layout = platform::AtlasLayout::parse(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
        for (const auto& f : layout.frames) {
            if (f.x + f.width > layout.pageWidth || f.y + f.height > layout.pageHeight) {
                __builtin_trap();  // a region outside its page got through
            }
        }
    } catch (const platform::PlatformError&) {
    }
    return 0;
}
