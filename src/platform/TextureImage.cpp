/*
 * Creates, fills and frees textures on the drawing device. Constructors given pixels or a PNG file
 * go through upload(), which takes the size from the pixels, while the one given only a size
 * leaves the contents to later write() calls. The device is held by plain pointer, so it has to
 * outlive the textures made on it.
 */
#include "platform/TextureImage.h"

#include <stdexcept>

#include "platform/DecodedImages.h"
#include "platform/Runtime.h"

namespace platform {

TextureImage::TextureImage(const AssetFile& file) : device_(&renderDevice()) {
    // The pixels are held by a temporary that lives until the end of this statement, and are
    // dropped from the decoded images only after the upload.
    upload(*decodedPng(file));
    forgetDecodedImage(file);  // on the device now
}

TextureImage::TextureImage(const std::string& assetName) : TextureImage(assetFile(assetName)) {}

TextureImage::TextureImage(const PixelImage& pixels) : device_(&renderDevice()) {
    upload(pixels);
}

TextureImage::TextureImage(const PixelImage& pixels, RenderDevice& device) : device_(&device) {
    upload(pixels);
}

TextureImage::TextureImage(int width, int height, RenderDevice& device)
    : device_(&device), width_(width), height_(height) {
    id_ = device_->createTexture(width, height, nullptr);
}

std::unique_ptr<TextureImage> TextureImage::fromCoverage(int width, int height,
                                                         const std::uint8_t* coverage,
                                                         RenderDevice& device) {
    const TextureId id = device.createCoverageTexture(width, height, coverage);
    return std::unique_ptr<TextureImage>(new TextureImage(Made{}, device, id, width, height));
}

void TextureImage::write(int x, int y, const PixelImage& pixels) {
    // Touching the edge is allowed: at x = 1022 in a texture 1024 wide, 2 columns fit and 3 throw.
    if (x < 0 || y < 0 || x + pixels.width() > width_ || y + pixels.height() > height_) {
        throw std::out_of_range("TextureImage::write: the pixels do not fit the texture");
    }
    device_->updateTexture(id_, x, y, pixels.width(), pixels.height(), pixels.data());
}

void TextureImage::setFilter(TextureFilter filter) {
    if (filter != filter_) {
        device_->setTextureFilter(id_, filter);
        filter_ = filter;
    }
}

TextureImage::~TextureImage() {
    // An id of 0 stands for no texture.
    if (id_ != 0) {
        device_->destroyTexture(id_);
    }
}

void TextureImage::upload(const PixelImage& pixels) {
    width_ = pixels.width();
    height_ = pixels.height();
    id_ = device_->createTexture(width_, height_, pixels.data());
}

}  // namespace platform
