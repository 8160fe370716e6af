/*
 * Loads tile maps, from the test data folder or from text built in place, and checks the resulting
 * TiledMap and what MapLayerRenderer draws from it. The loader and the renderer both work against
 * a RecordingDevice, whose draws are read back as quads with corners, colours and textures. The
 * reading tests rely on one convention throughout: files count rows and y down from the top, while
 * loaded cells and objects count up from the bottom. Tests of bad input catch PlatformError and
 * compare its message, so the wording of loader errors is part of what is pinned here. The last
 * test leaves the test data behind and loads each map found in the asset folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/DecodedImages.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/MapLayerRenderer.h"
#include "platform/OrthoCamera.h"
#include "platform/RecordedQuads.h"
#include "platform/TileMapLoader.h"
#include "platform/TiledMap.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// Flip flags sit in the top bits of a raw tile id, above the id itself: 1 | H is 0x80000001, tile
// id 1 mirrored horizontally.
constexpr std::uint32_t H = 0x80000000u;
constexpr std::uint32_t V = 0x40000000u;
constexpr std::uint32_t D = 0x20000000u;

// The "ground" layer of the basic test maps as the file stores it: rows from the top.
// Ids 1-8 are the one-image "terrain" tileset, 9 and 12 the image collection "props".
const std::uint32_t GROUND[4][6] = {
    {0, 0, 1 | H, 2 | V, 3 | D, 0},
    {4 | H | V, 5 | D | H, 6 | D | V, 7 | H | V | D, 0, 8},
    {1, 2, 3, 4, 5, 6},
    {7, 8, 1, 2, 3, 4},
};

// Maps are read from the test data folder; textures go to a recording device.
class TileMapTest : public ::testing::Test {
  protected:
    // The asset root is set through a free function and outlives the fixture object, so the
    // destructor resets it. ShippedMapTest below reads assetRoot() without setting it and must not
    // find the test folder there.
    TileMapTest() { setAssetRoot(fs::path(CRUMBLEWAY_TEST_DATA)); }
    ~TileMapTest() override { setAssetRoot({}); }

    std::unique_ptr<TiledMap> load(const std::string& name) { return loader.load(name); }

    // Declared before the loader because members are built in declaration order and destroyed in
    // reverse: the device exists before the loader is given it and is still there when the loader
    // goes.
    RecordingDevice device;
    TileMapLoader loader{device};
};

// What a cell holds, told apart independently of where the tiles live in memory.
std::string describe(const MapCell* cell) {
    // A null cell means the position lies outside the layer. That is kept apart from a cell that
    // exists but holds no tile, so tests can tell the two apart by text.
    if (cell == nullptr) {
        return "none";
    }
    if (cell->tile() == nullptr) {
        return "empty";
    }
    // The tile's id within its tileset is used, not the map-wide id, followed by a letter for each
    // flip that is set. Map-wide id 1 with the horizontal flag reads "terrain#0H".
    return cell->tile()->tileset().name() + "#" + std::to_string(cell->tile()->id()) +
           (cell->flipHorizontally() ? "H" : "") + (cell->flipVertically() ? "V" : "") +
           (cell->flipDiagonally() ? "D" : "");
}

// Flattens a map into one string per cell, so two maps can be compared with a single vector
// comparison. Layers come in map order, rows from the bottom, columns from the left, and each
// entry starts with the layer's name, so a tile that lands in the wrong layer shows up as well.
// Object and image layers add nothing.
std::vector<std::string> allCells(const TiledMap& map) {
    std::vector<std::string> out;
    auto addLayer = [&](const TileLayer& layer) {
        for (int row = 0; row < layer.height(); ++row) {
            for (int column = 0; column < layer.width(); ++column) {
                out.push_back(layer.name() + " " + describe(layer.getCell(column, row)));
            }
        }
    };
    for (const auto& layer : map.layers()) {
        if (const TileLayer* tiles = layer->asTileLayer()) {
            addLayer(*tiles);
        } else if (const GroupLayer* group = layer->asGroupLayer()) {
            // Groups are followed one level deep, and each child has to be a tile layer, since the
            // result of asTileLayer() is dereferenced directly.
            for (const auto& child : group->layers()) {
                addLayer(*child->asTileLayer());
            }
        }
    }
    return out;
}

// ---- reading ------------------------------------------------------------------------

TEST_F(TileMapTest, EveryTileDataFormatGivesTheSameCells) {
    // The CSV map is first checked against GROUND and then serves as the yardstick for the other
    // formats, so a mistake common to all of them would still be caught on the ground layer.
    auto reference = load("maps/basic-csv.tmx");
    // The CSV map itself, against the table it was written from.
    const TileLayer& ground = *reference->layer(0).asTileLayer();
    for (int fileRow = 0; fileRow < 4; ++fileRow) {
        for (int column = 0; column < 6; ++column) {
            const std::uint32_t raw = GROUND[fileRow][column];
            // Clears the top four bits, which include the three flip flags. For 7 | H | V | D this
            // leaves 7.
            const std::uint32_t gid = raw & 0x0fffffffu;
            // Row 0 of the table is the top of the map, but getCell counts from the bottom, so
            // file row 0 becomes row 3 and file row 3 becomes row 0.
            const MapCell* cell = ground.getCell(column, 3 - fileRow);
            ASSERT_NE(cell, nullptr);
            // Id 0 stands for no tile. The cell object is still there, as asserted above; only its
            // tile is null.
            if (gid == 0) {
                EXPECT_EQ(cell->tile(), nullptr);
                continue;
            }
            ASSERT_NE(cell->tile(), nullptr) << column << "," << fileRow;
            EXPECT_EQ(cell->tile()->tileset().name(), "terrain");
            // The terrain tileset starts at map-wide id 1, so its own ids are one lower: id 8 in
            // the table is tile 7.
            EXPECT_EQ(cell->tile()->id(), static_cast<int>(gid) - 1);
            EXPECT_EQ(cell->flipHorizontally(), (raw & H) != 0);
            EXPECT_EQ(cell->flipVertically(), (raw & V) != 0);
            EXPECT_EQ(cell->flipDiagonally(), (raw & D) != 0);
        }
    }
    const std::vector<std::string> expected = allCells(*reference);
    // Each of these files holds the same map with its tile data stored another way, so all layers
    // must match the CSV map cell by cell, flips included.
    for (const char* format : {"xml", "base64", "zlib", "gzip", "zstd"}) {
        SCOPED_TRACE(format);
        auto map = load(std::string("maps/basic-") + format + ".tmx");
        EXPECT_EQ(allCells(*map), expected);
    }
}

TEST_F(TileMapTest, CellsCountFromTheLowerLeftAndClearingLeavesAnEmptyCell) {
    auto map = load("maps/basic-zlib.tmx");
    TileLayer& ground = *map->layer(0).asTileLayer();
    EXPECT_EQ(ground.width(), 6);
    EXPECT_EQ(ground.height(), 4);
    // Bottom-left holds gid 7: terrain tile 6, the third picture of the second row.
    MapCell* bottomLeft = ground.getCell(0, 0);
    ASSERT_NE(bottomLeft->tile(), nullptr);
    EXPECT_EQ(bottomLeft->tile()->id(), 6);
    const PictureRegion& region = bottomLeft->tile()->region();
    // The picture has a margin of 1 pixel and 2 pixels between tiles, so tiles start every 16 + 2
    // = 18 pixels. Tile 6 is in column 2 of row 1, which gives x = 1 + 36 = 37 and y = 1 + 18 =
    // 19.
    EXPECT_EQ(region.regionX(), 1 + 2 * 18);
    EXPECT_EQ(region.regionY(), 1 + 18);
    EXPECT_EQ(region.regionWidth(), 16);
    EXPECT_EQ(region.regionHeight(), 16);
    // Tiles of a one-image tileset share the tileset's texture and differ only in the region they
    // show.
    EXPECT_EQ(region.texture(), map->tilesets()[0]->image());
    EXPECT_EQ(describe(ground.getCell(2, 3)), "terrain#0H");
    EXPECT_EQ(describe(ground.getCell(0, 3)), "empty");
    // One position past each of the four edges: left, right, top and bottom. Outside the layer the
    // answer is null, not an empty cell.
    for (auto [column, row] : {std::pair{-1, 0}, {6, 0}, {0, 4}, {0, -1}}) {
        EXPECT_EQ(ground.getCell(column, row), nullptr) << column << "," << row;
    }

    // Clearing changes the cell in place. The same pointer must come back afterwards, so code that
    // holds on to a cell keeps seeing the layer's current state.
    bottomLeft->setTile(nullptr);
    EXPECT_EQ(ground.getCell(0, 0), bottomLeft);
    EXPECT_EQ(describe(ground.getCell(0, 0)), "empty");

    // Image-collection tiles carry their own picture.
    const TileLayer& detail = *map->layer(1).asTileLayer();
    const MapTile* crate = detail.getCell(5, 3)->tile();
    ASSERT_NE(crate, nullptr);
    // The crate is map-wide id 12 and the collection starts at 9, hence 12 - 9 = 3. Ids in a
    // collection may have gaps, so an id is not an index into its pictures.
    EXPECT_EQ(crate->id(), 3);
    EXPECT_EQ(crate->type(), "crate");
    ASSERT_NE(crate->region().texture(), nullptr);
    EXPECT_EQ(crate->region().texture()->width(), 16);
    EXPECT_NE(crate->region().texture(), detail.getCell(0, 3)->tile()->region().texture());
}

TEST_F(TileMapTest, LayersInFileOrderWithTheirSettingsAndProperties) {
    auto map = load("maps/basic-gzip.tmx");
    EXPECT_EQ(map->name(), "maps/basic-gzip.tmx");
    EXPECT_EQ(map->tileWidth(), 16);
    EXPECT_EQ(map->properties().get("title"), "basic");

    struct Expect {
        const char* name;
        MapLayer::Kind kind;
        bool visible;
        float opacity;
    };
    const Expect expected[] = {
        {"ground", MapLayer::Kind::Tiles, true, 1.0f},
        {"detail", MapLayer::Kind::Tiles, true, 0.5f},
        {"objects", MapLayer::Kind::Objects, true, 1.0f},
        {"backdrop", MapLayer::Kind::Image, false, 1.0f},
        {"decor", MapLayer::Kind::Group, true, 1.0f},
    };
    // An assert and not an expectation, because the loop and the lookups after it index layers 0
    // to 4.
    ASSERT_EQ(map->layerCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const MapLayer& layer = map->layer(i);
        EXPECT_EQ(layer.name(), expected[i].name);
        EXPECT_EQ(layer.kind(), expected[i].kind) << i;
        EXPECT_EQ(layer.isVisible(), expected[i].visible) << i;
        EXPECT_FLOAT_EQ(layer.opacity(), expected[i].opacity) << i;
    }
    // Index 5 is one past the last layer. The lookup is range-checked and throws, unlike getCell,
    // which answers null for a position outside.
    EXPECT_THROW(map->layer(5), std::out_of_range);
    EXPECT_EQ(map->layer(2).asTileLayer(), nullptr);

    const GroupLayer& group = *map->layer(4).asGroupLayer();
    ASSERT_EQ(group.layers().size(), 2u);
    EXPECT_EQ(group.layers()[0]->name(), "grouped");
    EXPECT_FALSE(group.layers()[1]->isVisible());

    // The cast is unchecked and leans on layer 3 being the Image entry of the table above. The
    // name comes back as a path from the asset root, not as a path relative to the map file.
    EXPECT_EQ(static_cast<const ImageLayer&>(map->layer(3)).imageName(),
              "maps/tilesets/terrain.png");
    // Property values are compared as text whatever they describe, so a flag reads "true" and a
    // weight reads "3".
    EXPECT_EQ(map->layer(0).properties().get("collapse"), "true");
    EXPECT_EQ(map->tilesets()[0]->tile(2)->properties().get("solid"), "true");
    EXPECT_EQ(map->tilesets()[1]->name(), "props");
    EXPECT_EQ(map->tilesets()[1]->kind(), MapTileset::Kind::ImageCollection);
    EXPECT_EQ(map->tilesets()[1]->tile(3)->properties().get("weight"), "3");
}

TEST_F(TileMapTest, ObjectsKeepTheirKindAndRectanglesComeAloneInOrder) {
    auto map = load("maps/basic-xml.tmx");
    const ObjectLayer& layer = *map->layer(2).asObjectLayer();
    using K = MapObject::Kind;
    const std::vector<K> kinds = {K::Rectangle, K::Ellipse, K::Point, K::Polygon,
                                  K::Polyline,  K::Tile,    K::Text,  K::Rectangle};
    // Must hold before the loop and the fixed indices further down, which reach as far as
    // objects()[7].
    ASSERT_EQ(layer.objects().size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(layer.objects()[i].kind, kinds[i]) << i;
    }
    // The map is 64 pixels high; the file's y runs down from the top.
    const std::vector<MapRect> rectangles = layer.rectangles();
    ASSERT_EQ(rectangles.size(), 2u);
    // A rectangle's y is its lower edge: map height minus file y minus height. With a file y of 8
    // and a height of 16 that is 64 - 8 - 16 = 40. Only the two Rectangle objects of the eight are
    // returned, in file order.
    EXPECT_EQ(rectangles[0], (MapRect{16, 40, 32, 16}));
    EXPECT_EQ(rectangles[1], (MapRect{0, 0, 96, 16}));

    const MapObject& floor = layer.objects()[7];
    EXPECT_EQ(floor.name, "floor");
    EXPECT_EQ(floor.type, "ground");
    EXPECT_EQ(floor.properties.get("friction"), "0.2");
    EXPECT_FLOAT_EQ(layer.objects()[1].y, 52.0f);  // ellipse: lower-left corner
    // A point has no height to subtract, so only the axis is turned over: file y 6 becomes 64 - 6
    // = 58.
    EXPECT_FLOAT_EQ(layer.objects()[2].y, 58.0f);  // point
    const MapObject& polygon = layer.objects()[3];
    EXPECT_FLOAT_EQ(polygon.y, 44.0f);
    ASSERT_EQ(polygon.points.size(), 3u);
    // Polygon points are offsets from the object's own position, so the flip changes the sign of
    // their y and the map height plays no part in them.
    EXPECT_FLOAT_EQ(polygon.points[2].x, 8.0f);
    EXPECT_FLOAT_EQ(polygon.points[2].y, 8.0f);  // up is positive
    const MapObject& tile = layer.objects()[5];
    // Because the file y is already the bottom edge, the tile's height is not subtracted: 64 - 48
    // = 16. Treating it like a rectangle would put the tile 16 pixels too low.
    EXPECT_FLOAT_EQ(tile.y, 16.0f);  // a tile object's file y is its bottom
    ASSERT_NE(tile.tile, nullptr);
    EXPECT_EQ(tile.tile->id(), 1);
    EXPECT_EQ(layer.objects()[6].text, "Hi");
}

// ---- bad maps -------------------------------------------------------------------------

// A 3 x 2 map with the terrain tileset and one tile layer whose data element is `data`.
std::string smallMap(const std::string& data, const std::string& tileset = "",
                     const std::string& mapAttributes = "orientation=\"orthogonal\"",
                     const std::string& moreLayers = "") {
    const std::string terrain =
        "<tileset firstgid=\"1\" name=\"terrain\" tilewidth=\"16\" tileheight=\"16\" "
        "spacing=\"2\" margin=\"1\"><image source=\"tilesets/terrain.png\"/></tileset>";
    // An empty `tileset` selects the terrain tileset; any other text replaces it. An empty
    // `mapAttributes` leaves the orientation out altogether, which the loader accepts, as the
    // object cases below get past it to their own error.
    return "<?xml version=\"1.0\"?><map " + mapAttributes +
           " width=\"3\" height=\"2\" tilewidth=\"16\" tileheight=\"16\">" +
           (tileset.empty() ? terrain : tileset) +
           "<layer name=\"ground\" width=\"3\" height=\"2\">" + data + "</layer>" + moreLayers +
           "</map>";
}

TEST_F(TileMapTest, BadMapsFailWithTheMapNameAndTheReason) {
    struct Case {
        const char* label;
        std::string text;
        const char* reason;
    };
    // Six valid ids for the 3 x 2 layer. Cases that use it are sound in their tile data, so the
    // error must come from the part they change.
    const std::string csv = "<data encoding=\"csv\">1,2,3,4,5,6</data>";
    // Left open on purpose of use: each case appends its own image element and the closing tag.
    const std::string terrain =
        "<tileset firstgid=\"1\" name=\"terrain\" tilewidth=\"16\" tileheight=\"16\">";
    // Each entry pairs a map with a piece of the message it must produce. Decoded data is measured
    // at 4 bytes a tile: the short base64 text gives 8 bytes, hence 2 tiles, while the odd one
    // gives 3 bytes, which is no whole number of tiles. In the case with id 99, that id is the
    // fifth entry, index 4 = 1 * 3 + 1, so the message says column 1, row 1.
    const Case cases[] = {
        {"truncated XML", "<?xml version=\"1.0\"?><map width=\"3\"", "malformed XML"},
        {"no map element", "<tileset/>", "no <map> element"},
        {"isometric", smallMap(csv, "", "orientation=\"isometric\""),
         "only orthogonal maps are supported, not 'isometric'"},
        {"infinite", smallMap(csv, "", "infinite=\"1\""), "infinite maps are not supported"},
        {"bad number", smallMap(csv, "", "tilewidth=\"x\""), "is not a whole number"},
        {"unknown encoding", smallMap("<data encoding=\"hex\">00</data>"),
         "layer 'ground': unknown data encoding 'hex'"},
        {"unknown compression",
         smallMap("<data encoding=\"base64\" compression=\"lz4\">AAAA</data>"),
         "unknown data compression 'lz4'"},
        {"compressed CSV", smallMap("<data encoding=\"csv\" compression=\"zlib\">1</data>"),
         "compression 'zlib' needs base64 encoding"},
        {"short CSV", smallMap("<data encoding=\"csv\">1,2,3,4,5</data>"),
         "the data holds 5 tiles, the layer has 6"},
        {"long CSV", smallMap("<data encoding=\"csv\">1,2,3,4,5,6,7</data>"),
         "the data holds more than the layer's 6 tiles"},
        {"bad CSV id", smallMap("<data encoding=\"csv\">1,2,x,4,5,6</data>"),
         "bad tile id 'x' in the CSV data"},
        {"short XML", smallMap("<data><tile gid=\"1\"/></data>"), "the data holds 1 tiles"},
        {"short base64", smallMap("<data encoding=\"base64\">AQAAAAIAAAA=</data>"),
         "the data holds 2 tiles, the layer has 6"},
        {"odd base64", smallMap("<data encoding=\"base64\">AQAA</data>"),
         "not a whole number of tiles"},
        {"bad base64", smallMap("<data encoding=\"base64\">AQ*A</data>"),
         "the base64 data holds the character '*'"},
        {"corrupt zlib", smallMap("<data encoding=\"base64\" compression=\"zlib\">AAAAAAAA</data>"),
         "the zlib data is corrupt"},
        {"truncated gzip",
         smallMap("<data encoding=\"base64\" compression=\"gzip\">H4sIAAAAAAAA</data>"),
         "the gzip data is cut short"},
        {"corrupt zstd",
         smallMap("<data encoding=\"base64\" compression=\"zstd\">AAAAAAAAAAAA</data>"),
         "the zstd data is corrupt"},
        {"id beyond every tileset", smallMap("<data encoding=\"csv\">1,2,3,4,99,6</data>"),
         "layer 'ground': tile id 99 at column 1, row 1 from the top belongs to no tileset"},
        {"missing image",
         smallMap(csv, terrain + "<image source=\"tilesets/missing.png\"/></tileset>"),
         "tileset 'terrain': image 'tilesets/missing.png': maps/tilesets/missing.png: file not "
         "found"},
        {"layer of another size",
         "<map width=\"3\" height=\"2\" tilewidth=\"16\" tileheight=\"16\"><layer name=\"l\" "
         "width=\"2\" height=\"2\"><data encoding=\"csv\">0,0,0,0</data></layer></map>",
         "layer 'l': 2 x 2 tiles, the map is 3 x 2"},
        {"no data",
         "<map width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"><layer name=\"l\"/></map>",
         "layer 'l': no <data> element"},
        {"template object",
         smallMap(csv, "", "",
                  "<objectgroup name=\"o\"><object id=\"4\" template=\"a.tx\"/></objectgroup>"),
         "object 4: object templates ('a.tx') are not supported"},
        {"nan coordinate",
         smallMap(csv, "", "",
                  "<objectgroup name=\"o\"><object id=\"4\" x=\"nan\"/></objectgroup>"),
         "x 'nan' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            loader.loadFromMemory("maps/bad.tmx", c.text);
            // Reached only if nothing was thrown. It records a failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const PlatformError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can only match at the very start, so this checks
            // that the message begins with the map's name.
            EXPECT_EQ(what.rfind("maps/bad.tmx: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
}

// A fault in an external tileset names that file once, by its place in the asset folder.
TEST_F(TileMapTest, TilesetFaultsNameTheTilesetFileOnce) {
    struct Case {
        const char* source;  // as the map spells it
        std::string error;   // the start of the error line
    };
    // A tileset path is resolved from the map's folder, and an image path from the folder of the
    // tileset that names it. That is why "lost.png" inside tilesets/lost-image.tsx is looked for
    // at maps/tilesets/lost.png.
    const Case cases[] = {
        {"nothere.tsx", "maps/nothere.tsx: file not found in the asset folder"},
        {"tilesets/broken.tsx", "maps/tilesets/broken.tsx: malformed XML"},
        {"tilesets/lost-image.tsx",
         "maps/tilesets/lost-image.tsx: image 'lost.png': maps/tilesets/lost.png: file not found"},
    };
    // All cells are empty, so no tile id depends on the tileset and the only possible fault is in
    // the tileset itself.
    const std::string csv = "<data encoding=\"csv\">0,0,0,0,0,0</data>";
    for (const Case& c : cases) {
        const std::string text =
            smallMap(csv, std::string("<tileset firstgid=\"1\" source=\"") + c.source + "\"/>");
        try {
            loader.loadFromMemory("maps/bad.tmx", text);
            ADD_FAILURE() << c.source << " loaded";
        } catch (const PlatformError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(c.error, 0), 0u) << what;
            // A fault inside a tileset file is reported under that file alone; the map that refers
            // to it is not put in front. Compare the inline tilesets above, whose errors start
            // with the map's name.
            EXPECT_EQ(what.find("bad.tmx"), std::string::npos) << what;
            // The first and the last occurrence being at the same place means the name appears
            // just once.
            EXPECT_EQ(what.find(c.source), what.rfind(c.source)) << "named twice: " << what;
        }
    }
}

TEST_F(TileMapTest, MissingMapFileNamesIt) {
    try {
        load("maps/absent.tmx");
        ADD_FAILURE() << "loaded";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), "maps/absent.tmx: file not found in the asset folder");
    }
}

TEST_F(TileMapTest, PathsLeavingTheAssetFolderAreRefused) {
    const std::string csv = "<data encoding=\"csv\">1,2,3,4,5,6</data>";
    const std::string terrain =
        "<tileset firstgid=\"1\" name=\"terrain\" tilewidth=\"16\" tileheight=\"16\">";
    // Paths start from the map's folder, so one ".." reaches the asset root and a second one
    // leaves it. The entries cover the places a map can name a file: an external tileset, a
    // tileset image, a single tile's image and an image layer, plus one absolute path.
    const std::string texts[] = {
        smallMap(csv, "<tileset firstgid=\"1\" source=\"../../outside.tsx\"/>"),
        smallMap(csv, terrain + "<image source=\"../../../etc/passwd\"/></tileset>"),
        smallMap(csv, terrain + "<image source=\"/etc/passwd\"/></tileset>"),
        smallMap(csv,
                 "<tileset firstgid=\"1\" name=\"c\" tilewidth=\"16\" tileheight=\"16\">"
                 "<tile id=\"0\"><image source=\"../../x.png\"/></tile></tileset>"),
        smallMap(csv, "", "",
                 "<imagelayer name=\"i\"><image source=\"../../../sky.png\"/></imagelayer>"),
    };
    for (const std::string& text : texts) {
        try {
            loader.loadFromMemory("maps/bad.tmx", text);
            ADD_FAILURE() << "loaded " << text;
        } catch (const PlatformError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("maps/bad.tmx: ", 0), 0u) << what;
            // Relative paths that climb out and absolute paths are refused with different
            // wordings, and either one is accepted here.
            EXPECT_TRUE(what.find("outside the asset folder") != std::string::npos ||
                        what.find("absolute paths are refused") != std::string::npos)
                << what;
        }
    }
    // The map's own name is held to the same rule as the paths inside a map.
    EXPECT_THROW(load("../maps/basic-csv.tmx"), PlatformError);
}

TEST_F(TileMapTest, ImageFilesAreThePicturesLoadingDecodes) {
    // Called on the class, so listing needs no loader and no device. Paths are given from the
    // asset root, with the one-image tileset first and then each picture of the collection.
    EXPECT_EQ(
        TileMapLoader::imageFiles("maps/basic-csv.tmx"),
        (std::vector<std::string>{"maps/tilesets/terrain.png", "maps/tilesets/props/prop_a.png",
                                  "maps/tilesets/props/prop_b.png"}));
    for (const char* name : {"maps/basic-csv.tmx", "maps/tall.tmx"}) {
        SCOPED_TRACE(name);
        // Pictures decoded by earlier loads would otherwise be reused and not counted. The counter
        // itself is compared as a difference from `before`, so its starting value does not matter.
        forgetDecodedImages();
        const std::size_t before = pngDecodes();
        const std::vector<std::string> files = TileMapLoader::imageFiles(name);
        EXPECT_EQ(pngDecodes(), before);  // listing decodes nothing
        load(name);
        // Equality works both ways: a picture missing from the list or one listed but not decoded
        // would each make the numbers differ.
        EXPECT_EQ(pngDecodes(), before + files.size());
    }
    forgetDecodedImages();
    try {
        TileMapLoader::imageFiles("maps/absent.tmx");
        ADD_FAILURE() << "listed";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), "maps/absent.tmx: file not found in the asset folder");
    }
}

// ---- drawing ------------------------------------------------------------------------

// One cell = one world unit; the view covers `columns` x `rows` cells from (x, y).
void viewCells(MapLayerRenderer& renderer, float x, float y, float columns, float rows) {
    OrthoCamera camera(columns, rows);
    // The camera's position is the centre of the view, so half the size is added to the lower-left
    // corner: a 6 x 4 view from (0, 0) is centred on (3, 2). The camera is updated after this and
    // before the renderer reads it.
    camera.position = {x + columns / 2, y + rows / 2, 0};
    camera.update();
    renderer.setViewCamera(camera);
}

TEST_F(TileMapTest, RenderDrawsVisibleLayersCulledFlippedAndGroupedByTexture) {
    auto map = load("maps/basic-base64.tmx");
    // The scale is world units per pixel, so a 16 pixel tile becomes exactly one unit wide.
    MapLayerRenderer renderer(*map, 1.0f / 16, device);
    viewCells(renderer, 0, 0, 6, 4);
    renderer.render();
    // ground 20 tiles, detail 5, the grouped layer 1; the hidden layer none. One draw for
    // the terrain, one per picture of the collection, one more for the terrain.
    std::vector<RecordedQuad> quads = recordedQuads(device);
    // The ground layer has 24 cells, 4 of them empty, which leaves 20 quads; 20 + 5 + 1 = 26.
    EXPECT_EQ(quads.size(), 26u);
    EXPECT_EQ(device.draws().size(), 4u);
    EXPECT_EQ(renderer.batch().flushCount(), 4);

    // The detail layer is drawn at half opacity.
    int halfOpacity = 0;
    for (const RecordedQuad& q : quads) {
        // Alpha is the top byte of the packed colour. Half opacity is 0.5 * 255 = 127.5, which is
        // stored as 128.
        halfOpacity += (q.rgba >> 24) == 128 ? 1 : 0;
    }
    EXPECT_EQ(halfOpacity, 5);

    // Flips: cell (2, 3) is flipped horizontally, (4, 3) diagonally.
    const TextureImage& terrain = *map->tilesets()[0]->image();
    // Finds a terrain quad by its bottom-left corner, allowing for rounding. The result points
    // into `quads`, so that vector must stay unchanged while the pointer is in use.
    auto quadAt = [&](float x, float y) -> const RecordedQuad* {
        for (const RecordedQuad& q : quads) {
            if (q.texture == terrain.id() && std::abs(q.corners[0].x - x) < 1e-5f &&
                std::abs(q.corners[0].y - y) < 1e-5f) {
                return &q;
            }
        }
        return nullptr;
    };
    // Cell (2, 3) holds map-wide id 1 with the horizontal flag, so its picture is terrain tile 0.
    // In these regions u2 is the right edge and v2 the bottom.
    const PictureRegion& t0 = map->tilesets()[0]->tile(0)->region();
    const RecordedQuad* flippedH = quadAt(2, 3);
    ASSERT_NE(flippedH, nullptr);
    EXPECT_FLOAT_EQ(flippedH->corners[0].u, t0.u2());  // bottom-left shows the right edge
    EXPECT_FLOAT_EQ(flippedH->corners[0].v, t0.v2());
    EXPECT_FLOAT_EQ(flippedH->corners[2].u, t0.u());
    EXPECT_FLOAT_EQ(flippedH->corners[2].v, t0.v());
    const PictureRegion& t2 = map->tilesets()[0]->tile(2)->region();
    const RecordedQuad* diagonal = quadAt(4, 3);
    ASSERT_NE(diagonal, nullptr);
    // Mirrored over the top-left to bottom-right diagonal: the drawn bottom-left corner
    // shows the picture's top-right, the top-left stays.
    EXPECT_FLOAT_EQ(diagonal->corners[0].u, t2.u2());
    EXPECT_FLOAT_EQ(diagonal->corners[0].v, t2.v());
    EXPECT_FLOAT_EQ(diagonal->corners[1].u, t2.u());
    EXPECT_FLOAT_EQ(diagonal->corners[1].v, t2.v());
    // The bottom-right corner lies on the mirror axis too, so like the top-left it keeps its own
    // part of the picture.
    EXPECT_FLOAT_EQ(diagonal->corners[3].u, t2.u2());
    EXPECT_FLOAT_EQ(diagonal->corners[3].v, t2.v2());

    // Clearing a cell takes it out of the next frame.
    map->layer(0).asTileLayer()->getCell(0, 0)->setTile(nullptr);
    // Drops the first frame's draws; without this the count below would take in both frames. The
    // renderer reads the map anew on each render, so the cleared cell needs no notice to it.
    device.resetFrame();
    renderer.render();
    EXPECT_EQ(recordedQuads(device).size(), 25u);
}

TEST_F(TileMapTest, RenderKeepsToTheView) {
    auto map = load("maps/basic-csv.tmx");
    MapLayerRenderer renderer(*map, 0.5f / 16, device);  // a cell is 0.5 units
    // The view spans x 0.6 to 1.1 and y 0.4 to 0.9. At 0.5 units a cell, 0.6 / 0.5 falls in column
    // 1 and 1.1 / 0.5 in column 2. Arguments are world units here, not cells.
    viewCells(renderer, 0.6f, 0.4f, 0.5f, 0.5f);         // touches cells 1..2 x 0..1
    renderer.render();
    for (const RecordedQuad& q : recordedQuads(device)) {
        // Columns 1 and 2 have their left edges at 0.5 and 1.0, and rows 0 and 1 their bottoms at
        // 0 and 0.5, so any corner beyond these limits belongs to a cell that should have been
        // culled.
        EXPECT_GE(q.corners[0].x, 0.5f - 1e-5f);
        EXPECT_LE(q.corners[0].x, 1.0f + 1e-5f);
        EXPECT_LE(q.corners[0].y, 0.5f + 1e-5f);
    }
    // ground: (1,0) (2,0) (1,1) (2,1); detail: (1,1) flipped crate.
    EXPECT_EQ(recordedQuads(device).size(), 5u);

    device.resetFrame();
    // The map is 6 * 0.5 = 3 units wide, so a view starting at 10 touches no cell, and not even an
    // empty draw may be issued.
    viewCells(renderer, 10.0f, 0.0f, 2.0f, 2.0f);  // beyond the map's right edge
    renderer.render();
    EXPECT_TRUE(device.draws().empty());
}

// At the game's scale (1/500 unit a pixel) neighbouring tiles meet exactly: the right
// edge of each is the left edge of the next, the top of each the bottom of the one above,
// so the background never shows through a seam between them.
TEST_F(TileMapTest, NeighbouringTilesShareTheirEdgesExactly) {
    constexpr int COLUMNS = 400;
    constexpr int ROWS = 8;
    std::string ids;
    for (int i = 0; i < COLUMNS * ROWS; ++i) {
        // The first id goes without a comma, so the list holds exactly 400 * 8 = 3200 entries.
        ids += i == 0 ? "1" : ",1";
    }
    const std::string text =
        "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"" +
        std::to_string(COLUMNS) + "\" height=\"" + std::to_string(ROWS) +
        "\" tilewidth=\"16\" tileheight=\"16\"><tileset firstgid=\"1\" name=\"terrain\" "
        "tilewidth=\"16\" tileheight=\"16\" spacing=\"2\" margin=\"1\"><image "
        "source=\"tilesets/terrain.png\"/></tileset><layer name=\"ground\" width=\"" +
        std::to_string(COLUMNS) + "\" height=\"" + std::to_string(ROWS) +
        "\"><data encoding=\"csv\">" + ids + "</data></layer></map>";
    auto map = loader.loadFromMemory("maps/wide.tmx", text);
    constexpr float SCALE = 0.002f;
    MapLayerRenderer renderer(*map, SCALE, device);
    // At 0.032 units a tile the map measures 12.8 x 0.256, so this view holds all of it. Nothing
    // may be culled, because the loop below works out each quad's cell from its index.
    renderer.setView(Mat4::ortho(0.0f, 13.0f, 0.0f, 0.3f), 0.0f, 0.0f, 13.0f, 0.3f);
    renderer.render();
    const std::vector<RecordedQuad> quads = recordedQuads(device);
    ASSERT_EQ(quads.size(), static_cast<std::size_t>(COLUMNS * ROWS));
    // Corners: bottom-left, top-left, top-right, bottom-right. The renderer draws rows
    // from the top, each from the left.
    int seams = 0;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const auto& c = quads[i].corners;
        const int column = static_cast<int>(i % COLUMNS);
        // Quad 0 is column 0 of the top row, 7; quad 401 is column 1 of row 6.
        const int row = ROWS - 1 - static_cast<int>(i / COLUMNS);
        if (column + 1 < COLUMNS) {
            const auto& right = quads[i + 1].corners;
            // Compared without a tolerance, since a difference in the last bit of a float is
            // already a gap or an overlap. Both corners of the shared edge are checked.
            seams += c[2].x != right[0].x || c[3].x != right[1].x ? 1 : 0;
        }
        if (row > 0) {
            // The tile directly below is drawn one full row later, so it lies COLUMNS places on.
            // The row test keeps that index inside the vector.
            const auto& below = quads[i + COLUMNS].corners;
            seams += c[0].y != below[1].y || c[3].y != below[2].y ? 1 : 0;
        }
    }
    EXPECT_EQ(seams, 0);
}

TEST_F(TileMapTest, TallTilesReachIntoTheViewFromTheRowBelowAndDrawInFileOrder) {
    auto map = load("maps/tall.tmx");
    MapLayerRenderer renderer(*map, 1.0f / 16, device);
    viewCells(renderer, 0, 2, 4, 1);  // the top row only
    renderer.render();
    std::vector<RecordedQuad> quads = recordedQuads(device);
    // Top row: 2 tiles; the row below reaches up into it: 2 more (the diagonal one is
    // 32 wide and 16 high, so it stays in its row but still counts as drawn near it).
    int fromBelow = 0;
    for (const RecordedQuad& q : quads) {
        // A quad whose bottom is at y = 1 belongs to the row below the view, which starts at 2. It
        // is drawn only because its picture is taller than a cell, so culling by cell height alone
        // would lose it.
        fromBelow += std::abs(q.corners[0].y - 1.0f) < 1e-5f ? 1 : 0;
    }
    EXPECT_EQ(fromBelow, 2);
    // Rows from the top: every quad's bottom is at or below the one before it.
    for (std::size_t i = 1; i < quads.size(); ++i) {
        // The order is compared between neighbours of the same draw; where a new draw begins, the
        // check is skipped.
        if (quads[i].drawIndex == quads[i - 1].drawIndex) {
            EXPECT_LE(quads[i].corners[0].y, quads[i - 1].corners[0].y + 1e-5f);
        }
    }
}

// Every map the game ships reads without error, and every tile it places has a picture.
TEST(ShippedMapTest, EveryMapOfTheAssetFolderLoads) {
    RecordingDevice device;
    TileMapLoader loader(device);
    // Looks at the folder itself and not into its subfolders; entries without the .tmx extension
    // are passed over.
    for (const auto& entry : fs::directory_iterator(assetRoot() / "maps")) {
        if (entry.path().extension() != ".tmx") {
            continue;
        }
        // The loader takes names relative to the asset root with forward slashes, so the name is
        // rebuilt from the file name and not taken from the full path.
        const std::string name = "maps/" + entry.path().filename().string();
        SCOPED_TRACE(name);
        auto map = loader.load(name);
        EXPECT_GT(map->layerCount(), 0);
        for (const auto& layer : map->layers()) {
            if (const TileLayer* tiles = layer->asTileLayer()) {
                for (int row = 0; row < tiles->height(); ++row) {
                    for (int column = 0; column < tiles->width(); ++column) {
                        // Row and column stay within the layer's own size, where getCell gives a
                        // cell and never null, so the tile can be read straight away.
                        const MapTile* tile = tiles->getCell(column, row)->tile();
                        // A cell without a tile is fine; one with a tile must have a texture
                        // behind its region.
                        EXPECT_TRUE(tile == nullptr || tile->region().texture() != nullptr);
                    }
                }
            }
        }
    }
}

}  // namespace
