#include "platform/PackedAtlas.h"

#include <cmath>

#include "platform/DecodedImages.h"
#include "platform/Error.h"
#include "platform/Json.h"
#include "platform/TextureStore.h"

namespace platform {

namespace {

class LayoutReader {
  public:
    explicit LayoutReader(const std::string& atlasName) : atlasName_(atlasName) {}

    [[noreturn]] void fail(const std::string& reason) const {
        throw PlatformError(atlasName_, reason);
    }

    const JsonValue& member(const JsonValue& object, const char* name,
                            const std::string& where) const {
        const JsonValue* v = object.find(name);
        if (!v) {
            fail(where + ": field \"" + name + "\" is missing");
        }
        return *v;
    }

    const JsonValue& object(const JsonValue& parent, const char* name,
                            const std::string& where) const {
        const JsonValue& v = member(parent, name, where);
        if (!v.isObject()) {
            fail(where + ": field \"" + name + "\" is not an object");
        }
        return v;
    }

    int integer(const JsonValue& parent, const char* name, const std::string& where) const {
        const JsonValue& v = member(parent, name, where);
        const double d = v.isNumber() ? v.asNumber() : -1.0;
        if (!v.isNumber() || d != std::floor(d) || d < 0.0 || d > PixelImage::MAX_SIDE) {
            fail(where + ": field \"" + name + "\" is not a whole number from 0 to " +
                 std::to_string(PixelImage::MAX_SIDE));
        }
        return static_cast<int>(d);
    }

  private:
    const std::string& atlasName_;
};

}  // namespace

AtlasLayout AtlasLayout::parse(std::string_view json, const std::string& atlasName) {
    const LayoutReader r(atlasName);
    JsonValue root;
    try {
        root = JsonValue::parse(json);
    } catch (const JsonError& e) {
        r.fail(e.what());
    }
    if (!root.isObject()) {
        r.fail("the atlas is not a JSON object");
    }

    AtlasLayout layout;
    const JsonValue& meta = r.object(root, "meta", "atlas");
    const JsonValue& image = r.member(meta, "image", "meta");
    if (!image.isString() || image.asString().empty()) {
        r.fail("meta: field \"image\" is not a file name");
    }
    layout.image = image.asString();
    const JsonValue& size = r.object(meta, "size", "meta");
    layout.pageWidth = r.integer(size, "w", "meta size");
    layout.pageHeight = r.integer(size, "h", "meta size");

    const JsonValue& frames = r.member(root, "frames", "atlas");
    if (!frames.isObject()) {
        r.fail("atlas: field \"frames\" is not an object of named regions");
    }
    layout.frames.reserve(frames.members().size());
    for (const auto& [name, entry] : frames.members()) {
        const std::string where = "region \"" + name + "\"";
        if (!entry.isObject()) {
            r.fail(where + " is not an object");
        }
        if (const JsonValue* rotated = entry.find("rotated")) {
            if (!rotated->isBool()) {
                r.fail(where + ": field \"rotated\" is not true or false");
            }
            if (rotated->asBool()) {
                r.fail(where + ": rotated regions are not supported; pack without rotation");
            }
        }
        const JsonValue& frame = r.object(entry, "frame", where);
        Frame f;
        f.name = name;
        f.x = r.integer(frame, "x", where + " frame");
        f.y = r.integer(frame, "y", where + " frame");
        f.width = r.integer(frame, "w", where + " frame");
        f.height = r.integer(frame, "h", where + " frame");
        if (f.width == 0 || f.height == 0) {
            r.fail(where + ": the frame is empty");
        }
        if (f.x + f.width > layout.pageWidth || f.y + f.height > layout.pageHeight) {
            r.fail(where + " lies outside its page (" + std::to_string(layout.pageWidth) + " x " +
                   std::to_string(layout.pageHeight) + ")");
        }
        layout.frames.push_back(std::move(f));
    }
    return layout;
}

PackedAtlas::PackedAtlas(const std::string& assetName) : PackedAtlas(assetFile(assetName)) {}

PackedAtlas::PackedAtlas(const AssetFile& file) : PackedAtlas(file, nullptr) {}

PackedAtlas::PackedAtlas(const AssetFile& file, TextureStore& store) : PackedAtlas(file, &store) {}

PackedAtlas::PackedAtlas(const AssetFile& file, TextureStore* store) : fileName_(file.name()) {
    const AtlasLayout layout = AtlasLayout::parse(file.readText(), fileName_);
    try {
        const AssetFile pageFile = file.sibling(layout.image);
        int width = 0;
        int height = 0;
        if (store != nullptr) {
            pageRegion_ = store->picture(pageFile);
            width = pageRegion_.regionWidth();
            height = pageRegion_.regionHeight();
        } else {
            const std::shared_ptr<const PixelImage> decoded = decodedPng(pageFile);
            width = decoded->width();
            height = decoded->height();
            if (width == layout.pageWidth && height == layout.pageHeight) {
                ownPage_ = std::make_unique<TextureImage>(*decoded);
                pageRegion_ = PictureRegion(*ownPage_);
            }
        }
        if (width != layout.pageWidth || height != layout.pageHeight) {
            throw PlatformError(pageFile.name(), "the picture is " + std::to_string(width) + " x " +
                                                     std::to_string(height) + ", the atlas says " +
                                                     std::to_string(layout.pageWidth) + " x " +
                                                     std::to_string(layout.pageHeight));
        }
    } catch (const PlatformError& e) {
        throw PlatformError(fileName_, "page \"" + layout.image + "\": " + e.what());
    }
    regions_.reserve(layout.frames.size());
    for (const AtlasLayout::Frame& f : layout.frames) {
        regions_.push_back(
            NamedRegion{f.name, PictureRegion(pageRegion_, f.x, f.y, f.width, f.height)});
    }
}

PackedAtlas::~PackedAtlas() = default;

std::string PackedAtlas::pageFile(const AssetFile& file) {
    const AtlasLayout layout = AtlasLayout::parse(file.readText(), file.name());
    try {
        return file.sibling(layout.image).name();
    } catch (const PlatformError& e) {
        throw PlatformError(file.name(), "page \"" + layout.image + "\": " + e.what());
    }
}

PictureRegion* PackedAtlas::findRegion(const std::string& name) {
    for (NamedRegion& r : regions_) {
        if (r.name == name) {
            return &r.region;
        }
    }
    return nullptr;
}

PictureRegion& PackedAtlas::regionByName(const std::string& name) {
    if (PictureRegion* r = findRegion(name)) {
        return *r;
    }
    throw PlatformError(fileName_, "no region named \"" + name + "\"");
}

const PictureRegion& PackedAtlas::regionByName(const std::string& name) const {
    return const_cast<PackedAtlas*>(this)->regionByName(name);
}

}  // namespace platform
