#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/PixelImage.h"
#include "platform/RenderDevice.h"

namespace platform {

// A picture on the drawing device. Owns the device texture, which its destructor
// frees. Texture coordinate v = 0 is the top row of the picture.
class TextureImage {
  public:
    // From a PNG asset file; PlatformError naming the file when it is missing or bad.
    explicit TextureImage(const AssetFile& file);
    // The same from the asset's name.
    explicit TextureImage(const std::string& assetName);
    explicit TextureImage(const PixelImage& pixels);
    // On a given device rather than the running application's.
    TextureImage(const PixelImage& pixels, RenderDevice& device);
    // Of that size, its pixels undefined until written.
    TextureImage(int width, int height, RenderDevice& device);
    // A picture drawn white with `coverage` (width * height bytes, rows from the top) as its
    // alpha, in a quarter of the memory of the same picture in RGBA (glyph pages).
    static std::unique_ptr<TextureImage> fromCoverage(int width, int height,
                                                      const std::uint8_t* coverage,
                                                      RenderDevice& device);
    ~TextureImage();

    TextureImage(const TextureImage&) = delete;
    TextureImage& operator=(const TextureImage&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureId id() const { return id_; }

    // How the device samples the texture between its pixels; Nearest until set.
    void setFilter(TextureFilter filter);
    TextureFilter filter() const { return filter_; }

    // Replaces the pixels of a rectangle (x, y from the top-left corner) with `pixels`,
    // which must fit inside.
    void write(int x, int y, const PixelImage& pixels);

  private:
    struct Made {};
    TextureImage(Made, RenderDevice& device, TextureId id, int width, int height)
        : device_(&device), id_(id), width_(width), height_(height) {}
    void upload(const PixelImage& pixels);

    RenderDevice* device_;
    TextureId id_ = 0;
    int width_ = 0;
    int height_ = 0;
    TextureFilter filter_ = TextureFilter::Nearest;
};

}  // namespace platform
