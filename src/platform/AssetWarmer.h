#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/TrueTypeFontMaker.h"

namespace platform {

// Decodes PNG files of the asset folder, one after the other on a thread of its own, into
// the kept pictures (decodedPng), then renders the glyphs of fonts into the kept glyphs
// (TrueTypeFontMaker::renderAhead), so that a screen opened later finds both ready. The
// worker only reads files, decodes pixels and renders glyphs with FreeType handles of its
// own: no textures, no drawing device. A picture or face that cannot be read or decoded is
// skipped; whoever loads it for real reports it.
class AssetWarmer {
  public:
    // Starts on `assetNames`, then `fonts`, at once (the names are found in the asset folder
    // here, on the calling thread; a refused name is skipped). `afterEachItem`, when given,
    // runs on the worker after every picture or font it has tried (done or skipped).
    AssetWarmer(std::vector<std::string> assetNames, std::vector<FontAhead> fonts,
                std::function<void()> afterEachItem = {});
    explicit AssetWarmer(std::vector<std::string> assetNames,
                         std::function<void()> afterEachItem = {})
        : AssetWarmer(std::move(assetNames), {}, std::move(afterEachItem)) {}
    // Stops after the item in hand and waits for the worker.
    ~AssetWarmer();

    AssetWarmer(const AssetWarmer&) = delete;
    AssetWarmer& operator=(const AssetWarmer&) = delete;

    // Asks the worker to stop before its next item; returns at once.
    void stop() { stopping_ = true; }
    // Waits until the worker has gone through the lists, or stopped.
    void finish();
    // Files decoded (or found decoded already) so far.
    std::size_t decoded() const { return decoded_; }
    // Fonts whose glyphs were rendered (or found kept already) so far.
    std::size_t fontsReady() const { return fontsReady_; }

  private:
    struct Font {
        AssetFile face;
        FontParameters parameters;
    };

    void work();
    void warmFont(const Font& font);

    std::vector<AssetFile> files_;
    std::vector<Font> fonts_;
    std::function<void()> afterEachItem_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> decoded_{0};
    std::atomic<std::size_t> fontsReady_{0};
    std::thread worker_;
};

}  // namespace platform
