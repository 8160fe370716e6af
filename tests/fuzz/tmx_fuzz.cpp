// Feeds arbitrary bytes to the TMX map reader as a map file: it must either read a map or
// throw PlatformError, never crash. Images are not read (a blank stands for each); one
// TSX file is there to be named, so external tilesets are read too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/MapLayerRenderer.h"
#include "platform/RenderDevice.h"
#include "platform/TileMapLoader.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* TILESET_TSX =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<tileset name=\"props\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"2\" columns=\"0\">\n"
    " <tile id=\"0\"><image width=\"16\" height=\"16\" source=\"a.png\"/></tile>\n"
    " <tile id=\"3\"><image width=\"16\" height=\"32\" source=\"b.png\"/></tile>\n"
    "</tileset>\n";

// A scratch asset folder holding maps/tilesets/props.tsx, removed at exit.
fs::path& scratch() {
    static fs::path dir;
    return dir;
}

void removeScratch() {
    std::error_code ec;
    fs::remove_all(scratch(), ec);
}

void setUp() {
    char pattern[] = "/tmp/crumbleway-tmx-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        std::abort();
    }
    scratch() = made;
    fs::create_directories(scratch() / "maps" / "tilesets");
    std::ofstream(scratch() / "maps" / "tilesets" / "props.tsx") << TILESET_TSX;
    std::atexit(removeScratch);
    platform::setAssetRoot(scratch());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::RecordingDevice device;
    static const bool ready = (setUp(), true);
    (void)ready;
    platform::TileMapLoader loader(device, platform::TileMapLoader::Images::Placeholder);
    try {
        auto map = loader.loadFromMemory(
            "maps/fuzz.tmx", std::string_view(reinterpret_cast<const char*>(data), size));
        // Walk what was read, and draw it once over the whole map.
        for (const auto& layer : map->layers()) {
            if (const platform::TileLayer* tiles = layer->asTileLayer()) {
                for (int row = 0; row < tiles->height(); ++row) {
                    for (int column = 0; column < tiles->width(); ++column) {
                        if (tiles->getCell(column, row) == nullptr) {
                            __builtin_trap();  // every cell inside the layer exists
                        }
                    }
                }
            } else if (const platform::ObjectLayer* objects = layer->asObjectLayer()) {
                (void)objects->rectangles();
            }
        }
        platform::MapLayerRenderer renderer(*map, 1.0f, device);
        renderer.setView(platform::Mat4::ortho(0, map->pixelWidth(), 0, map->pixelHeight()), 0, 0,
                         map->pixelWidth(), map->pixelHeight());
        renderer.render();
        device.resetFrame();
    } catch (const platform::PlatformError&) {
    }
    return 0;
}
