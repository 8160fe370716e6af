#pragma once

#include <array>
#include <vector>

#include "platform/Color.h"
#include "platform/RenderDevice.h"

namespace platform {

// One quad of a recorded draw, taken apart for tests: its texture, the four corners in
// the order the batch gives them (bottom-left, top-left, top-right, bottom-right) and
// the colour of its first corner.
struct RecordedQuad {
    struct Corner {
        float x = 0.0f;
        float y = 0.0f;
        float u = 0.0f;
        float v = 0.0f;
    };
    TextureId texture = 0;
    int drawIndex = 0;  // which device draw call it came in
    std::array<Corner, 4> corners{};
    Color color;
    std::uint32_t rgba = 0;  // the colour as packed, r | g << 8 | b << 16 | a << 24
};

std::vector<RecordedQuad> recordedQuads(const RecordingDevice& device);
std::vector<RecordedQuad> quadsOf(const RecordingDevice::Draw& draw, int drawIndex = 0);

}  // namespace platform
