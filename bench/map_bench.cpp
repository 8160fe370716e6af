// Loading a level-sized map (400 x 7 of the game's tiles, 9 layers) and drawing one frame
// of the play view (3.2 x 1.8 world units at the game's units per pixel) onto the
// recording device, with the number of device draws that frame takes.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/WorldUnits.h"
#include "platform/Files.h"
#include "platform/MapLayerRenderer.h"
#include "platform/OrthoCamera.h"
#include "platform/RenderDevice.h"
#include "platform/TileMapLoader.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// The map and layer tags in BenchMap spell this width and the height 7 out as text, so a change
// here needs the same change in those strings, or the cell data no longer fits the size the map
// declares.
constexpr int WIDTH = 400;
constexpr int HEIGHT = 7;
constexpr int TILE = app::TILE_PIXELS;

// Appends the highest byte first, the order PNG wants for lengths, sizes and checksums: 400
// (0x190) becomes 00 00 01 90. The map's cell ids need the opposite order and are written by their
// own loop.
void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>(v >> shift));
    }
}

// An RGBA PNG of one colour with a lighter border.
std::string png(int width, int height, std::uint32_t rgb) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        // PNG puts a filter byte before each row; 0 means the row's bytes are stored unfiltered.
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            // The light strip covers the left and top 4 pixels of every TILE square, not just of
            // the whole picture, so each of the 8 tiles in terrain.png gets its own.
            const bool edge = x % TILE < 4 || y % TILE < 4;
            for (int shift = 16; shift >= 0; shift -= 8) {
                raw.push_back(static_cast<char>(edge ? 255 : (rgb >> shift) & 0xff));
            }
            raw.push_back(static_cast<char>(255));
        }
    }
    // size goes in as the room available and comes back as the bytes used; without the resize
    // after compress, the chunk would carry trailing zero bytes.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
    packed.resize(size);
    // A PNG chunk is length, kind, body, checksum. The length counts the body alone, while the
    // checksum covers kind and body, which is why those two are joined first.
    auto chunk = [](std::string& out, const char* kind, const std::string& body) {
        put32(out, static_cast<std::uint32_t>(body.size()));
        std::string crcPart = std::string(kind, 4) + body;
        out += crcPart;
        put32(out,
              static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(crcPart.data()),
                                               static_cast<uInt>(crcPart.size()))));
    };
    std::string header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 6 (RGBA), then three zeros for compression, filter and interlace.
    // The explicit count 5 keeps the zero bytes; without it the string would end after the first
    // two.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", "");
    return out;
}

// Turns each 3 bytes into 4 characters of 6 bits and pads the end to a multiple of 4; empty input
// gives an empty string.
std::string base64(const std::string& bytes) {
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts through uint8_t keep a byte of 0x80 or more from being sign-extended over its
        // neighbours where char is signed.
        const std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16 |
                                static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                                static_cast<std::uint8_t>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) {
            out.push_back(alphabet[(v >> s) & 63]);
        }
    }
    // One or two bytes are left over. The single byte 0x01 gives "AQ==", the two bytes 0x01 0x00
    // give "AQA=".
    if (i < bytes.size()) {
        std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            v |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        }
        out.push_back(alphabet[(v >> 18) & 63]);
        out.push_back(alphabet[(v >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// A scratch asset folder with the map: a one-image tileset of 8 tiles (gids 1-8) and an
// image collection of 8 pictures (gids 9-16); 6 tile layers, alternating between the two,
// filled more and more sparsely, and 3 object layers of rectangles, in base64 + zlib as
// the editor saves them.
struct BenchMap {
    BenchMap() {
        // mkdtemp overwrites the X's in place, so the pattern must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/crumbleway-map-bench-XXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root / "maps" / "tiles");
        // The stream is a temporary, closed at the end of the statement, so the picture is
        // completely on disk before anything loads it. Its 4 by 2 tiles match the tilecount and
        // columns given in the map.
        std::ofstream(root / "maps" / "tiles" / "terrain.png", std::ios::binary)
            << png(4 * TILE, 2 * TILE, 0x884422);
        const std::string tile = std::to_string(TILE);
        const std::string tileSize = "tilewidth=\"" + tile + "\" tileheight=\"" + tile + "\"";
        std::string tsx =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tileset version=\"1.8\" name=\"props\" " +
            tileSize + " tilecount=\"8\" columns=\"0\">\n";
        for (int i = 0; i < 8; ++i) {
            const std::string name = "prop" + std::to_string(i) + ".png";
            // From i = 7 the product passes 24 bits (0x1018200); png reads the low 24 only, so
            // that picture is 0x018200.
            std::ofstream(root / "maps" / "tiles" / name, std::ios::binary)
                << png(TILE, TILE, 0x203040u * static_cast<std::uint32_t>(i + 1));
            tsx += " <tile id=\"" + std::to_string(i) + "\">\n  <image width=\"" + tile +
                   "\" height=\"" + tile + "\" source=\"tiles/" + name + "\"/>\n </tile>\n";
        }
        std::ofstream(root / "maps" / "props.tsx") << tsx << "</tileset>\n";

        std::string map =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" "
            "orientation=\"orthogonal\" renderorder=\"right-down\" width=\"400\" height=\"7\" " +
            tileSize + " infinite=\"0\">\n <tileset firstgid=\"1\" name=\"terrain\" " + tileSize +
            " tilecount=\"8\" columns=\"4\">\n  <image source=\"tiles/terrain.png\" width=\"" +
            std::to_string(4 * TILE) + "\" height=\"" + std::to_string(2 * TILE) +
            "\"/>\n </tileset>\n <tileset firstgid=\"9\" source=\"props.tsx\"/>\n";
        for (int layer = 0; layer < 6; ++layer) {
            std::string gids;
            for (int y = 0; y < HEIGHT; ++y) {
                for (int x = 0; x < WIDTH; ++x) {
                    // 7 shares no factor with the divisors 1 to 6, so along each row layer 0 fills
                    // every cell, layer 1 every second and layer 5 every sixth. A seventh layer
                    // would divide by 7 and fill or empty whole rows instead.
                    const bool filled = (x * 7 + y * 3 + layer) % (layer + 1) == 0;
                    // Gid 0 is an empty cell. On layer 1, x = 5 and y = 4 give 9 % 8 + 1 + 8 = 10,
                    // which is tile 1 of the props set, since that set starts at gid 9.
                    const std::uint32_t id =
                        filled ? static_cast<std::uint32_t>((x + y) % 8 + 1 + (layer % 2) * 8) : 0;
                    // Layer data holds each gid as 4 bytes, lowest first: gid 10 is 0a 00 00 00. A
                    // layer comes to 400 * 7 * 4 = 11200 bytes before compression.
                    for (int s = 0; s < 32; s += 8) {
                        gids.push_back(static_cast<char>(id >> s));
                    }
                }
            }
            uLongf size = compressBound(static_cast<uLong>(gids.size()));
            std::string packed(size, '\0');
            compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                     reinterpret_cast<const Bytef*>(gids.data()), static_cast<uLong>(gids.size()));
            packed.resize(size);
            map += " <layer id=\"" + std::to_string(layer + 1) + "\" name=\"tiles" +
                   std::to_string(layer) +
                   "\" width=\"400\" height=\"7\">\n  <data encoding=\"base64\" "
                   "compression=\"zlib\">\n   " +
                   base64(packed) + "\n  </data>\n </layer>\n";
        }
        for (int layer = 0; layer < 3; ++layer) {
            // Layer ids carry on from the tile layers' 1 to 6.
            map += " <objectgroup id=\"" + std::to_string(layer + 7) + "\" name=\"objects" +
                   std::to_string(layer) + "\">\n";
            for (int i = 0; i < 40; ++i) {
                // Steps of 100 keep object ids unique across the layers (1-40, 101-140, 201-240)
                // as long as a layer has at most 100. One object every 10 tiles spreads the 40
                // over the full 400.
                map += "  <object id=\"" + std::to_string(layer * 100 + i + 1) + "\" x=\"" +
                       std::to_string(i * 10 * TILE) + "\" y=\"" + std::to_string(4 * TILE) +
                       "\" width=\"" + tile + "\" height=\"" + tile + "\"/>\n";
            }
            map += " </objectgroup>\n";
        }
        std::ofstream(root / "maps" / "bench.tmx") << map << "</map>\n";
        // From here on "maps/bench.tmx" resolves inside the scratch folder, so a BenchMap has to
        // exist before the loader is asked for the map.
        setAssetRoot(root);
    }
    // The asset root is reset before its folder goes. remove_all takes an error code so that a
    // failed removal does not throw out of the destructor.
    ~BenchMap() {
        setAssetRoot({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

// Writing the files happens once, outside the timing. The map is freed at the end of each
// iteration, so the time covers destroying it as well as loading it.
void BM_LoadLevelSizedMap(benchmark::State& state) {
    BenchMap files;
    RecordingDevice device;
    TileMapLoader loader(device);
    for (auto _ : state) {
        auto map = loader.load("maps/bench.tmx");
        benchmark::DoNotOptimize(map.get());
    }
}
BENCHMARK(BM_LoadLevelSizedMap)->Unit(benchmark::kMillisecond);

void BM_RenderPlayView(benchmark::State& state) {
    BenchMap files;
    RecordingDevice device;
    TileMapLoader loader(device);
    auto map = loader.load("maps/bench.tmx");
    MapLayerRenderer renderer(*map, app::UNITS_PER_PIXEL, device);
    OrthoCamera camera(3.2f, 1.8f);
    // 0.9 is half the view's height of 1.8.
    camera.position = {40.0f, 0.9f, 0.0f};
    camera.update();
    renderer.setViewCamera(camera);
    std::size_t quads = 0;
    for (auto _ : state) {
        // Without this the recorder would pile up the draws of all iterations, and the draws
        // counter below would grow with the iteration count instead of describing one frame.
        device.resetFrame();
        renderer.render();
        // Restarted for each frame, so the counter reports the last frame's quads. This counting
        // loop runs inside the timed part and adds a little to the result.
        quads = 0;
        for (const auto& d : device.draws()) {
            quads += static_cast<std::size_t>(d.quadCount());
        }
    }
    state.counters["draws"] = static_cast<double>(device.draws().size());
    state.counters["flushes"] = renderer.batch().flushCount();
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_RenderPlayView)->Unit(benchmark::kMicrosecond);

}  // namespace
