#include "platform/TextureImage.h"

#include "platform/DecodedImages.h"
#include "platform/Runtime.h"

namespace platform {

TextureImage::TextureImage(const AssetFile& file) : device_(&renderDevice()) {
    upload(*decodedPng(file));
}

TextureImage::TextureImage(const std::string& assetName) : TextureImage(assetFile(assetName)) {}

TextureImage::TextureImage(const PixelImage& pixels) : device_(&renderDevice()) {
    upload(pixels);
}

TextureImage::TextureImage(const PixelImage& pixels, RenderDevice& device) : device_(&device) {
    upload(pixels);
}

TextureImage::~TextureImage() {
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
