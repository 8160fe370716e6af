/*
 * Turns the XML of an orthogonal tile map into a TiledMap, and can list the pictures its tilesets
 * name without decoding them. MapReader reads the tilesets first and sorts pointers to them by
 * first global id, because cells and tile objects then find their tiles by searching that order.
 * Layer data is decoded to 32-bit ids that carry flip bits. The file counts y downwards and the
 * map upwards, so rows, objects and points are turned over on the way. Faults travel as MapFault
 * until imageFiles() or loadFromMemory() makes them a PlatformError.
 */
#include "platform/TileMapLoader.h"

#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <pugixml.hpp>

#include "platform/DecodedImages.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/PixelImage.h"
#include "platform/Runtime.h"
#include "platform/TextureStore.h"

namespace platform {
namespace {

// The top bits of a tile id in the file say how the tile is flipped; the fourth is the
// hexagonal rotation, meaningless in an orthogonal map and dropped like the others.
constexpr std::uint32_t FLIPPED_HORIZONTALLY = 0x80000000u;
constexpr std::uint32_t FLIPPED_VERTICALLY = 0x40000000u;
constexpr std::uint32_t FLIPPED_DIAGONALLY = 0x20000000u;
// The low 28 bits are the id itself: 0x80000005 is tile 5 flipped horizontally.
constexpr std::uint32_t TILE_ID_BITS = 0x0fffffffu;

// Groups inside groups deeper than this are refused rather than followed.
constexpr int MAX_GROUP_DEPTH = 64;

// What is wrong, without the map's name; the loader adds it once at the top. A fault in
// another file the map names (an external tileset) begins with that file's name instead.
struct MapFault {
    std::string reason;
    // When set, mapError() uses the reason as it stands and puts no map name before it.
    bool namesItsFile = false;
};

// The error the loader reports for a fault met while reading the map `mapName`.
PlatformError mapError(const std::string& mapName, const MapFault& fault) {
    return fault.namesItsFile ? PlatformError(fault.reason) : PlatformError(mapName, fault.reason);
}

// Runs `read`, whose faults begin with the name of the file they are about.
template <class Read>
auto namingItsFile(Read read) {
    try {
        return read();
    } catch (MapFault& fault) {
        // The fault is caught by reference and rethrown with a bare throw, so the same object
        // travels on with the changed flag.
        fault.namesItsFile = true;
        throw;
    }
}

// Being noreturn, this may end a function that returns a value, as in flagAttribute(), without a
// return after it.
[[noreturn]] void fail(const std::string& reason) {
    throw MapFault{reason};
}

std::string inQuotes(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// The result is a view into `s` and must not outlive its characters. Text of nothing but blanks
// gives an empty view, which the parsers below refuse.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

bool parseWhole(std::string_view text, long long& out) {
    // std::from_chars skips no leading blanks, hence the trimming. The number must fill the rest:
    // " 12 " is 12, while "12px" and "+5" are refused.
    text = trimmed(text);
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end;
}

bool parseReal(std::string_view text, double& out) {
    text = trimmed(text);
    // std::from_chars takes no leading plus sign, so it is removed first and "+1.5" reads as 1.5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // std::from_chars also reads "inf" and "nan", which would spoil any later arithmetic, so only
    // finite values pass.
    return !text.empty() && ec == std::errc() && p == end && std::isfinite(out);
}

bool parseTileId(std::string_view text, std::uint32_t& out) {
    text = trimmed(text);
    const char* end = text.data() + text.size();
    // Ids are read as unsigned because flip bits can push them past the range of int: 2147483653
    // is tile 5 with the horizontal flip. A minus sign or a value above 4294967295 fails.
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end;
}

int intAttribute(const pugi::xml_node& node, const char* name, int fallback,
                 const std::string& where) {
    const pugi::xml_attribute attribute = node.attribute(name);
    // Only a missing attribute gives the fallback; one that is present but empty is a fault. A
    // null node has no attributes, so asking an absent element also gives the fallback.
    if (!attribute) {
        return fallback;
    }
    long long value = 0;
    // Reading into a wider type lets values beyond 32 bits be refused by comparison, before the
    // cast could change them.
    if (!parseWhole(attribute.value(), value) || value < INT32_MIN || value > INT32_MAX) {
        fail(where + ": " + name + " " + inQuotes(attribute.value()) + " is not a whole number");
    }
    return static_cast<int>(value);
}

int positiveAttribute(const pugi::xml_node& node, const char* name, const std::string& where) {
    // The fallback of 0 fails the test below, so a missing attribute is refused just like a
    // negative one.
    const int value = intAttribute(node, name, 0, where);
    if (value <= 0) {
        fail(where + ": " + name + " must be a whole number above 0");
    }
    return value;
}

float realAttribute(const pugi::xml_node& node, const char* name, float fallback,
                    const std::string& where) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return fallback;
    }
    double value = 0;
    // The bound keeps the value well inside the range of float, which ends near 3.4e38, so the
    // cast below cannot overflow.
    if (!parseReal(attribute.value(), value) || std::abs(value) > 1e30) {
        fail(where + ": " + name + " " + inQuotes(attribute.value()) + " is not a number");
    }
    return static_cast<float>(value);
}

bool flagAttribute(const pugi::xml_node& node, const char* name, bool fallback,
                   const std::string& where) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return fallback;
    }
    const std::string_view v = trimmed(attribute.value());
    if (v == "1" || v == "true") {
        return true;
    }
    if (v == "0" || v == "false") {
        return false;
    }
    fail(where + ": " + name + " " + inQuotes(attribute.value()) + " is neither 0 nor 1");
}

void readProperties(const pugi::xml_node& owner, MapProperties& properties) {
    // Only the owner's direct <properties> child is read, so a map does not pick up the properties
    // of its layers. Without that child pugixml gives a null node and the loop has no rounds.
    for (const pugi::xml_node& property : owner.child("properties").children("property")) {
        const pugi::xml_attribute value = property.attribute("value");
        // Multi-line strings are written as the element's text instead of an attribute.
        properties.set(property.attribute("name").value(),
                       value ? value.value() : property.text().get());
    }
}

pugi::xml_document parseXml(std::string_view text, const std::string& what) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        // `what` is empty for the map itself, whose name mapError() adds; an external tileset
        // passes its own name.
        std::string where = what.empty() ? "" : what + ": ";
        fail(where + "malformed XML (" + result.description() + " at byte " +
             std::to_string(result.offset) + ")");
    }
    return doc;
}

// An external tileset file named by a map (or another file of the asset folder), read
// and parsed. Its faults name it by its place in the asset folder.
struct TilesetFile {
    AssetFile file;
    pugi::xml_document doc;
};

TilesetFile readTilesetFile(const AssetFile& from, const char* source) {
    std::optional<AssetFile> file;
    std::string text;
    try {
        file = from.sibling(source);
        text = file->readText();
    } catch (const PlatformError& e) {
        throw MapFault{e.what(), true};  // it names the file already
    }
    return namingItsFile([&] { return TilesetFile{*file, parseXml(text, file->name())}; });
}

// ---- tile data ------------------------------------------------------------------------

std::vector<std::uint8_t> decodeBase64(std::string_view text, const std::string& where) {
    // Built once, at the first call. Each alphabet character maps to its value from 0 to 63 and
    // every other byte to -1. The casts to unsigned char keep bytes above 127 from becoming
    // negative indexes.
    static const auto table = [] {
        std::array<std::int8_t, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) {
            t[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
        }
        return t;
    }();
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0;
    int padding = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::int8_t value = table[static_cast<unsigned char>(c)];
        // Once padding has begun, only blanks and more '=' may follow.
        if (value < 0 || padding > 0) {
            fail(where + ": the base64 data holds " +
                 (value < 0 ? "the character " + inQuotes(std::string(1, c)) : "text after '='"));
        }
        // Four characters of 6 bits make three bytes: "TWFu" has the values 19, 22, 5 and 46,
        // which join to 0x4D616E and come out as 0x4D, 0x61, 0x6E.
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // A single left-over character holds 6 bits, too few for a byte. Padding may be left out, but
    // where present it must complete the group of four: "TQ" and "TQ==" both give one byte, "TQ="
    // is refused, and so is padding after a complete group.
    if (count == 1 || (count == 0 && padding > 0) ||
        (count > 0 && padding > 0 && count + padding != 4)) {
        fail(where + ": the base64 data is cut short");
    }
    // Two characters hold 12 bits, of which the top 8 are the byte: "TQ" joins to 1232, and
    // shifted right by 4 that is 77. Three hold 18 bits, giving two bytes with 2 bits dropped.
    if (count == 2) {
        out.push_back(static_cast<std::uint8_t>(bits >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<std::uint8_t>(bits >> 10));
        out.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return out;
}

// `limit` counts bytes, four to a tile, so callers that count tiles multiply by 4 first.
[[noreturn]] void failLonger(const std::string& where, std::uint64_t limit) {
    fail(where + ": the data holds more than the layer's " + std::to_string(limit / 4) + " tiles");
}

// zlib and gzip streams; the output may not grow past `limit` bytes.
std::vector<std::uint8_t> inflateData(const std::vector<std::uint8_t>& in, bool gzip,
                                      std::uint64_t limit, const std::string& where) {
    // The zeroed structure makes zlib use its default allocator. Adding 16 to the window bits
    // below makes it expect a gzip header instead of a zlib one.
    z_stream zs{};
    if (inflateInit2(&zs, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
        fail(where + ": cannot start the decompressor");
    }
    // Frees the decompressor's state on each way out, including the exceptions thrown by fail().
    struct End {
        z_stream* zs;
        ~End() { inflateEnd(zs); }
    } end{&zs};
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    std::vector<std::uint8_t> out;
    const char* kind = gzip ? "gzip" : "zlib";
    for (;;) {
        if (out.size() > limit) {
            failLonger(where, limit);
        }
        const std::size_t old = out.size();
        // The output grows by 64 KiB at most, and never to more than one byte past the limit. That
        // extra byte is how excess shows: a layer of 100 tiles has a limit of 400, so a buffer of
        // 401 that fills up proves the data too long. After the test above, `old` is at most
        // `limit`, so there is room for at least one byte.
        const std::size_t grow =
            static_cast<std::size_t>(std::min<std::uint64_t>(65536, limit + 1 - old));
        out.resize(old + grow);
        zs.next_out = out.data() + old;
        zs.avail_out = static_cast<uInt>(grow);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        // Cuts the buffer back to the bytes written in this round, so the size is the true length
        // again.
        out.resize(old + grow - zs.avail_out);
        if (rc == Z_STREAM_END) {
            break;
        }
        if (rc != Z_OK) {
            // Z_BUF_ERROR means inflate() could make no progress. As there was room for output,
            // the input must have run out before the end of the stream.
            fail(where + ": the " + kind + " data is " +
                 (rc == Z_BUF_ERROR ? "cut short" : "corrupt"));
        }
    }
    // The stream can end in the very round that passes the limit, and the break then skips the
    // test at the top of the loop.
    if (out.size() > limit) {
        failLonger(where, limit);
    }
    return out;
}

std::vector<std::uint8_t> unzstdData(const std::vector<std::uint8_t>& in, std::uint64_t limit,
                                     const std::string& where) {
    ZSTD_DCtx* ctx = ZSTD_createDCtx();
    if (ctx == nullptr) {
        fail(where + ": cannot start the decompressor");
    }
    // Frees the context on each way out, as End does for zlib.
    struct Free {
        ZSTD_DCtx* ctx;
        ~Free() { ZSTD_freeDCtx(ctx); }
    } free{ctx};
    ZSTD_inBuffer input{in.data(), in.size(), 0};
    std::vector<std::uint8_t> out;
    // The last result of ZSTD_decompressStream(): 0 when a frame is complete and written out, an
    // error code, or else a hint that more is to come. The loop runs on while input is left even
    // after a 0, so frames that follow one another are joined into one output.
    std::size_t pending = 0;
    do {
        if (out.size() > limit) {
            failLonger(where, limit);
        }
        const std::size_t old = out.size();
        // Same growth as in inflateData(): at most one byte past the limit, enough to notice data
        // that is too long.
        const auto grow = static_cast<std::size_t>(std::min<std::uint64_t>(65536, limit + 1 - old));
        out.resize(old + grow);
        ZSTD_outBuffer output{out.data() + old, grow, 0};
        const std::size_t taken = input.pos;
        pending = ZSTD_decompressStream(ctx, &output, &input);
        out.resize(old + output.pos);
        if (ZSTD_isError(pending)) {
            fail(where + ": the zstd data is corrupt (" + ZSTD_getErrorName(pending) + ")");
        }
        // A round that neither took input nor gave output would repeat for ever. With a frame
        // still open it means the input ended too early.
        if (output.pos == 0 && input.pos == taken) {
            if (pending != 0) {
                fail(where + ": the zstd data is cut short");
            }
            break;
        }
    } while (input.pos < input.size || pending != 0);
    if (out.size() > limit) {
        failLonger(where, limit);
    }
    return out;
}

// The layer's tile ids (flip bits included), in the file's order: rows from the top.
std::vector<std::uint32_t> readTileIds(const pugi::xml_node& data, std::uint64_t expected,
                                       const std::string& where) {
    const std::string encoding = data.attribute("encoding").value();
    const std::string compression = data.attribute("compression").value();
    // An absent encoding means one XML element per tile. Neither that nor CSV can carry compressed
    // bytes.
    if (!compression.empty() && encoding != "base64") {
        fail(where + ": compression " + inQuotes(compression) + " needs base64 encoding, not " +
             (encoding.empty() ? std::string("XML") : inQuotes(encoding)));
    }
    std::vector<std::uint32_t> ids;
    auto countMismatch = [&](std::uint64_t got) {
        fail(where + ": the data holds " + std::to_string(got) + " tiles, the layer has " +
             std::to_string(expected));
    };
    if (encoding.empty()) {
        for (const pugi::xml_node& tile : data.children("tile")) {
            // Testing before adding keeps the list from growing past the layer's size, however
            // many elements follow.
            if (ids.size() >= expected) {
                failLonger(where, expected * 4);
            }
            std::uint32_t id = 0;
            const pugi::xml_attribute gid = tile.attribute("gid");
            // A <tile> without a gid counts as id 0, an empty cell.
            if (gid && !parseTileId(gid.value(), id)) {
                fail(where + ": bad tile id " + inQuotes(gid.value()));
            }
            ids.push_back(id);
        }
    } else if (encoding == "csv") {
        const std::string_view text = data.text().get();
        std::size_t start = 0;
        // Blank text gives no ids and is left to the count test at the end. Inside the loop each
        // comma must be followed by a number: "1,2," ends in an empty token and is refused. Line
        // breaks between numbers are trimmed away by parseTileId().
        if (!trimmed(text).empty()) {
            for (;;) {
                const std::size_t comma = text.find(',', start);
                const std::string_view token =
                    text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
                std::uint32_t id = 0;
                if (!parseTileId(token, id)) {
                    fail(where + ": bad tile id " + inQuotes(trimmed(token)) + " in the CSV data");
                }
                if (ids.size() >= expected) {
                    failLonger(where, expected * 4);
                }
                ids.push_back(id);
                if (comma == std::string_view::npos) {
                    break;
                }
                start = comma + 1;
            }
        }
    } else if (encoding == "base64") {
        std::vector<std::uint8_t> bytes = decodeBase64(data.text().get(), where);
        // The size limit is four bytes for each expected tile, so a small stream that unpacks to a
        // huge one is stopped early.
        if (compression == "zlib" || compression == "gzip") {
            bytes = inflateData(bytes, compression == "gzip", expected * 4, where);
        } else if (compression == "zstd") {
            bytes = unzstdData(bytes, expected * 4, where);
        } else if (!compression.empty()) {
            fail(where + ": unknown data compression " + inQuotes(compression));
        }
        if (bytes.size() % 4 != 0) {
            fail(where + ": the data is " + std::to_string(bytes.size()) +
                 " bytes, not a whole number of tiles");
        }
        if (bytes.size() / 4 != expected) {
            countMismatch(bytes.size() / 4);
        }
        ids.resize(bytes.size() / 4);
        // Ids are stored with the lowest byte first. Putting them together by shifts gives the
        // same result on any processor: the bytes 5, 0, 0, 128 become 0x80000005, tile 5 flipped
        // horizontally.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::uint8_t* b = bytes.data() + i * 4;
            ids[i] = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                     static_cast<std::uint32_t>(b[2]) << 16 |
                     static_cast<std::uint32_t>(b[3]) << 24;
        }
    } else {
        fail(where + ": unknown data encoding " + inQuotes(encoding));
    }
    // Too many ids were refused on the way, so what this catches is XML or CSV data with too few.
    if (ids.size() != expected) {
        countMismatch(ids.size());
    }
    return ids;
}

// ---- the loader -----------------------------------------------------------------------

class MapReader {
  public:
    // With no device, pictures come from the running application's texture store.
    MapReader(const AssetFile& mapFile, RenderDevice* device, TileMapLoader::Images images)
        : mapFile_(mapFile), device_(device), images_(images) {}

    // The map is built in map_, where the helpers reach its size and tilesets, and is handed out
    // only once everything has been read. After a fault the half-built map goes away with the
    // reader.
    std::unique_ptr<TiledMap> read(std::string_view text) {
        const pugi::xml_document doc = parseXml(text, "");
        const pugi::xml_node root = doc.child("map");
        if (!root) {
            fail("no <map> element");
        }
        const std::string orientation = root.attribute("orientation").value();
        // A map that names no orientation is taken as orthogonal.
        if (!orientation.empty() && orientation != "orthogonal") {
            fail("only orthogonal maps are supported, not " + inQuotes(orientation));
        }
        if (flagAttribute(root, "infinite", false, "map")) {
            fail("infinite maps are not supported");
        }
        map_ = std::make_unique<TiledMap>(mapFile_.name(), positiveAttribute(root, "width", "map"),
                                          positiveAttribute(root, "height", "map"),
                                          positiveAttribute(root, "tilewidth", "map"),
                                          positiveAttribute(root, "tileheight", "map"));
        readProperties(root, map_->properties());
        for (const pugi::xml_node& tileset : root.children("tileset")) {
            readTileset(tileset);
        }
        sortedTilesets_.clear();
        for (const auto& tileset : map_->tilesets()) {
            sortedTilesets_.push_back(tileset.get());
        }
        // tileOf() does a binary search, which needs this order; the map keeps its own list in
        // file order. The sort is stable, so of two tilesets with the same first id the later one
        // in the file is the one searched.
        std::stable_sort(
            sortedTilesets_.begin(), sortedTilesets_.end(),
            [](const MapTileset* a, const MapTileset* b) { return a->firstGid() < b->firstGid(); });
        readLayers(root, map_->layers(), 0);
        return std::move(map_);
    }

  private:
    // ---- tilesets ----

    void readTileset(const pugi::xml_node& reference) {
        const int firstGid = intAttribute(reference, "firstgid", 0, "tileset");
        // Id 0 marks an empty cell, so no tileset may begin there. The fallback of 0 makes a
        // missing firstgid fail too.
        if (firstGid <= 0) {
            fail("a tileset needs a firstgid of 1 or more");
        }
        const pugi::xml_attribute source = reference.attribute("source");
        if (!source) {
            // An embedded tileset names its pictures relative to the map file, an external one,
            // further down, relative to its own file. That is why the file is passed along with
            // the node.
            readTilesetBody(reference, static_cast<std::uint32_t>(firstGid), mapFile_,
                            "tileset " + inQuotes(reference.attribute("name").value()));
            return;
        }
        const TilesetFile tileset = readTilesetFile(mapFile_, source.value());
        const std::string& where = tileset.file.name();
        // The place given in these faults begins with the tileset file's name already; without
        // this wrapper the map's name would be put before it.
        namingItsFile([&] {
            const pugi::xml_node root = tileset.doc.child("tileset");
            if (!root) {
                fail(where + ": no <tileset> element");
            }
            readTilesetBody(root, static_cast<std::uint32_t>(firstGid), tileset.file, where);
        });
    }

    // The picture file `source`, named inside `from`: from the texture store, or on a
    // texture that `tileset` keeps.
    PictureRegion loadImage(MapTileset& tileset, const AssetFile& from, const std::string& source,
                            const std::string& where) {
        try {
            const AssetFile file = from.sibling(source);
            // The store keeps the texture here, so the tileset holds only a region of it, and maps
            // that name the same file share one picture.
            if (device_ == nullptr) {
                return textureStore().picture(file);
            }
            // No picture is decoded in this mode. A 1 x 1 texture stands in for it, so sizes have
            // to come from the XML in readTilesetBody().
            if (images_ == TileMapLoader::Images::Placeholder) {
                PixelImage blank(1, 1);
                return PictureRegion(
                    tileset.keepTexture(std::make_unique<TextureImage>(blank, *device_)));
            }
            // The tileset owns the texture and the region refers to it, so the region is good for
            // as long as the tileset.
            const PictureRegion picture(
                tileset.keepTexture(std::make_unique<TextureImage>(*decodedPng(file), *device_)));
            forgetDecodedImage(file);  // on the device now
            return picture;
        } catch (const PlatformError& e) {
            // Turned into a fault so that the message names the tileset or tile as well as the
            // picture.
            fail(where + ": image " + inQuotes(source) + ": " + e.what());
        } catch (const std::length_error&) {
            fail(where + ": image " + inQuotes(source) + " is too large");
        }
    }

    void readTilesetBody(const pugi::xml_node& node, std::uint32_t firstGid, const AssetFile& file,
                         const std::string& where) {
        const int tileWidth = positiveAttribute(node, "tilewidth", where);
        const int tileHeight = positiveAttribute(node, "tileheight", where);
        const int margin = intAttribute(node, "margin", 0, where);
        const int spacing = intAttribute(node, "spacing", 0, where);
        if (margin < 0 || spacing < 0) {
            fail(where + ": margin and spacing cannot be negative");
        }
        const pugi::xml_node image = node.child("image");
        // An <image> directly under the tileset means one picture cut into a grid; otherwise each
        // tile brings its own picture.
        auto tileset = std::make_unique<MapTileset>(
            node.attribute("name").value(),
            image ? MapTileset::Kind::SingleImage : MapTileset::Kind::ImageCollection, firstGid,
            tileWidth, tileHeight);
        const pugi::xml_node offset = node.child("tileoffset");
        // Without a <tileoffset> element the node is null and both offsets are 0.
        tileset->setOffset(intAttribute(offset, "x", 0, where),
                           intAttribute(offset, "y", 0, where));
        readProperties(node, tileset->properties());

        if (image) {
            const std::string source = image.attribute("source").value();
            if (source.empty()) {
                fail(where + ": the tileset image has no source");
            }
            const PictureRegion picture = loadImage(*tileset, file, source, where);
            long long width = picture.regionWidth();
            long long height = picture.regionHeight();
            if (images_ == TileMapLoader::Images::Placeholder) {
                width = std::max(0, intAttribute(image, "width", 0, where));
                height = std::max(0, intAttribute(image, "height", 0, where));
            }
            // The last tile of a row has no spacing after it, so one spacing is added before
            // dividing. A picture 70 wide with margin 1, spacing 1 and tiles of 16 gives (70 - 2 +
            // 1) / 17 = 4 columns; part of a tile is dropped. The sums are done in 64 bits so that
            // large attributes do not overflow, and a picture smaller than its margins gives 0.
            const long long columns =
                std::max(0LL, (width - 2LL * margin + spacing) / (1LL * tileWidth + spacing));
            const long long rows =
                std::max(0LL, (height - 2LL * margin + spacing) / (1LL * tileHeight + spacing));
            tileset->setImage(picture);
            tileset->setGrid(margin, spacing, static_cast<int>(columns), columns * rows);
        }

        // Pictures loaded for this collection, by resolved name, so tiles that are cut from one
        // file share a single texture instead of loading it again.
        std::map<std::string, PictureRegion> collectionImages;
        std::int64_t collectionCount = 0;
        for (const pugi::xml_node& tileNode : node.children("tile")) {
            const int id = intAttribute(tileNode, "id", -1, where);
            const std::string tileWhere = where + ", tile " + std::to_string(id);
            if (id < 0) {
                fail(where + ": a tile needs an id of 0 or more");
            }
            const pugi::xml_node tileImage = tileNode.child("image");
            MapTile* tile = nullptr;
            if (image) {
                // A one-image tileset may describe tiles its picture no longer holds.
                if (!tileset->hasTile(id)) {
                    continue;
                }
                tile = &tileset->makeTile(id);
            } else {
                if (!tileImage) {
                    continue;  // a tile with properties but no picture cannot be placed
                }
                tile = &tileset->makeTile(id);
                ++collectionCount;
                const std::string source = tileImage.attribute("source").value();
                if (source.empty()) {
                    fail(tileWhere + ": the image has no source");
                }
                PictureRegion picture;
                std::string key;
                try {
                    key = file.sibling(source).name();
                } catch (const PlatformError& e) {
                    fail(tileWhere + ": image " + inQuotes(source) + ": " + e.what());
                }
                auto known = collectionImages.find(key);
                if (known != collectionImages.end()) {
                    picture = known->second;
                } else {
                    picture = loadImage(*tileset, file, source, tileWhere);
                    collectionImages.emplace(key, picture);
                }
                PictureRegion region = picture;
                // Rectangles are left out in placeholder mode, where the texture is 1 x 1 and
                // nearly any of them would lie outside.
                if (images_ == TileMapLoader::Images::Load &&
                    (tileNode.attribute("x") || tileNode.attribute("width"))) {
                    const int imageWidth = picture.regionWidth();
                    const int imageHeight = picture.regionHeight();
                    const int x = intAttribute(tileNode, "x", 0, tileWhere);
                    const int y = intAttribute(tileNode, "y", 0, tileWhere);
                    // A missing width reaches to the right edge: with x = 16 in an image 64 wide
                    // it is 48. The height works likewise.
                    const int w = intAttribute(tileNode, "width", imageWidth - x, tileWhere);
                    const int h = intAttribute(tileNode, "height", imageHeight - y, tileWhere);
                    // Subtracting from the image size avoids adding x and w, which could overflow.
                    // In an image 64 wide, x = 48 with w = 16 passes, since 48 is not above 48; w
                    // = 17 is refused.
                    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x > imageWidth - w ||
                        y > imageHeight - h) {
                        fail(tileWhere + ": its rectangle lies outside its image");
                    }
                    region = PictureRegion(picture, x, y, w, h);
                }
                tile->setRegion(region);
            }
            std::string type = tileNode.attribute("type").value();
            // The tile's type may stand under either attribute; "class" is read when "type" is
            // missing or empty.
            if (type.empty()) {
                type = tileNode.attribute("class").value();
            }
            tile->setType(std::move(type));
            readProperties(tileNode, tile->properties());
        }
        if (!image) {
            // A collection has no grid to cut, so only its number of tiles is passed on.
            tileset->setGrid(0, 0, 0, collectionCount);
        }
        map_->tilesets().push_back(std::move(tileset));
    }

    // The tile of a global id (flip bits removed), nullptr when no tileset holds it.
    const MapTile* tileOf(std::uint32_t gid) {
        // Finds the first tileset that begins after `gid`; the one before it is the only
        // candidate. With first ids 1 and 101, gid 100 gives the first tileset and local id 99,
        // gid 101 the second and local id 0. When even the first begins later, or there are no
        // tilesets, nothing holds the id.
        auto after = std::upper_bound(
            sortedTilesets_.begin(), sortedTilesets_.end(), gid,
            [](std::uint32_t g, const MapTileset* t) { return g < t->firstGid(); });
        if (after == sortedTilesets_.begin()) {
            return nullptr;
        }
        MapTileset* tileset = *(after - 1);
        const std::int64_t id = static_cast<std::int64_t>(gid) - tileset->firstGid();
        // Tilesets may leave gaps between their id ranges, so an id past the end of the candidate
        // belongs to nobody.
        if (!tileset->hasTile(id)) {
            return nullptr;
        }
        return &tileset->makeTile(static_cast<int>(id));
    }

    // ---- layers ----

    void readLayers(const pugi::xml_node& parent, std::vector<std::unique_ptr<MapLayer>>& into,
                    int depth) {
        // All children are walked in file order, whatever their kind, so that layers of different
        // kinds keep their order among each other. Other elements, such as <tileset> and
        // <properties>, are passed over.
        for (const pugi::xml_node& node : parent.children()) {
            const std::string_view kind = node.name();
            std::unique_ptr<MapLayer> layer;
            const std::string where =
                std::string(kind == "objectgroup" ? "object layer " : "layer ") +
                inQuotes(node.attribute("name").value());
            if (kind == "layer") {
                layer = readTileLayer(node, where);
            } else if (kind == "objectgroup") {
                layer = readObjectLayer(node, where);
            } else if (kind == "imagelayer") {
                auto imageLayer = std::make_unique<ImageLayer>();
                const std::string source = node.child("image").attribute("source").value();
                if (!source.empty()) {
                    try {
                        // Only the resolved file name is stored; the picture of an image layer is
                        // not loaded here. An image layer without a source is kept with no name
                        // set.
                        imageLayer->setImageName(mapFile_.sibling(source).name());
                    } catch (const PlatformError& e) {
                        fail(where + ": image " + inQuotes(source) + ": " + e.what());
                    }
                }
                layer = std::move(imageLayer);
            } else if (kind == "group") {
                // The map's own layers have depth 0, so 64 groups inside one another are read and
                // the 65th is refused. The bound also limits how deep this function calls itself.
                if (depth >= MAX_GROUP_DEPTH) {
                    fail(where + ": groups nested deeper than " + std::to_string(MAX_GROUP_DEPTH));
                }
                auto group = std::make_unique<GroupLayer>();
                readLayers(node, group->layers(), depth + 1);
                layer = std::move(group);
            } else {
                continue;
            }
            // What all kinds share is set here, after the part that differs. A layer is visible
            // and fully opaque unless the file says otherwise, and opacity is brought into 0 to 1,
            // so 1.5 counts as 1.
            layer->setName(node.attribute("name").value());
            layer->setId(intAttribute(node, "id", 0, where));
            layer->setVisible(flagAttribute(node, "visible", true, where));
            layer->setOpacity(std::clamp(realAttribute(node, "opacity", 1.0f, where), 0.0f, 1.0f));
            // The vertical offset keeps the file's sign; it is not turned over as object positions
            // are.
            layer->setOffset(realAttribute(node, "offsetx", 0.0f, where),
                             realAttribute(node, "offsety", 0.0f, where));
            readProperties(node, layer->properties());
            into.push_back(std::move(layer));
        }
    }

    std::unique_ptr<MapLayer> readTileLayer(const pugi::xml_node& node, const std::string& where) {
        // A layer that gives no size has the map's.
        const int width =
            node.attribute("width") ? positiveAttribute(node, "width", where) : map_->width();
        const int height =
            node.attribute("height") ? positiveAttribute(node, "height", where) : map_->height();
        // Cells are addressed in the map's grid: a layer of another size is a broken map.
        if (width != map_->width() || height != map_->height()) {
            fail(where + ": " + std::to_string(width) + " x " + std::to_string(height) +
                 " tiles, the map is " + std::to_string(map_->width()) + " x " +
                 std::to_string(map_->height()));
        }
        const pugi::xml_node data = node.child("data");
        if (!data) {
            fail(where + ": no <data> element");
        }
        // Multiplied in 64 bits, since the product of two ints may not fit one. Even the byte
        // limit, four times this, stays within range for the largest possible sizes.
        const std::uint64_t count =
            static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
        // The ids are read and counted before the layer is made, so a layer with too little data
        // fails before a TileLayer of its size exists.
        const std::vector<std::uint32_t> ids = readTileIds(data, count, where);
        auto layer = std::make_unique<TileLayer>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t raw = ids[static_cast<std::size_t>(y) * width + x];
                const std::uint32_t gid = raw & TILE_ID_BITS;
                // An empty cell stays as the layer made it, even if flip bits are set on the 0.
                if (gid == 0) {
                    continue;
                }
                const MapTile* tile = tileOf(gid);
                if (tile == nullptr) {
                    fail(where + ": tile id " + std::to_string(gid) + " at column " +
                         std::to_string(x) + ", row " + std::to_string(y) +
                         " from the top belongs to no tileset");
                }
                // The file's first row is the top one and the map's row 0 the bottom one: with a
                // height of 3, file rows 0, 1, 2 go to map rows 2, 1, 0.
                MapCell* cell = layer->getCell(x, height - 1 - y);
                cell->setTile(tile);
                cell->setFlips(raw & FLIPPED_HORIZONTALLY, raw & FLIPPED_VERTICALLY,
                               raw & FLIPPED_DIAGONALLY);
            }
        }
        return layer;
    }

    // Reads "x,y" pairs separated by spaces. The points are relative to the object's own position,
    // so turning the y axis over only changes the sign: "32,16" becomes (32, -16), with no map
    // height involved. Empty text gives no points.
    std::vector<Point2> readPoints(std::string_view text, const std::string& where) {
        std::vector<Point2> points;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(' ', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            const std::string_view pair = text.substr(start, end - start);
            start = end + 1;
            // Two spaces in a row leave an empty piece between them, which is not a point.
            if (trimmed(pair).empty()) {
                continue;
            }
            const std::size_t comma = pair.find(',');
            double x = 0;
            double y = 0;
            if (comma == std::string_view::npos || !parseReal(pair.substr(0, comma), x) ||
                !parseReal(pair.substr(comma + 1), y) || std::abs(x) > 1e30 || std::abs(y) > 1e30) {
                fail(where + ": bad point " + inQuotes(pair));
            }
            points.push_back({static_cast<float>(x), -static_cast<float>(y)});
        }
        return points;
    }

    std::unique_ptr<MapLayer> readObjectLayer(const pugi::xml_node& node,
                                              const std::string& where) {
        auto layer = std::make_unique<ObjectLayer>();
        const float mapHeight = map_->pixelHeight();
        for (const pugi::xml_node& o : node.children("object")) {
            MapObject object;
            object.id = intAttribute(o, "id", 0, where);
            const std::string objectWhere = where + ", object " + std::to_string(object.id);
            // A template would keep part of the object in another file, so the map is refused
            // rather than read with values missing.
            if (o.attribute("template")) {
                fail(objectWhere + ": object templates (" +
                     inQuotes(o.attribute("template").value()) + ") are not supported");
            }
            object.name = o.attribute("name").value();
            object.type =
                o.attribute("type") ? o.attribute("type").value() : o.attribute("class").value();
            const float x = realAttribute(o, "x", 0.0f, objectWhere);
            // Kept aside for now: how y is turned over depends on the object's kind, which is
            // settled further down.
            const float y = realAttribute(o, "y", 0.0f, objectWhere);
            object.width = realAttribute(o, "width", 0.0f, objectWhere);
            object.height = realAttribute(o, "height", 0.0f, objectWhere);
            object.rotation = realAttribute(o, "rotation", 0.0f, objectWhere);
            object.visible = flagAttribute(o, "visible", true, objectWhere);
            object.x = x;
            readProperties(o, object.properties);

            // The shape is told by a child element, and only an object without one is tested for a
            // gid. With neither, the kind stays as MapObject sets it.
            if (o.child("ellipse")) {
                object.kind = MapObject::Kind::Ellipse;
            } else if (o.child("point")) {
                object.kind = MapObject::Kind::Point;
            } else if (o.child("polygon")) {
                object.kind = MapObject::Kind::Polygon;
                object.points =
                    readPoints(o.child("polygon").attribute("points").value(), objectWhere);
            } else if (o.child("polyline")) {
                object.kind = MapObject::Kind::Polyline;
                object.points =
                    readPoints(o.child("polyline").attribute("points").value(), objectWhere);
            } else if (o.child("text")) {
                object.kind = MapObject::Kind::Text;
                object.text = o.child("text").text().get();
            } else if (o.attribute("gid")) {
                object.kind = MapObject::Kind::Tile;
                std::uint32_t raw = 0;
                if (!parseTileId(o.attribute("gid").value(), raw)) {
                    fail(objectWhere + ": bad tile id " + inQuotes(o.attribute("gid").value()));
                }
                // Unlike a layer's cell, an object cannot have an empty tile: id 0 lies below
                // every first id, so tileOf() finds nothing and the map is refused.
                object.tile = tileOf(raw & TILE_ID_BITS);
                if (object.tile == nullptr) {
                    fail(objectWhere + ": tile id " + std::to_string(raw & TILE_ID_BITS) +
                         " belongs to no tileset");
                }
                object.flipHorizontally = raw & FLIPPED_HORIZONTALLY;
                object.flipVertically = raw & FLIPPED_VERTICALLY;
                // A tile object that leaves out its width or height takes it from the tile's
                // region.
                if (!o.attribute("width")) {
                    object.width = static_cast<float>(object.tile->region().regionWidth());
                }
                if (!o.attribute("height")) {
                    object.height = static_cast<float>(object.tile->region().regionHeight());
                }
            }
            // In a map 320 high, a rectangle at y = 32 with height 16 gets 320 - 32 - 16 = 272,
            // its bottom edge. A tile or point at y = 32 gets 320 - 32 = 288, as its y needs no
            // height taken off.
            switch (object.kind) {
                case MapObject::Kind::Rectangle:
                case MapObject::Kind::Ellipse:
                case MapObject::Kind::Text:
                    // The file gives the top-left corner, y down from the map's top.
                    object.y = mapHeight - y - object.height;
                    break;
                case MapObject::Kind::Tile:
                    // A tile object stands on its y: the file gives its bottom-left corner.
                case MapObject::Kind::Point:
                case MapObject::Kind::Polygon:
                case MapObject::Kind::Polyline:
                    object.y = mapHeight - y;
                    break;
            }
            layer->objects().push_back(std::move(object));
        }
        return layer;
    }

    // Only a reference, so the file object must outlive the reader; loadFromMemory() keeps both in
    // the same call.
    const AssetFile& mapFile_;
    RenderDevice* device_;
    TileMapLoader::Images images_;
    std::unique_ptr<TiledMap> map_;
    // Plain pointers to tilesets that the map owns, in order of first id. They are filled once all
    // tilesets are read and before any layer is.
    std::vector<MapTileset*> sortedTilesets_;
};

// The picture names of the tileset `node`, read from `file`, added to `names` once each.
void listTilesetImages(const pugi::xml_node& node, const AssetFile& file, const std::string& where,
                       std::vector<std::string>& names) {
    const auto add = [&](const char* source, const std::string& what) {
        std::string name;
        try {
            name = file.sibling(source).name();
        } catch (const PlatformError& e) {
            fail(what + ": image " + inQuotes(source) + ": " + e.what());
        }
        // A linear search instead of a set keeps the names in the order they are first met.
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    };
    if (const pugi::xml_node image = node.child("image")) {
        add(image.attribute("source").value(), where);
        return;  // pictures of single tiles are not used by a one-image tileset
    }
    for (const pugi::xml_node& tile : node.children("tile")) {
        if (const pugi::xml_node image = tile.child("image")) {
            add(image.attribute("source").value(),
                where + ", tile " + tile.attribute("id").value());
        }
    }
}

}  // namespace

// Follows the map into its external tilesets but reads no layers, so the pictures of image layers
// are not in the list. Names are resolved from the file that mentions them, as in loading.
std::vector<std::string> TileMapLoader::imageFiles(const std::string& assetName) {
    const AssetFile mapFile = assetFile(assetName);
    const std::string text = mapFile.readText();
    std::vector<std::string> names;
    try {
        const pugi::xml_document doc = parseXml(text, "");
        // Text without a <map> element gives an empty list here, while MapReader::read() refuses
        // it.
        for (const pugi::xml_node& tileset : doc.child("map").children("tileset")) {
            const pugi::xml_attribute source = tileset.attribute("source");
            if (!source) {
                listTilesetImages(tileset, mapFile,
                                  "tileset " + inQuotes(tileset.attribute("name").value()), names);
                continue;
            }
            const TilesetFile file = readTilesetFile(mapFile, source.value());
            namingItsFile([&] {
                listTilesetImages(file.doc.child("tileset"), file.file, file.file.name(), names);
            });
        }
    } catch (const MapFault& fault) {
        throw mapError(mapFile.name(), fault);
    }
    return names;
}

// A null device sends loadImage() to the running application's texture store; with a device given,
// each tileset keeps its own textures.
TileMapLoader::TileMapLoader() : device_(nullptr), images_(Images::Load) {}

TileMapLoader::TileMapLoader(RenderDevice& device, Images images)
    : device_(&device), images_(images) {}

std::unique_ptr<TiledMap> TileMapLoader::load(const std::string& assetName) {
    const AssetFile file = assetFile(assetName);
    const std::string text = file.readText();
    return loadFromMemory(assetName, text);
}

std::unique_ptr<TiledMap> TileMapLoader::loadFromMemory(const std::string& assetName,
                                                        std::string_view text) {
    // The name is needed even though the text is given: it is the place from which tileset and
    // picture files are resolved, and it heads the error messages.
    const AssetFile file = assetFile(assetName);
    try {
        MapReader reader(file, device_, images_);
        return reader.read(text);
    } catch (const MapFault& fault) {
        throw mapError(file.name(), fault);
    }
}

}  // namespace platform
