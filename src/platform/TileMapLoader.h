#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RenderDevice.h"
#include "platform/TiledMap.h"

namespace platform {

// Reads TMX maps as the Tiled editor saves them: orthogonal maps, tilesets embedded or in
// TSX files next to the map, one-image and image-collection tilesets, tile data as CSV,
// XML, or base64 (plain, zlib, gzip or zstd), flipped tiles, object, image and group
// layers, and properties. Paths named inside a map stay inside the asset folder.
// Every failure is a PlatformError naming the map and what is wrong with it.
class TileMapLoader {
  public:
    // How tileset pictures are made.
    enum class Images {
        Load,         // read and decode every image file
        Placeholder,  // read no image file: a blank 1 x 1 texture stands for each, and the
                      // tile grid is cut from the size the file declares (for fuzzing)
    };

    // Tileset pictures come from the running application's texture store (put there by the
    // first map that names them, shared and kept afterwards).
    TileMapLoader();
    // Tileset pictures go to `device`, each map with textures of its own.
    explicit TileMapLoader(RenderDevice& device, Images images = Images::Load);

    std::unique_ptr<TiledMap> load(const std::string& assetName);
    // A map held in memory, read as if it were the asset `assetName` (files it names are
    // looked up next to that name).
    std::unique_ptr<TiledMap> loadFromMemory(const std::string& assetName, std::string_view text);

    // The picture files that loading the map opens (tileset images, in the order the map
    // and its tileset files name them, each once), as asset names. Reads the map and its
    // tileset files but no picture; PlatformError naming the map when one of them cannot
    // be read or is not XML, or a picture name leaves the asset folder.
    static std::vector<std::string> imageFiles(const std::string& assetName);

  private:
    RenderDevice* device_;  // null: the store's
    Images images_;
};

}  // namespace platform
