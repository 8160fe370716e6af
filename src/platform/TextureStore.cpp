/*
 * Puts each picture file on the device once and hands out the same region afterwards. picture()
 * looks the file's path up in pictures_; on a miss it decodes the file and calls place(), which
 * gives a large picture its own texture and writes a small one into the newest shared page.
 * uploadIfDecoded() takes the same way, but only with pixels that are decoded already. Regions
 * refer to textures owned by ownTextures_ and pages_, so wherever both go, the regions go first.
 */
#include "platform/TextureStore.h"

#include <algorithm>
#include <cstring>

#include "platform/DecodedImages.h"
#include "platform/Error.h"
#include "platform/Runtime.h"

namespace platform {

namespace {

// Transparent pixels around each picture on a page, filled with the picture's own edge so
// that a coordinate rounded just past its edge finds the same colour as on a texture of its
// own (clamped at the edge).
constexpr int GUTTER = 1;

// `pixels` with its edge pixels repeated GUTTER times all round.
PixelImage withGutter(const PixelImage& pixels) {
    const int w = pixels.width();
    const int h = pixels.height();
    PixelImage out(w + 2 * GUTTER, h + 2 * GUTTER);
    for (int y = 0; y < out.height(); ++y) {
        const int sy = std::clamp(y - GUTTER, 0, h - 1);
        for (int x = 0; x < out.width(); ++x) {
            // Clamping repeats the edge: for a picture 3 wide, x runs from 0 to 4 and reads
            // columns 0, 0, 1, 2, 2. Rows work the same way, which also fills the corners.
            const int sx = std::clamp(x - GUTTER, 0, w - 1);
            std::memcpy(out.data() + (static_cast<std::size_t>(y) * out.width() + x) * 4,
                        pixels.data() + (static_cast<std::size_t>(sy) * w + sx) * 4, 4);
        }
    }
    return out;
}

}  // namespace

// A shared page: rows of pictures, left to right; a picture that does not fit its row
// starts a new one.
struct TextureStore::Page {
    std::unique_ptr<TextureImage> texture;
    int penX = 0;
    int rowY = 0;
    int rowHeight = 0;

    // The top-left corner for a w x h cell, or false when the page is full.
    bool fit(int w, int h, int& x, int& y) {
        // The largest cell is 258 a side (256 and two gutters), so three go in a row: a fourth
        // would end at 1032, past 1024, and moves below the tallest cell of the row.
        if (penX + w > PAGE_SIDE) {
            penX = 0;
            rowY += rowHeight;
            rowHeight = 0;
        }
        if (rowY + h > PAGE_SIDE) {
            return false;
        }
        x = penX;
        y = rowY;
        penX += w;
        rowHeight = std::max(rowHeight, h);
        return true;
    }
};

TextureStore::TextureStore(RenderDevice& device) : device_(&device) {}

TextureStore::~TextureStore() = default;

const PictureRegion& TextureStore::picture(const std::string& assetName) {
    return picture(assetFile(assetName));
}

const PictureRegion& TextureStore::picture(const AssetFile& file) {
    const std::string key = file.path().string();
    const auto it = pictures_.find(key);
    if (it != pictures_.end()) {
        return *it->second;
    }
    const std::shared_ptr<const PixelImage> pixels = decodedPng(file);
    const PictureRegion& placed = place(key, *pixels);
    // The device holds the picture now, for good.
    forgetDecodedImage(file);
    return placed;
}

const PictureRegion& TextureStore::picture(const std::string& assetName, TextureFilter filter) {
    return picture(assetFile(assetName), filter);
}

const PictureRegion& TextureStore::picture(const AssetFile& file, TextureFilter filter) {
    const PictureRegion& region = picture(file);
    // Finding the texture among the store's own ones tells it from a shared page, whose filter
    // would change for all its pictures. The picture is placed before this test, so it stays in
    // the store even when the call ends in the error below.
    for (const std::unique_ptr<TextureImage>& own : ownTextures_) {
        if (own.get() == region.texture()) {
            own->setFilter(filter);
            return region;
        }
    }
    if (filter == TextureFilter::Nearest) {
        return region;  // as every shared page is
    }
    throw PlatformError(file.name(), "too small to be drawn with a filter of its own");
}

bool TextureStore::holds(const AssetFile& file) const {
    return pictures_.contains(file.path().string());
}

bool TextureStore::release(const AssetFile& file) {
    const auto it = pictures_.find(file.path().string());
    if (it == pictures_.end()) {
        return false;
    }
    const TextureImage* texture = it->second->texture();
    const auto own = std::find_if(ownTextures_.begin(), ownTextures_.end(),
                                  [texture](const auto& t) { return t.get() == texture; });
    if (own == ownTextures_.end()) {
        return false;
    }
    pictures_.erase(it);
    ownTextures_.erase(own);
    return true;
}

const PictureRegion& TextureStore::place(const std::string& key, const PixelImage& pixels) {
    const int w = pixels.width();
    const int h = pixels.height();
    // One side over the limit is enough: 256 x 256 goes on a page, 257 x 1 gets its own texture.
    if (w > SHARED_SIDE || h > SHARED_SIDE) {
        ownTextures_.push_back(std::make_unique<TextureImage>(pixels, *device_));
        auto region = std::make_unique<PictureRegion>(*ownTextures_.back());
        return *pictures_.emplace(key, std::move(region)).first->second;
    }
    const int cellW = w + 2 * GUTTER;
    const int cellH = h + 2 * GUTTER;
    int x = 0;
    int y = 0;
    // Only the newest page is tried; room left on earlier ones stays unused.
    if (pages_.empty() || !pages_.back()->fit(cellW, cellH, x, y)) {
        auto page = std::make_unique<Page>();
        page->texture = std::make_unique<TextureImage>(PAGE_SIDE, PAGE_SIDE, *device_);
        pages_.push_back(std::move(page));
        // This cannot fail: the page is empty and the cell is at most 258 a side.
        pages_.back()->fit(cellW, cellH, x, y);
    }
    TextureImage& page = *pages_.back()->texture;
    page.write(x, y, withGutter(pixels));
    // The region leaves the gutter out: a cell at (258, 0) gives a picture at (259, 1).
    auto region = std::make_unique<PictureRegion>(page, x + GUTTER, y + GUTTER, w, h);
    return *pictures_.emplace(key, std::move(region)).first->second;
}

bool TextureStore::uploadIfDecoded(const AssetFile& file) {
    if (holds(file)) {
        forgetDecodedImage(file);  // decoded again meanwhile, for nothing
        return true;
    }
    const std::shared_ptr<const PixelImage> pixels = keptDecodedImage(file);
    if (!pixels) {
        return false;
    }
    place(file.path().string(), *pixels);
    forgetDecodedImage(file);
    return true;
}

const TextureImage* TextureStore::find(const std::string& key) const {
    const auto it = kept_.find(key);
    return it == kept_.end() ? nullptr : it->second.get();
}

const TextureImage& TextureStore::keep(const std::string& key,
                                       std::unique_ptr<TextureImage> texture) {
    // A new key makes an empty slot here, which takes the texture. With a filled slot the texture
    // passed in is freed instead. It must not be null for a new key, since the slot is
    // dereferenced below.
    std::unique_ptr<TextureImage>& slot = kept_[key];
    if (!slot) {
        slot = std::move(texture);
    }
    return *slot;
}

std::size_t TextureStore::textureCount() const {
    return ownTextures_.size() + pages_.size() + kept_.size();
}

void TextureStore::clear() {
    pictures_.clear();
    kept_.clear();
    pages_.clear();
    ownTextures_.clear();
}

TextureStore& textureStore() {
    if (runtime().textures == nullptr) {
        throw PlatformError("graphics", "no texture store: the application is not running");
    }
    return *runtime().textures;
}

}  // namespace platform
