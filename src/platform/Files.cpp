/*
 * Turns asset names into checked paths and reads the files behind them whole. A name goes through
 * assetFile, which tests its text, resolves links under the asset root and confirms with isInside
 * that the result stays there. A sibling name is first rewritten relative to the root and then
 * takes the same path. The root is one shared value, looked up on the first call that needs it and
 * kept until setAssetRoot changes it.
 */
#include "platform/Files.h"

#include <fstream>
#include <optional>
#include <system_error>

#include "platform/Error.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Holds no value until the root is looked up or set, which is how assetRoot knows it still has to
// search.
std::optional<fs::path>& rootOverride() {
    static std::optional<fs::path> root;
    return root;
}

fs::path findRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        throw PlatformError("assets", "cannot find the executable's folder");
    }
    const fs::path dir = exe.parent_path();
    for (const fs::path& candidate :
         {dir / "assets", dir / ".." / "share" / "crumbleway" / "assets"}) {
        // The folder beside the executable wins when both exist. The root is kept in canonical
        // form because isInside compares it part by part with a resolved path.
        if (fs::is_directory(candidate, ec)) {
            return fs::canonical(candidate, ec);
        }
    }
    throw PlatformError("assets", "no asset folder next to " + exe.string() +
                                      " (looked for assets/ and ../share/crumbleway/assets/)");
}

// Compares whole path parts, not characters: with root /a/assets, the path /a/assets2/x is refused
// although its text starts the same way. The root itself counts as inside.
bool isInside(const fs::path& root, const fs::path& p) {
    auto r = root.begin();
    auto q = p.begin();
    for (; r != root.end(); ++r, ++q) {
        if (q == p.end() || *r != *q) {
            return false;
        }
    }
    return true;
}

}  // namespace

const fs::path& assetRoot() {
    if (!rootOverride()) {
        rootOverride() = findRoot();
    }
    return *rootOverride();
}

void setAssetRoot(const fs::path& root) {
    if (root.empty()) {
        rootOverride().reset();
        return;
    }
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(root, ec);
    rootOverride() = ec ? root : canonical;
}

AssetFile assetFile(const std::string& name) {
    if (name.empty()) {
        throw PlatformError("(empty name)", "refused: an asset name cannot be empty");
    }
    // System calls end a path at the first NUL, so the file opened could differ from the name
    // checked here.
    if (name.find('\0') != std::string::npos) {
        throw PlatformError(name, "refused: the name holds a NUL character");
    }
    const fs::path rel(name);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        throw PlatformError(name, "refused: an asset name must be relative to the asset folder");
    }
    for (const auto& part : rel) {
        if (part == "..") {
            throw PlatformError(name, "refused: an asset name may not contain '..'");
        }
    }
    const fs::path& root = assetRoot();
    std::error_code ec;
    // Follows links in the part of the path that exists and accepts a missing tail, so a name with
    // no file behind it still gets a handle and fails only in readBytes.
    const fs::path resolved = fs::weakly_canonical(root / rel, ec);
    if (ec || !isInside(root, resolved)) {
        throw PlatformError(name, "refused: the name resolves outside the asset folder");
    }
    return AssetFile(name, resolved);
}

bool AssetFile::exists() const {
    std::error_code ec;
    return fs::is_regular_file(path_, ec);
}

std::vector<std::uint8_t> AssetFile::readBytes() const {
    std::error_code ec;
    if (!fs::is_regular_file(path_, ec)) {
        throw PlatformError(name_, "file not found in the asset folder");
    }
    // Opened at the end so that tellg gives the size; the read has to seek back to the start.
    std::ifstream in(path_, std::ios::binary | std::ios::ate);
    if (!in) {
        throw PlatformError(name_, "cannot open the file");
    }
    const std::streamoff size = in.tellg();
    if (size < 0) {
        throw PlatformError(name_, "read error");
    }
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        throw PlatformError(name_, "read error");
    }
    return bytes;
}

std::string AssetFile::readText() const {
    auto bytes = readBytes();
    return std::string(bytes.begin(), bytes.end());
}

AssetFile AssetFile::sibling(const std::string& relative) const {
    const fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        throw PlatformError(name_, "refers to '" + relative + "': absolute paths are refused");
    }
    // Folding ".." here lets a reference climb within the asset folder, which assetFile would
    // refuse: "../tiles/a.png" in "maps/one.json" becomes "tiles/a.png". A ".." left in front
    // means it climbs above the root.
    const fs::path joined = (fs::path(name_).parent_path() / rel).lexically_normal();
    if (joined.empty() || *joined.begin() == "..") {
        throw PlatformError(name_, "refers to '" + relative + "', outside the asset folder");
    }
    try {
        return assetFile(joined.generic_string());
    } catch (const PlatformError&) {
        // Thrown again under this file's name, so the message points at the file holding the
        // reference.
        throw PlatformError(name_, "refers to '" + relative + "', outside the asset folder");
    }
}

}  // namespace platform
