#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// A read-only handle on one file of the asset folder.
class AssetFile {
  public:
    AssetFile(std::string name, std::filesystem::path path)
        : name_(std::move(name)), path_(std::move(path)) {}

    // The name inside the asset folder, as the game wrote it ("ui/menu.json").
    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }
    bool exists() const;

    // Whole contents; throws PlatformError naming the file when it cannot be read.
    std::vector<std::uint8_t> readBytes() const;
    std::string readText() const;

    // A file named relative to this one's folder (a tileset named by a map, a page named
    // by an atlas). Refused, like any asset name, when it leaves the asset folder.
    AssetFile sibling(const std::string& relative) const;

  private:
    std::string name_;
    std::filesystem::path path_;
};

// The asset folder: next to the executable ("assets", in the build tree) or, once
// installed, "../share/crumbleway/assets" from the executable's folder.
const std::filesystem::path& assetRoot();
// Tests point the asset folder elsewhere; an empty path goes back to the folder found
// next to the executable.
void setAssetRoot(const std::filesystem::path& root);

// Handle on a file of the asset folder. Names that are empty, absolute, contain "..",
// or resolve (through links) outside the folder are refused with PlatformError.
AssetFile assetFile(const std::string& name);

}  // namespace platform
