/*
 * Shares a warm-up between two threads. The constructor fixes the item lists and starts the
 * worker, which tries the items in order and publishes one atomic state for each. uploadReady, on
 * the main thread, reads those states and alone keeps the record of which items are dealt with.
 * Both sides number the items alike, pictures first and fonts after them.
 */
#include "platform/AssetWarmer.h"

#include <chrono>
#include <exception>
#include <utility>

#include "platform/DecodedImages.h"
#include "platform/TextureStore.h"

namespace platform {

AssetWarmer::AssetWarmer(std::vector<std::string> assetNames, std::vector<FontAhead> fonts,
                         std::function<void()> afterEachItem)
    : afterEachItem_(std::move(afterEachItem)) {
    files_.reserve(assetNames.size());
    for (const std::string& name : assetNames) {
        try {
            files_.push_back(assetFile(name));
        } catch (const std::exception&) {
        }
    }
    fonts_.reserve(fonts.size());
    for (FontAhead& font : fonts) {
        try {
            fonts_.push_back(Font{assetFile(font.faceFile), std::move(font.parameters)});
        } catch (const std::exception&) {
        }
    }
    // Only names that were found count: 3 files and 2 fonts make items 0 to 4, the first font
    // being item 3. A refused name therefore cannot hold back allUploaded().
    const std::size_t items = files_.size() + fonts_.size();
    states_ = std::make_unique<std::atomic<std::uint8_t>[]>(items);
    for (std::size_t i = 0; i < items; ++i) {
        states_[i] = PENDING;
    }
    uploaded_.assign(items, false);
    // From here on files_ and fonts_ stay unchanged, which is why the worker reads them without a
    // lock.
    worker_ = std::thread([this] { work(); });
}

int AssetWarmer::uploadReady(TextureStore& store, int most) {
    int done = 0;
    // Skipped items use up none of `most`: with most = 2 and states READY, SKIPPED, READY, READY,
    // successful uploads settle items 0 to 2 and leave item 3 for the next call.
    for (std::size_t i = 0; i < uploaded_.size() && done < most; ++i) {
        if (uploaded_[i]) {
            continue;
        }
        // Read once, since the worker may change it between the two tests below.
        const std::uint8_t state = states_[i];
        bool finished = state == SKIPPED;
        if (state == READY) {
            try {
                if (i < files_.size()) {
                    finished = store.uploadIfDecoded(files_[i]);
                } else {
                    const Font& font = fonts_[i - files_.size()];
                    finished =
                        TrueTypeFontMaker::uploadIfRendered(font.face, font.parameters, store);
                }
            } catch (const std::exception&) {
                finished = true;  // left for the real load, which reports it
            }
            if (finished) {
                ++done;
            }
        }
        if (finished) {
            uploaded_[i] = true;
            ++uploadedCount_;
        }
    }
    return done;
}

// stop() comes first because it also ends a wait on holdLimit_, which could otherwise keep the
// join waiting.
AssetWarmer::~AssetWarmer() {
    stop();
    finish();
}

void AssetWarmer::finish() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void AssetWarmer::work() {
    std::size_t item = 0;
    for (const AssetFile& file : files_) {
        // Tested before decoding, so the kept bytes can pass the limit by the picture decoded
        // next. The limit is read again on each pass and may change during the wait.
        while (!stopping_ && holdLimit_ != 0 && decodedImagesBytes() > holdLimit_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (stopping_) {
            return;
        }
        std::uint8_t state = SKIPPED;
        try {
            decodedPng(file);
            ++decoded_;
            state = READY;
        } catch (const std::exception&) {
            // Left for the real load, which reports it.
        }
        // Published only after decodedPng has returned, so the main thread never sees READY early.
        states_[item++] = state;
        if (afterEachItem_) {
            afterEachItem_();
        }
    }
    for (const Font& font : fonts_) {
        if (stopping_) {
            return;
        }
        states_[item++] = warmFont(font) ? READY : SKIPPED;
        if (afterEachItem_) {
            afterEachItem_();
        }
    }
}

bool AssetWarmer::warmFont(const Font& font) {
    try {
        // A maker of the worker's own: its FreeType library and face are used by no other
        // thread.
        TrueTypeFontMaker maker(font.face);
        maker.renderAhead(font.parameters);
        ++fontsReady_;
        return true;
    } catch (const std::exception&) {
        return false;  // left for the real load, which reports it
    }
}

}  // namespace platform
