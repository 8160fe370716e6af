/*
 * Looks up the asset names on the calling thread, then decodes the files on a worker. The two
 * threads share only the atomic stop flag and counter once the worker runs.
 */
#include "platform/PictureWarmer.h"

#include <exception>
#include <utility>

#include "platform/DecodedImages.h"

namespace platform {

PictureWarmer::PictureWarmer(std::vector<std::string> assetNames,
                             std::function<void()> afterEachFile)
    : afterEachFile_(std::move(afterEachFile)) {
    files_.reserve(assetNames.size());
    for (const std::string& name : assetNames) {
        try {
            files_.push_back(assetFile(name));
        } catch (const std::exception&) {
        }
    }
    // Started last, since the worker reads files_ and the callback without a lock.
    worker_ = std::thread([this] { work(); });
}

PictureWarmer::~PictureWarmer() {
    // Without the stop, the join would last until the whole list is decoded.
    stop();
    finish();
}

void PictureWarmer::finish() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void PictureWarmer::work() {
    for (const AssetFile& file : files_) {
        if (stopping_) {
            return;
        }
        try {
            decodedPng(file);
            ++decoded_;
        } catch (const std::exception&) {
            // Left for the real load, which reports it.
        }
        if (afterEachFile_) {
            afterEachFile_();
        }
    }
}

}  // namespace platform
