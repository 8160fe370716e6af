#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/TrueTypeFontMaker.h"

namespace platform {

class TextureStore;

// Decodes PNG files of the asset folder, one after the other on a thread of its own, into
// the kept pictures (decodedPng), then renders the glyphs of fonts into the kept glyphs
// (TrueTypeFontMaker::renderAhead), so that a screen opened later finds both ready. The
// worker only reads files, decodes pixels and renders glyphs with FreeType handles of its
// own: no textures, no drawing device. The main thread then puts what is ready on the
// device, a few items a frame (uploadReady), so that the screen opened later uploads nothing
// either. A picture or face that cannot be read or decoded is skipped; whoever loads it for
// real reports it.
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
    // From its next picture on, the worker waits while the decoded pictures kept (those not
    // on the device yet) take more than `bytes` (0: it never waits), so that the pictures in
    // memory twice, decoded and uploaded, stay few. Only for a warm-up whose pictures are
    // being uploaded (uploadReady), or the wait never ends before stop().
    void holdAtMost(std::size_t bytes) { holdLimit_ = bytes; }
    // Waits until the worker has gone through the lists, or stopped.
    void finish();
    // Files decoded (or found decoded already) so far.
    std::size_t decoded() const { return decoded_; }
    // Fonts whose glyphs were rendered (or found kept already) so far.
    std::size_t fontsReady() const { return fontsReady_; }

    // On the main thread: puts up to `most` of the pictures decoded and fonts rendered so far
    // into `store` (pictures as TextureStore::picture, glyph pages as makeFont will want
    // them). Returns how many it put there.
    int uploadReady(TextureStore& store, int most);
    // Every item is in the store, or was skipped by the worker.
    bool allUploaded() const { return uploadedCount_ == files_.size() + fonts_.size(); }

  private:
    struct Font {
        AssetFile face;
        FontParameters parameters;
    };

    void work();
    bool warmFont(const Font& font);

    enum State : std::uint8_t { PENDING, READY, SKIPPED };

    std::vector<AssetFile> files_;
    std::vector<Font> fonts_;
    // Per item, pictures first: what the worker made of it (written by the worker)...
    std::unique_ptr<std::atomic<std::uint8_t>[]> states_;
    // ...and whether the main thread has dealt with it.
    std::vector<bool> uploaded_;
    std::size_t uploadedCount_ = 0;
    std::function<void()> afterEachItem_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> holdLimit_{0};
    std::atomic<std::size_t> decoded_{0};
    std::atomic<std::size_t> fontsReady_{0};
    std::thread worker_;  // last: it starts once the rest is made
};

}  // namespace platform
