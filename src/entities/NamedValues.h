#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace entities {

// The list of an enumeration's values and the lookup of a value by its name, for the
// small state enumerations of the entities.
template <class E, std::size_t N>
struct NamedValues {
    const char* enumName;
    std::array<std::pair<E, const char*>, N> entries;

    // A fresh copy of the values, in their declared order.
    std::vector<E> values() const {
        std::vector<E> out;
        for (const auto& entry : entries) {
            out.push_back(entry.first);
        }
        return out;
    }

    // The value of that name; a name that matches none is an error (std::invalid_argument).
    E valueOf(std::string_view name) const {
        for (const auto& entry : entries) {
            if (name == entry.second) {
                return entry.first;
            }
        }
        throw std::invalid_argument(std::string(enumName) + ": no value named \"" +
                                    std::string(name) + "\"");
    }

    const char* nameOf(E value) const {
        for (const auto& entry : entries) {
            if (entry.first == value) {
                return entry.second;
            }
        }
        return "?";
    }
};

}  // namespace entities
