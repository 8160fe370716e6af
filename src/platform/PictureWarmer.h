#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"

namespace platform {

// Decodes PNG files of the asset folder, one after the other on a thread of its own, into
// the kept pictures (decodedPng), so that a screen opened later finds them decoded. The
// worker only reads files and decodes pixels: no textures, no drawing device, no fonts.
// A file that cannot be read or decoded is skipped; whoever loads it for real reports it.
class PictureWarmer {
  public:
    // Starts on `assetNames` at once (the names are found in the asset folder here, on the
    // calling thread; a refused name is skipped). `afterEachFile`, when given, runs on the worker
    // after every file it has tried (decoded or skipped).
    explicit PictureWarmer(std::vector<std::string> assetNames,
                           std::function<void()> afterEachFile = {});
    // Stops after the file in hand and waits for the worker.
    ~PictureWarmer();

    PictureWarmer(const PictureWarmer&) = delete;
    PictureWarmer& operator=(const PictureWarmer&) = delete;

    // Asks the worker to stop before its next file; returns at once.
    void stop() { stopping_ = true; }
    // Waits until the worker has gone through the list, or stopped.
    void finish();
    // Files decoded (or found decoded already) so far.
    std::size_t decoded() const { return decoded_; }

  private:
    void work();

    std::vector<AssetFile> files_;
    std::function<void()> afterEachFile_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> decoded_{0};
    std::thread worker_;
};

}  // namespace platform
