#include "platform/AssetWarmer.h"

#include <exception>
#include <utility>

#include "platform/DecodedImages.h"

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
    worker_ = std::thread([this] { work(); });
}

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
        if (afterEachItem_) {
            afterEachItem_();
        }
    }
    for (const Font& font : fonts_) {
        if (stopping_) {
            return;
        }
        warmFont(font);
        if (afterEachItem_) {
            afterEachItem_();
        }
    }
}

void AssetWarmer::warmFont(const Font& font) {
    try {
        // A maker of the worker's own: its FreeType library and face are used by no other
        // thread.
        TrueTypeFontMaker maker(font.face);
        maker.renderAhead(font.parameters);
        ++fontsReady_;
    } catch (const std::exception&) {
        // Left for the real load, which reports it.
    }
}

}  // namespace platform
