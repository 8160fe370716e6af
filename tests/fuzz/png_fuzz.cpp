// Feeds arbitrary bytes to the PNG decoder: it must either decode a picture or throw
// PlatformError, never crash.
#include <cstddef>
#include <cstdint>

#include "platform/Error.h"
#include "platform/PixelImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const platform::PixelImage image = platform::PixelImage::decodePng(data, size, "fuzz.png");
        if (image.width() <= 0 || image.height() <= 0) {
            __builtin_trap();
        }
        // Touch the last pixel: the buffer must be as large as the picture says.
        volatile std::uint32_t last = image.pixel(image.width() - 1, image.height() - 1);
        (void)last;
    } catch (const platform::PlatformError&) {
    }
    return 0;
}
