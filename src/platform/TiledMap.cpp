/*
 * Holds the lookups and tile building behind a loaded map. A tileset makes tiles on demand and
 * keeps them by id in a std::map, whose elements never move, so cells and objects can point at
 * them while more are added. For a one-image tileset, the image and grid must be set before the
 * first tile is made, because a tile's region is computed once and then kept. Layers are told
 * apart by the kind fixed at construction.
 */
#include "platform/TiledMap.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

std::string MapProperties::get(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

const MapTile* MapTileset::tile(int id) const {
    auto it = tiles_.find(id);
    return it == tiles_.end() ? nullptr : &it->second;
}

// A one-image tileset answers from its grid count, so this can be true while tile() still returns
// nullptr for a tile not made yet.
bool MapTileset::hasTile(std::int64_t id) const {
    if (kind_ == Kind::SingleImage) {
        return id >= 0 && id < tileCount_;
    }
    // The range check comes before the cast: 4294967301 would otherwise narrow to 5 and match the
    // wrong tile.
    return id >= 0 && id <= INT32_MAX && tiles_.count(static_cast<int>(id)) != 0;
}

void MapTileset::setGrid(int margin, int spacing, int columns, std::int64_t tileCount) {
    margin_ = margin;
    spacing_ = spacing;
    columns_ = columns;
    tileCount_ = tileCount;
}

MapTile& MapTileset::makeTile(int id) {
    auto it = tiles_.find(id);
    if (it != tiles_.end()) {
        return it->second;
    }
    PictureRegion region;
    if (kind_ == Kind::SingleImage && image_.texture() != nullptr && columns_ > 0) {
        // Ids run left to right, then down. With margin 1, spacing 2, 16 x 16 tiles and 4 columns,
        // id 6 is column 2, row 1, so x = 1 + 2 * 18 = 37 and y = 1 + 18 = 19.
        const long long x = margin_ + (id % columns_) * (1LL * tileWidth_ + spacing_);
        const long long y = margin_ + (id / columns_) * (1LL * tileHeight_ + spacing_);
        region = PictureRegion(image_, static_cast<int>(x), static_cast<int>(y), tileWidth_,
                               tileHeight_);
    }
    return tiles_.emplace(id, MapTile(*this, id, region)).first->second;
}

// The reference survives later calls, since a growing vector moves the pointers and not the
// textures.
const TextureImage& MapTileset::keepTexture(std::unique_ptr<TextureImage> texture) {
    textures_.push_back(std::move(texture));
    return *textures_.back();
}

int MapTileset::maxTileWidth() const {
    int w = tileWidth_;
    for (const auto& [id, tile] : tiles_) {
        w = std::max(w, tile.region().regionWidth());
    }
    return w;
}

int MapTileset::maxTileHeight() const {
    int h = tileHeight_;
    for (const auto& [id, tile] : tiles_) {
        h = std::max(h, tile.region().regionHeight());
    }
    return h;
}

// The static_cast relies on each subclass passing its own kind to the MapLayer constructor.
TileLayer* MapLayer::asTileLayer() {
    return kind_ == Kind::Tiles ? static_cast<TileLayer*>(this) : nullptr;
}
const TileLayer* MapLayer::asTileLayer() const {
    return kind_ == Kind::Tiles ? static_cast<const TileLayer*>(this) : nullptr;
}
ObjectLayer* MapLayer::asObjectLayer() {
    return kind_ == Kind::Objects ? static_cast<ObjectLayer*>(this) : nullptr;
}
const ObjectLayer* MapLayer::asObjectLayer() const {
    return kind_ == Kind::Objects ? static_cast<const ObjectLayer*>(this) : nullptr;
}
GroupLayer* MapLayer::asGroupLayer() {
    return kind_ == Kind::Group ? static_cast<GroupLayer*>(this) : nullptr;
}
const GroupLayer* MapLayer::asGroupLayer() const {
    return kind_ == Kind::Group ? static_cast<const GroupLayer*>(this) : nullptr;
}

// Neither size may be negative, as the cast would turn it into a huge count.
TileLayer::TileLayer(int width, int height)
    : MapLayer(Kind::Tiles),
      width_(width),
      height_(height),
      cells_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

MapCell* TileLayer::getCell(int column, int row) {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) {
        return nullptr;
    }
    // In a layer 10 wide, column 3 of row 2 is cell 23.
    return &cells_[static_cast<std::size_t>(row) * width_ + column];
}

const MapCell* TileLayer::getCell(int column, int row) const {
    return const_cast<TileLayer*>(this)->getCell(column, row);
}

// Returns copies without the objects' rotation.
std::vector<MapRect> ObjectLayer::rectangles() const {
    std::vector<MapRect> result;
    for (const MapObject& object : objects_) {
        if (object.kind == MapObject::Kind::Rectangle) {
            result.push_back(object.rectangle());
        }
    }
    return result;
}

MapLayer& TiledMap::layer(int index) {
    if (index < 0 || index >= layerCount()) {
        throw std::out_of_range(name_ + ": no layer " + std::to_string(index) + " (the map has " +
                                std::to_string(layerCount()) + ")");
    }
    return *layers_[static_cast<std::size_t>(index)];
}

const MapLayer& TiledMap::layer(int index) const {
    return const_cast<TiledMap*>(this)->layer(index);
}

}  // namespace platform
