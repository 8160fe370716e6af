/*
 * Looks up decoded PNG pixels by file path in a process-wide store and decodes when none are kept
 * for the file's present bytes. The store pairs a list in order of use with an index of iterators
 * into it, so finding, reordering and evicting an entry need no walk along the list. The free
 * functions hold one mutex while they touch the store; decoding happens outside it, so threads can
 * decode at the same time.
 */
#include "platform/DecodedImages.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

struct Entry {
    std::string path;
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<const PixelImage> pixels;
    // Four bytes per pixel plus the file: a 1000 by 500 picture from a 300,000-byte file costs
    // 2,300,000. It must not change while the entry is kept, as drop subtracts what keep added.
    std::size_t cost() const {
        return bytes.size() + static_cast<std::size_t>(pixels->width()) * pixels->height() * 4;
    }
};

// Most recently used first.
class Kept {
  public:
    std::shared_ptr<const PixelImage> find(const std::string& path,
                                           const std::vector<std::uint8_t>& bytes) {
        const auto it = index_.find(path);
        if (it == index_.end()) {
            return nullptr;
        }
        if (it->second->bytes != bytes) {
            drop(path);  // the file has changed
            return nullptr;
        }
        // Splicing moves the node without copying it, so the iterator in index_ stays valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->pixels;
    }

    void keep(Entry entry) {
        // An older entry for the path goes first, or its cost would stay in bytes_ and its node
        // would lose its index.
        drop(entry.path);
        const std::size_t cost = entry.cost();
        if (cost > DECODED_IMAGES_BUDGET) {
            return;
        }
        while (!entries_.empty() && bytes_ + cost > DECODED_IMAGES_BUDGET) {
            drop(entries_.back().path);
        }
        bytes_ += cost;
        entries_.push_front(std::move(entry));
        index_[entries_.front().path] = entries_.begin();
    }

    // Neither checks the file's bytes nor counts as a use.
    std::shared_ptr<const PixelImage> peek(const std::string& path) const {
        const auto it = index_.find(path);
        return it == index_.end() ? nullptr : it->second->pixels;
    }

    void forget(const std::string& path) { drop(path); }

    void clear() {
        index_.clear();
        entries_.clear();
        bytes_ = 0;
    }
    std::size_t count() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

  private:
    void drop(const std::string& path) {
        const auto it = index_.find(path);
        if (it == index_.end()) {
            return;
        }
        bytes_ -= it->second->cost();
        // path may belong to this very entry (keep passes entries_.back().path), so it is not read
        // from here on.
        entries_.erase(it->second);
        index_.erase(it);
    }

    std::list<Entry> entries_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::size_t bytes_ = 0;
};

std::atomic<std::size_t> decodes{0};

std::mutex& keptLock() {
    static std::mutex lock;
    return lock;
}

Kept& kept() {
    static Kept k;
    return k;
}

}  // namespace

std::shared_ptr<const PixelImage> decodedPng(const AssetFile& file) {
    std::vector<std::uint8_t> bytes = file.readBytes();
    const std::string path = file.path().string();
    {
        const std::lock_guard<std::mutex> guard(keptLock());
        if (auto pixels = kept().find(path, bytes)) {
            return pixels;
        }
    }
    auto pixels = std::make_shared<const PixelImage>(
        PixelImage::decodePng(bytes.data(), bytes.size(), file.name()));
    ++decodes;
    // Another thread may have decoded the same file meanwhile; keep then replaces its entry, and
    // pixels already handed out live on with their holders.
    const std::lock_guard<std::mutex> guard(keptLock());
    kept().keep(Entry{path, std::move(bytes), pixels});
    return pixels;
}

std::shared_ptr<const PixelImage> keptDecodedImage(const AssetFile& file) {
    const std::lock_guard<std::mutex> guard(keptLock());
    return kept().peek(file.path().string());
}

void forgetDecodedImage(const AssetFile& file) {
    const std::lock_guard<std::mutex> guard(keptLock());
    kept().forget(file.path().string());
}

void forgetDecodedImages() {
    const std::lock_guard<std::mutex> guard(keptLock());
    kept().clear();
}

std::size_t decodedImagesKept() {
    const std::lock_guard<std::mutex> guard(keptLock());
    return kept().count();
}

std::size_t pngDecodes() {
    return decodes;
}

std::size_t decodedImagesBytes() {
    const std::lock_guard<std::mutex> guard(keptLock());
    return kept().bytes();
}

}  // namespace platform
