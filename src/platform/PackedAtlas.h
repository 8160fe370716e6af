#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/PictureRegion.h"
#include "platform/TextureImage.h"

namespace platform {

class TextureStore;

// What an atlas file says, before any picture is loaded.
struct AtlasLayout {
    struct Frame {
        std::string name;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    std::string image;  // the page file, relative to the atlas file's folder
    int pageWidth = 0;
    int pageHeight = 0;
    std::vector<Frame> frames;  // in file order

    // Reads the JSON-hash atlas format:
    //   {"frames": {"<name>": {"frame": {"x":X,"y":Y,"w":W,"h":H}, "rotated": false, ...}},
    //    "meta": {"image": "<page file>", "size": {"w":PW,"h":PH}, ...}}
    // atlasName is the file named in errors: PlatformError "atlasName: reason", the
    // reason naming the region or the field.
    static AtlasLayout parse(std::string_view json, const std::string& atlasName);
};

// Named picture regions on a page picture, from one atlas file. Owns its page texture,
// or shares the page kept in a texture store.
class PackedAtlas {
  public:
    struct NamedRegion {
        std::string name;
        PictureRegion region;
    };

    explicit PackedAtlas(const AssetFile& file);
    explicit PackedAtlas(const std::string& assetName);
    // With the page from `store` (put there at the first call, kept afterwards).
    PackedAtlas(const AssetFile& file, TextureStore& store);
    ~PackedAtlas();

    // The asset name of the page picture an atlas file names, read without the picture.
    // PlatformError naming the atlas when it cannot be read or parsed.
    static std::string pageFile(const AssetFile& file);

    PackedAtlas(const PackedAtlas&) = delete;
    PackedAtlas& operator=(const PackedAtlas&) = delete;

    // The atlas's own region object: a change made through it (a flip) is what later
    // lookups see. PlatformError naming the atlas and the name when there is none.
    PictureRegion& regionByName(const std::string& name);
    const PictureRegion& regionByName(const std::string& name) const;
    // Null when there is no region of that name.
    PictureRegion* findRegion(const std::string& name);

    // Every region, in file order.
    std::vector<NamedRegion>& regions() { return regions_; }
    const std::vector<NamedRegion>& regions() const { return regions_; }
    // The texture the regions lie on.
    const TextureImage& page() const { return *pageRegion_.texture(); }
    const std::string& fileName() const { return fileName_; }

  private:
    PackedAtlas(const AssetFile& file, TextureStore* store);

    std::string fileName_;
    std::unique_ptr<TextureImage> ownPage_;
    PictureRegion pageRegion_;  // the page picture, on its texture
    std::vector<NamedRegion> regions_;
};

}  // namespace platform
