#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

namespace platform {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    // From 8-bit channels.
    static constexpr Color fromBytes(int red, int green, int blue, int alpha = 255) {
        return Color(red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f);
    }

    // r | g << 8 | b << 16 | a << 24, each channel rounded to 0..255.
    constexpr std::uint32_t toRgba8888() const {
        return channel(r) | channel(g) << 8 | channel(b) << 16 | channel(a) << 24;
    }
    // The vertex colour value: the float whose bits are toRgba8888(). Only ever copied.
    float packed() const { return std::bit_cast<float>(toRgba8888()); }
    static Color fromPacked(float packed) {
        const auto v = std::bit_cast<std::uint32_t>(packed);
        return fromBytes(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff, (v >> 24) & 0xff);
    }

    constexpr bool operator==(const Color&) const = default;

    static const Color white;
    static const Color black;
    static const Color grey;
    static const Color brown;
    static const Color orange;
    static const Color violet;
    static const Color red;

  private:
    static constexpr std::uint32_t channel(float v) {
        // NaN and out-of-range values end at the nearest end of the range.
        const float c = v > 0.0f ? std::min(v, 1.0f) : 0.0f;
        return static_cast<std::uint32_t>(c * 255.0f + 0.5f);
    }
};

inline constexpr Color Color::white = Color::fromBytes(255, 255, 255);
inline constexpr Color Color::black = Color::fromBytes(0, 0, 0);
inline constexpr Color Color::grey = Color::fromBytes(127, 127, 127);
inline constexpr Color Color::brown = Color::fromBytes(139, 69, 19);
inline constexpr Color Color::orange = Color::fromBytes(255, 165, 0);
inline constexpr Color Color::violet = Color::fromBytes(238, 130, 238);
inline constexpr Color Color::red = Color::fromBytes(255, 0, 0);

}  // namespace platform
