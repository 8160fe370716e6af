#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"

namespace platform {

// A picture in memory: width x height RGBA pixels, 4 bytes each, rows from the top.
class PixelImage {
  public:
    // Larger pictures are refused (by decodePng with PlatformError, and by the
    // constructor with std::length_error): at most MAX_SIDE pixels a side and MAX_PIXELS
    // (64 MiB of RGBA) in all.
    static constexpr int MAX_SIDE = 16384;
    static constexpr long long MAX_PIXELS = 16LL * 1024 * 1024;

    PixelImage(int width, int height);  // all pixels transparent black

    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::uint8_t* data() { return pixels_.data(); }

    void fill(const Color& color);
    void setPixel(int x, int y, const Color& color);
    // r | g << 8 | b << 16 | a << 24 of the pixel at (x, y), y from the top.
    std::uint32_t pixel(int x, int y) const;

    // Decodes a PNG file's bytes into RGBA. name is the file named in errors: a
    // PlatformError "name: reason" for anything that is not a whole, readable PNG.
    static PixelImage decodePng(const std::uint8_t* bytes, std::size_t size,
                                const std::string& name);

  private:
    // Leaves new bytes uninitialised, so a decoded picture is written only once.
    template <class T>
    struct Uninitialised : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = Uninitialised<U>;
        };
        Uninitialised() = default;
        template <class U>
        Uninitialised(const Uninitialised<U>&) noexcept {}
        template <class U>
        void construct(U* p) noexcept {
            ::new (static_cast<void*>(p)) U;
        }
        template <class U, class... Args>
        void construct(U* p, Args&&... args) {
            std::construct_at(p, std::forward<Args>(args)...);
        }
    };
    struct NoFill {};
    PixelImage(int width, int height, NoFill);

    int width_;
    int height_;
    std::vector<std::uint8_t, Uninitialised<std::uint8_t>> pixels_;
};

}  // namespace platform
