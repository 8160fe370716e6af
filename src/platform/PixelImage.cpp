/*
 * Holds RGBA pixels in one tightly packed byte buffer and fills it from PNG data through libspng.
 * Both constructors share one size check and allocation; the public one then clears the bytes,
 * while decodePng leaves that out. Decoding checks the header before it allocates the pixels, and
 * each failure leaves as an exception, so no half-decoded picture is returned.
 */
#include "platform/PixelImage.h"

#include <spng.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/Error.h"

namespace platform {

PixelImage::PixelImage(int width, int height) : PixelImage(width, height, NoFill{}) {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
}

PixelImage::PixelImage(int width, int height, NoFill) : width_(width), height_(height) {
    // The side checks come first, then the product. 16384 x 1024 is exactly MAX_PIXELS and passes;
    // 16384 x 1025 is refused although both sides are allowed. Zero sides pass and give an empty
    // buffer.
    if (width < 0 || height < 0 || width > MAX_SIDE || height > MAX_SIDE ||
        static_cast<long long>(width) * height > MAX_PIXELS) {
        throw std::length_error("PixelImage: size out of range");
    }
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

void PixelImage::fill(const Color& color) {
    const std::uint32_t v = color.toRgba8888();
    // Lowest byte first, taken out by shifts, so the order in memory is the same whatever the
    // machine's byte order. setPixel and pixel use the same order.
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                   static_cast<std::uint8_t>(v >> 16),
                                   static_cast<std::uint8_t>(v >> 24)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        std::memcpy(&pixels_[i], bytes, 4);
    }
}

void PixelImage::setPixel(int x, int y, const Color& color) {
    // Pixels outside the picture are ignored, so a shape may be drawn partly over the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const std::uint32_t v = color.toRgba8888();
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

std::uint32_t PixelImage::pixel(int x, int y) const {
    // The offset is 4 * (y * width + x): in a picture 10 wide, pixel (3, 2) starts at byte 92. An
    // offset past the buffer throws std::out_of_range.
    const std::uint8_t* p = &pixels_.at((static_cast<std::size_t>(y) * width_ + x) * 4);
    // The top byte is widened to unsigned first; as a promoted int, 255 << 24 would not fit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

namespace {

struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

[[noreturn]] void fail(const std::string& name, const std::string& what, int err) {
    throw PlatformError(name,
                        "not a readable PNG picture (" + what + ": " + spng_strerror(err) + ")");
}

}  // namespace

PixelImage PixelImage::decodePng(const std::uint8_t* bytes, std::size_t size,
                                 const std::string& name) {
    // The deleter frees the context on every way out, including the throws from fail().
    std::unique_ptr<spng_ctx, SpngDeleter> ctx(spng_ctx_new(0));
    if (!ctx) {
        throw PlatformError(name, "out of memory while decoding the PNG picture");
    }
    // Bounds for what a file may make us allocate; larger pictures are refused.
    spng_set_image_limits(ctx.get(), MAX_SIDE, MAX_SIDE);
    // At most 16 MiB for one chunk and 64 MiB for the chunks kept in memory.
    spng_set_chunk_limits(ctx.get(), 1u << 24, 1u << 26);
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    int err = spng_set_png_buffer(ctx.get(), bytes, size);
    if (err) {
        fail(name, "buffer", err);
    }
    spng_ihdr ihdr{};
    err = spng_get_ihdr(ctx.get(), &ihdr);
    if (err) {
        fail(name, "header", err);
    }
    // The limits given to libspng bound each side but not the product. Checking here also makes an
    // oversized file end in a PlatformError with its name, not in the constructor's
    // std::length_error.
    if (ihdr.width == 0 || ihdr.height == 0 || ihdr.width > MAX_SIDE || ihdr.height > MAX_SIDE ||
        static_cast<long long>(ihdr.width) * ihdr.height > MAX_PIXELS) {
        throw PlatformError(name, "PNG picture of " + std::to_string(ihdr.width) + " x " +
                                      std::to_string(ihdr.height) + " pixels is too large");
    }
    std::size_t outSize = 0;
    err = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &outSize);
    if (err) {
        fail(name, "size", err);
    }
    // Every byte is written by the decoder, so the buffer is not cleared first.
    PixelImage image(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height), NoFill{});
    // The decoder writes outSize bytes into the buffer, so the two sizes must agree: width *
    // height * 4.
    if (outSize != image.pixels_.size()) {
        throw PlatformError(name, "PNG picture size does not match its header");
    }
    // SPNG_DECODE_TRNS applies the file's transparency chunk, so colours marked transparent there
    // get their alpha.
    err = spng_decode_image(ctx.get(), image.pixels_.data(), outSize, SPNG_FMT_RGBA8,
                            SPNG_DECODE_TRNS);
    if (err) {
        fail(name, "data", err);
    }
    return image;
}

}  // namespace platform
