#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/PictureRegion.h"
#include "platform/RenderDevice.h"
#include "platform/TextureImage.h"

namespace platform {

// The pictures of asset files on the drawing device, each put there once and shared by
// everything that shows it, and kept until the store is emptied: a level opened again, or
// its thirtieth pickup, uploads nothing. Small pictures (at most SHARED_SIDE pixels a side)
// are placed side by side on shared page textures, so the sprites and map tiles that show
// them draw together in one draw call; larger ones get a texture of their own. Other
// textures (the glyph pages of fonts) are kept under a name of their own.
//
// The running application has one (textureStore()), emptied when its drawing device goes;
// what the store handed out must not be drawn after that. Main thread only.
//
// Use: textureStore().picture("sprites/pickup.png") for the picture of a file (take a
// PictureRegion of it for part of it); PackedAtlas(assetFile(name), textureStore()) for an
// atlas whose page the store keeps; maps loaded by a default TileMapLoader take their
// tileset pictures from it, and fonts made by TrueTypeFontMaker their glyph pages.
class TextureStore {
  public:
    static constexpr int SHARED_SIDE = 256;
    static constexpr int PAGE_SIDE = 1024;

    explicit TextureStore(RenderDevice& device);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // The file's picture: the whole picture, on its own texture or a shared page. Put on
    // the device at the first call (from the pixels the warm-up decoded, when it did; they
    // are then forgotten) and the same object afterwards. PlatformError naming the file when
    // it is missing or not a whole PNG.
    const PictureRegion& picture(const std::string& assetName);
    const PictureRegion& picture(const AssetFile& file);
    // The same, its texture sampled with `filter` from now on (until another call says
    // otherwise). A filter belongs to a whole texture, so only a picture on a texture of its
    // own can be smooth: PlatformError naming the file for one on a shared page.
    const PictureRegion& picture(const std::string& assetName, TextureFilter filter);
    const PictureRegion& picture(const AssetFile& file, TextureFilter filter);
    bool holds(const AssetFile& file) const;
    // Takes the file's picture off the device when it has a texture of its own (one on a
    // shared page stays with its page) and returns true; a later picture() puts it there
    // again. What the store handed out for the file must not be drawn after this.
    bool release(const AssetFile& file);

    // Puts the file's picture on the device if its pixels are decoded already (by the
    // warm-up), else does nothing. True when the store holds the picture afterwards.
    bool uploadIfDecoded(const AssetFile& file);

    // A texture kept under `key` (not a file name), or null.
    const TextureImage* find(const std::string& key) const;
    // Keeps `texture` under `key` until the store is emptied and returns it; when one is kept
    // there already, that one stays and is returned.
    const TextureImage& keep(const std::string& key, std::unique_ptr<TextureImage> texture);

    RenderDevice& device() const { return *device_; }
    // Textures on the device (a shared page counts once).
    std::size_t textureCount() const;
    // Pictures of files held.
    std::size_t pictureCount() const { return pictures_.size(); }
    void clear();

  private:
    struct Page;
    const PictureRegion& place(const std::string& key, const PixelImage& pixels);

    RenderDevice* device_;
    std::map<std::string, std::unique_ptr<PictureRegion>> pictures_;  // by file path
    std::vector<std::unique_ptr<TextureImage>> ownTextures_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::map<std::string, std::unique_ptr<TextureImage>> kept_;
};

// The store of the running application, on its drawing device. PlatformError when no
// application runs.
TextureStore& textureStore();

}  // namespace platform
