#pragma once

#include <cstddef>
#include <memory>

#include "platform/Files.h"
#include "platform/PixelImage.h"

namespace platform {

// The decoded pixels of a PNG file of the asset folder. Pictures decoded before are kept
// (up to DECODED_IMAGES_BUDGET bytes, the least recently used going first) until a texture
// holds them (the texture's maker forgets them then), so a picture the warm-up decoded
// ahead is read but not decoded again. An entry is used only when the file still holds the
// very bytes it was decoded from. Errors are those of AssetFile::readBytes and
// PixelImage::decodePng; a file that fails is not kept.
std::shared_ptr<const PixelImage> decodedPng(const AssetFile& file);

// Bytes of pixels and file contents that may be kept.
inline constexpr std::size_t DECODED_IMAGES_BUDGET = 64u << 20;

// The pixels kept for the file, without reading it (null when none are kept): for a
// picture decoded ahead that is about to be put on the device.
std::shared_ptr<const PixelImage> keptDecodedImage(const AssetFile& file);
// Drops the file's kept pixels (once the device holds them for good).
void forgetDecodedImage(const AssetFile& file);
// Drops every kept picture (pixels still in use stay alive with their users).
void forgetDecodedImages();
// Pictures and bytes kept now.
std::size_t decodedImagesKept();
std::size_t decodedImagesBytes();
// PNG files decoded (not found kept) in this run, on any thread.
std::size_t pngDecodes();

}  // namespace platform
