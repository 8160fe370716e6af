#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Retire.h"

namespace platform {

namespace detail {
template <class T>
struct GrowListItem {
    // Plain values are compared by address: "the same object".
    using Pointer = const T*;
    static Pointer identity(const T& v) { return &v; }
};
template <class U>
struct GrowListItem<U*> {
    using Pointer = const U*;
    static Pointer identity(U* const& v) { return v; }
};
template <class U>
struct GrowListItem<std::unique_ptr<U>> {
    using Pointer = const U*;
    static Pointer identity(const std::unique_ptr<U>& v) { return v.get(); }
};
template <class T>
inline constexpr bool isOwningPointer = false;
template <class U>
inline constexpr bool isOwningPointer<std::unique_ptr<U>> = true;
}  // namespace detail

// An ordered list that the game walks by index, reading size() again at every step so
// that members may leave the list during the walk.
//
// A list of std::unique_ptr owns its members. A member taken out with removeValue or
// removeIndex is handed to retire() and destroyed at the end of the frame, because the
// member removing itself is usually still running (an enemy that leaves its list from its
// own update). clear() and the list's destructor destroy the members at once.
template <class T>
class GrowList {
  public:
    using Item = detail::GrowListItem<T>;
    using Pointer = typename Item::Pointer;

    GrowList() = default;
    GrowList(GrowList&&) noexcept = default;
    GrowList& operator=(GrowList&&) noexcept = default;

    int size() const { return static_cast<int>(items_.size()); }
    bool isEmpty() const { return items_.empty(); }

    T& get(int index) { return items_.at(checked(index)); }
    const T& get(int index) const { return items_.at(checked(index)); }

    void add(T item) { items_.push_back(std::move(item)); }

    // Removes the first member that is the same object as `item`; the members behind it
    // move down one place. Returns whether one was found.
    bool removeValue(Pointer item) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (Item::identity(items_[i]) == item) {
                take(i);
                return true;
            }
        }
        return false;
    }

    // Removes the member at `index`; the members behind it move down one place.
    void removeIndex(int index) { take(checked(index)); }

    bool contains(Pointer item) const {
        return std::any_of(items_.begin(), items_.end(),
                           [item](const T& v) { return Item::identity(v) == item; });
    }

    void clear() {
        // Members may look at the list while they are destroyed; empty it first.
        std::vector<T> old;
        old.swap(items_);
        old.clear();
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::size_t checked(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) {
            throw std::out_of_range("GrowList: index " + std::to_string(index) +
                                    " outside a list of " + std::to_string(items_.size()));
        }
        return static_cast<std::size_t>(index);
    }

    void take(std::size_t i) {
        T removed = std::move(items_[i]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        if constexpr (detail::isOwningPointer<T>) {
            retire(removed);
        }
    }

    std::vector<T> items_;
};

}  // namespace platform
