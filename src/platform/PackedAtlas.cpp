#include "platform/PackedAtlas.h"

#include <cmath>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/DecodedImages.h"
#include "platform/Error.h"
#include "platform/TextureStore.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Arrays and objects may sit this many deep inside one another and no deeper: an atlas
// needs four, and a hostile file gets no further.
constexpr int MAX_NESTING = 64;

class LayoutReader {
  public:
    explicit LayoutReader(const std::string& atlasName) : atlasName_(atlasName) {}

    [[noreturn]] void fail(const std::string& reason) const {
        throw PlatformError(atlasName_, reason);
    }

    // The library's message without its leading id ("[json.exception.parse_error.101] "):
    // the place and the reason are what a reader of the error needs. The message quotes
    // the bytes last read; those past ASCII are written as \xNN, so a file that is not
    // UTF-8 cannot put broken text on the error line.
    [[noreturn]] void fail(const Json::exception& e) const {
        std::string_view what = e.what();
        const std::size_t idEnd = what.find("] ");
        if (what.rfind("[json.exception.", 0) == 0 && idEnd != std::string_view::npos) {
            what.remove_prefix(idEnd + 2);
        }
        static constexpr char HEX[] = "0123456789abcdef";
        std::string reason;
        for (const char c : what) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                reason += c;
            } else {
                reason += {'\\', 'x', HEX[byte >> 4], HEX[byte & 0xf]};
            }
        }
        fail(reason);
    }

    const Json& member(const Json& object, const char* name, const std::string& where) const {
        const auto it = object.find(name);
        if (it == object.end()) {
            fail(where + ": field \"" + name + "\" is missing");
        }
        return *it;
    }

    const Json& object(const Json& parent, const char* name, const std::string& where) const {
        const Json& v = member(parent, name, where);
        if (!v.is_object()) {
            fail(where + ": field \"" + name + "\" is not an object");
        }
        return v;
    }

    int integer(const Json& parent, const char* name, const std::string& where) const {
        const Json& v = member(parent, name, where);
        const double d = v.is_number() ? v.get<double>() : -1.0;
        if (d != std::floor(d) || d < 0.0 || d > PixelImage::MAX_SIDE) {
            fail(where + ": field \"" + name + "\" is not a whole number from 0 to " +
                 std::to_string(PixelImage::MAX_SIDE));
        }
        return static_cast<int>(d);
    }

  private:
    const std::string& atlasName_;
};

// Reads the text once, building nothing, for what the library lets through: nesting past
// MAX_NESTING, and a member name given twice in one object (a parsed object keeps the last
// value without a word). On the way it notes the members of "frames" in file order: a
// parsed object keeps its members sorted by name, and the atlas lists its regions in the
// order the file gives them.
class AtlasTextCheck final : public nlohmann::json_sax<Json> {
  public:
    explicit AtlasTextCheck(const LayoutReader& reader) : reader_(reader) {}

    std::vector<std::string> takeRegionNames() { return std::move(regionNames_); }

    bool start_object(std::size_t) override {
        open();
        memberNames_.emplace_back();
        // the object that is the top object's "frames"
        inFrames_ = inFrames_ || (open_ == 2 && topMember_ == "frames");
        return true;
    }
    bool end_object() override {
        inFrames_ = inFrames_ && open_ != 2;
        memberNames_.pop_back();
        --open_;
        return true;
    }
    bool key(string_t& name) override {
        const bool isRegion = open_ == 2 && inFrames_;
        if (!memberNames_.back().insert(name).second) {
            reader_.fail((isRegion ? "region \"" : "member \"") + name + "\" given twice");
        }
        if (open_ == 1) {
            topMember_ = name;
        } else if (isRegion) {
            regionNames_.push_back(name);
        }
        return true;
    }
    bool start_array(std::size_t) override {
        open();
        return true;
    }
    bool end_array() override {
        --open_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const Json::exception& e) override {
        reader_.fail(e);
    }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }

  private:
    void open() {
        if (++open_ > MAX_NESTING) {
            reader_.fail("more than " + std::to_string(MAX_NESTING) +
                         " arrays or objects inside one another");
        }
    }

    const LayoutReader& reader_;
    int open_ = 0;  // arrays and objects open around the place being read
    std::vector<std::set<std::string, std::less<>>> memberNames_;  // of each open object
    std::string topMember_;  // the member of the top object being read
    bool inFrames_ = false;
    std::vector<std::string> regionNames_;
};

AtlasLayout readLayout(std::string_view json, const LayoutReader& r) {
    using Frame = AtlasLayout::Frame;
    AtlasTextCheck check(r);
    Json::sax_parse(json, &check);
    const std::vector<std::string> regionNames = check.takeRegionNames();
    const Json root = Json::parse(json);
    if (!root.is_object()) {
        r.fail("the atlas is not a JSON object");
    }

    AtlasLayout layout;
    const Json& meta = r.object(root, "meta", "atlas");
    const Json& image = r.member(meta, "image", "meta");
    if (!image.is_string() || image.get_ref<const std::string&>().empty()) {
        r.fail("meta: field \"image\" is not a file name");
    }
    layout.image = image.get<std::string>();
    const Json& size = r.object(meta, "size", "meta");
    layout.pageWidth = r.integer(size, "w", "meta size");
    layout.pageHeight = r.integer(size, "h", "meta size");

    const Json& frames = r.member(root, "frames", "atlas");
    if (!frames.is_object()) {
        r.fail("atlas: field \"frames\" is not an object of named regions");
    }
    layout.frames.reserve(regionNames.size());
    for (const std::string& name : regionNames) {
        const Json& entry = frames.at(name);
        const std::string where = "region \"" + name + "\"";
        if (!entry.is_object()) {
            r.fail(where + " is not an object");
        }
        if (const auto rotated = entry.find("rotated"); rotated != entry.end()) {
            if (!rotated->is_boolean()) {
                r.fail(where + ": field \"rotated\" is not true or false");
            }
            if (rotated->get<bool>()) {
                r.fail(where + ": rotated regions are not supported; pack without rotation");
            }
        }
        const Json& frame = r.object(entry, "frame", where);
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

}  // namespace

AtlasLayout AtlasLayout::parse(std::string_view json, const std::string& atlasName) {
    const LayoutReader r(atlasName);
    try {
        return readLayout(json, r);
    } catch (const Json::exception& e) {
        // The check refuses malformed text before the library would; this is for anything
        // the library throws all the same, so that only PlatformError leaves the reader.
        r.fail(e);
    }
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
                forgetDecodedImage(pageFile);  // on the device now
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
