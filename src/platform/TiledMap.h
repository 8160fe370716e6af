#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Mat4.h"
#include "platform/PictureRegion.h"
#include "platform/TextureImage.h"

namespace platform {

// Custom properties as the map editor stores them: name -> value, every value as the text
// written in the file (numbers, booleans and colours included).
class MapProperties {
  public:
    bool has(const std::string& name) const { return values_.count(name) != 0; }
    // The value, or fallback when there is no property of that name.
    std::string get(const std::string& name, const std::string& fallback = "") const;
    void set(const std::string& name, const std::string& value) { values_[name] = value; }
    const std::map<std::string, std::string>& all() const { return values_; }

  private:
    std::map<std::string, std::string> values_;
};

class MapTileset;

// One tile of a tileset: its picture (a region of the tileset's image, or the whole of its
// own image in an image-collection tileset) and its properties.
class MapTile {
  public:
    MapTile(const MapTileset& tileset, int id, const PictureRegion& region)
        : tileset_(&tileset), id_(id), region_(region) {}

    const MapTileset& tileset() const { return *tileset_; }
    // Id inside its tileset (the global id minus the tileset's first id).
    int id() const { return id_; }
    const PictureRegion& region() const { return region_; }
    // The tile's class ("type" in older files), empty when not set.
    const std::string& type() const { return type_; }
    const MapProperties& properties() const { return properties_; }

    void setRegion(const PictureRegion& region) { region_ = region; }
    void setType(std::string type) { type_ = std::move(type); }
    MapProperties& properties() { return properties_; }

  private:
    const MapTileset* tileset_;
    int id_;
    PictureRegion region_;
    std::string type_;
    MapProperties properties_;
};

// A tileset: either one image cut into a grid of tiles (margin around, spacing between),
// or a collection of tiles that each have an image of their own. Owns the textures it
// keeps; pictures from a texture store stay the store's.
class MapTileset {
  public:
    enum class Kind { SingleImage, ImageCollection };

    MapTileset(std::string name, Kind kind, std::uint32_t firstGid, int tileWidth, int tileHeight)
        : name_(std::move(name)),
          kind_(kind),
          firstGid_(firstGid),
          tileWidth_(tileWidth),
          tileHeight_(tileHeight) {}
    MapTileset(const MapTileset&) = delete;
    MapTileset& operator=(const MapTileset&) = delete;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    std::uint32_t firstGid() const { return firstGid_; }
    int tileWidth() const { return tileWidth_; }
    int tileHeight() const { return tileHeight_; }
    int margin() const { return margin_; }
    int spacing() const { return spacing_; }
    int columns() const { return columns_; }
    // Tile ids run from 0 to tileCount() - 1 in a one-image tileset; an image collection
    // may leave gaps.
    std::int64_t tileCount() const { return tileCount_; }
    // Drawing offset of every tile, in pixels (x right, y down, as in the file).
    int offsetX() const { return offsetX_; }
    int offsetY() const { return offsetY_; }
    const MapProperties& properties() const { return properties_; }
    // The texture of a one-image tileset's image (nullptr for a collection), and the image's
    // place on it.
    const TextureImage* image() const { return image_.texture(); }
    const PictureRegion& imageRegion() const { return image_; }

    // The tile of that id; nullptr when the tileset has none. In a one-image tileset a
    // tile is made when the map first uses it or describes it.
    const MapTile* tile(int id) const;
    bool hasTile(std::int64_t id) const;
    // Tiles made so far, by id.
    const std::map<int, MapTile>& tiles() const { return tiles_; }

    // Building (the loader).
    void setGrid(int margin, int spacing, int columns, std::int64_t tileCount);
    void setImage(const PictureRegion& image) { image_ = image; }
    void setOffset(int x, int y) {
        offsetX_ = x;
        offsetY_ = y;
    }
    MapProperties& properties() { return properties_; }
    // The tile of that id, made when missing (its picture the grid cell in a one-image
    // tileset, empty in a collection until setRegion). The id must be valid for a one-image
    // tileset.
    MapTile& makeTile(int id);
    // Keeps a texture of a collection tile alive as long as the tileset.
    const TextureImage& keepTexture(std::unique_ptr<TextureImage> texture);

    // The widest and tallest tile, in pixels.
    int maxTileWidth() const;
    int maxTileHeight() const;

  private:
    std::string name_;
    Kind kind_;
    std::uint32_t firstGid_;
    int tileWidth_;
    int tileHeight_;
    int margin_ = 0;
    int spacing_ = 0;
    int columns_ = 0;
    std::int64_t tileCount_ = 0;
    int offsetX_ = 0;
    int offsetY_ = 0;
    MapProperties properties_;
    PictureRegion image_;
    std::vector<std::unique_ptr<TextureImage>> textures_;
    std::map<int, MapTile> tiles_;
};

// One place of a tile layer: a tile (or none) and how it is flipped.
class MapCell {
  public:
    const MapTile* tile() const { return tile_; }
    // nullptr clears the cell: it stays, empty.
    void setTile(const MapTile* tile) { tile_ = tile; }

    bool flipHorizontally() const { return flags_ & FLIP_H; }
    bool flipVertically() const { return flags_ & FLIP_V; }
    // Mirrored over the top-left to bottom-right diagonal (applied before the other two).
    bool flipDiagonally() const { return flags_ & FLIP_D; }
    void setFlips(bool horizontally, bool vertically, bool diagonally) {
        flags_ = static_cast<std::uint8_t>((horizontally ? FLIP_H : 0) | (vertically ? FLIP_V : 0) |
                                           (diagonally ? FLIP_D : 0));
    }

  private:
    static constexpr std::uint8_t FLIP_H = 1;
    static constexpr std::uint8_t FLIP_V = 2;
    static constexpr std::uint8_t FLIP_D = 4;

    const MapTile* tile_ = nullptr;
    std::uint8_t flags_ = 0;
};

class TileLayer;
class ObjectLayer;
class ImageLayer;
class GroupLayer;

// A layer of the map, of any kind, with what all kinds have in common.
class MapLayer {
  public:
    enum class Kind { Tiles, Objects, Image, Group };

    virtual ~MapLayer() = default;
    MapLayer(const MapLayer&) = delete;
    MapLayer& operator=(const MapLayer&) = delete;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int id() const { return id_; }
    bool isVisible() const { return visible_; }
    float opacity() const { return opacity_; }
    // Drawing offset in pixels (x right, y down, as in the file).
    float offsetX() const { return offsetX_; }
    float offsetY() const { return offsetY_; }
    const MapProperties& properties() const { return properties_; }
    MapProperties& properties() { return properties_; }

    void setVisible(bool visible) { visible_ = visible; }
    void setOpacity(float opacity) { opacity_ = opacity; }
    void setName(std::string name) { name_ = std::move(name); }
    void setId(int id) { id_ = id; }
    void setOffset(float x, float y) {
        offsetX_ = x;
        offsetY_ = y;
    }

    // The layer as its kind, or nullptr when it is of another kind.
    TileLayer* asTileLayer();
    const TileLayer* asTileLayer() const;
    ObjectLayer* asObjectLayer();
    const ObjectLayer* asObjectLayer() const;
    GroupLayer* asGroupLayer();
    const GroupLayer* asGroupLayer() const;

  protected:
    explicit MapLayer(Kind kind) : kind_(kind) {}

  private:
    Kind kind_;
    std::string name_;
    int id_ = 0;
    bool visible_ = true;
    float opacity_ = 1.0f;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
    MapProperties properties_;
};

// A grid of cells; (column, row) counts from the lower-left corner, row 0 the bottom row.
class TileLayer final : public MapLayer {
  public:
    TileLayer(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // The cell at (column, row), nullptr outside the layer. Every cell inside exists, with
    // or without a tile.
    MapCell* getCell(int column, int row);
    const MapCell* getCell(int column, int row) const;

  private:
    int width_;
    int height_;
    std::vector<MapCell> cells_;  // row by row from the bottom
};

// A rectangle in map pixels: x, y of its lower-left corner, from the map's left and bottom.
struct MapRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const MapRect&) const = default;
};

// An object of an object layer. Positions are in map pixels, y up from the map's bottom:
// rectangles, ellipses, texts and tile objects by their lower-left corner (x, y), points by
// themselves, polygons and polylines by their origin, with points relative to it.
class MapObject {
  public:
    enum class Kind { Rectangle, Ellipse, Polygon, Polyline, Point, Tile, Text };

    Kind kind = Kind::Rectangle;
    int id = 0;
    std::string name;
    std::string type;  // the object's class
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float rotation = 0.0f;  // degrees, clockwise, as in the file
    bool visible = true;
    std::vector<Point2> points;     // polygons and polylines, y up
    const MapTile* tile = nullptr;  // tile objects
    bool flipHorizontally = false;  // tile objects
    bool flipVertically = false;    // tile objects
    std::string text;               // text objects
    MapProperties properties;

    MapRect rectangle() const { return {x, y, width, height}; }
};

class ObjectLayer final : public MapLayer {
  public:
    ObjectLayer() : MapLayer(Kind::Objects) {}

    const std::vector<MapObject>& objects() const { return objects_; }
    std::vector<MapObject>& objects() { return objects_; }
    // The rectangle objects alone, in the layer's order (every other kind left out).
    std::vector<MapRect> rectangles() const;

  private:
    std::vector<MapObject> objects_;
};

// A layer showing one picture; the picture is named, not loaded.
class ImageLayer final : public MapLayer {
  public:
    ImageLayer() : MapLayer(Kind::Image) {}

    // The picture's asset name, empty when the layer has none.
    const std::string& imageName() const { return imageName_; }
    void setImageName(std::string name) { imageName_ = std::move(name); }

  private:
    std::string imageName_;
};

// A folder of layers; its visibility, opacity and offset apply to all of them.
class GroupLayer final : public MapLayer {
  public:
    GroupLayer() : MapLayer(Kind::Group) {}

    const std::vector<std::unique_ptr<MapLayer>>& layers() const { return layers_; }
    std::vector<std::unique_ptr<MapLayer>>& layers() { return layers_; }

  private:
    std::vector<std::unique_ptr<MapLayer>> layers_;
};

// A loaded orthogonal tile map. Owns its tilesets (and so their textures) and its layers.
class TiledMap {
  public:
    TiledMap(std::string name, int width, int height, int tileWidth, int tileHeight)
        : name_(std::move(name)),
          width_(width),
          height_(height),
          tileWidth_(tileWidth),
          tileHeight_(tileHeight) {}
    TiledMap(const TiledMap&) = delete;
    TiledMap& operator=(const TiledMap&) = delete;

    // The asset name it was loaded from.
    const std::string& name() const { return name_; }
    int width() const { return width_; }  // in tiles
    int height() const { return height_; }
    int tileWidth() const { return tileWidth_; }  // in pixels
    int tileHeight() const { return tileHeight_; }
    float pixelWidth() const { return static_cast<float>(width_) * tileWidth_; }
    float pixelHeight() const { return static_cast<float>(height_) * tileHeight_; }

    // Every top-level layer in the file's order, whatever its kind.
    const std::vector<std::unique_ptr<MapLayer>>& layers() const { return layers_; }
    std::vector<std::unique_ptr<MapLayer>>& layers() { return layers_; }
    int layerCount() const { return static_cast<int>(layers_.size()); }
    // The layer at that index; std::out_of_range beyond the list.
    MapLayer& layer(int index);
    const MapLayer& layer(int index) const;

    const std::vector<std::unique_ptr<MapTileset>>& tilesets() const { return tilesets_; }
    std::vector<std::unique_ptr<MapTileset>>& tilesets() { return tilesets_; }
    const MapProperties& properties() const { return properties_; }
    MapProperties& properties() { return properties_; }

  private:
    std::string name_;
    int width_;
    int height_;
    int tileWidth_;
    int tileHeight_;
    std::vector<std::unique_ptr<MapLayer>> layers_;
    std::vector<std::unique_ptr<MapTileset>> tilesets_;
    MapProperties properties_;
};

}  // namespace platform
