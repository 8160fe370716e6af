/*
 * Turns the raw floats a recording device kept back into quads; the whole-device form runs the
 * per-draw form on each recorded draw and joins the results in draw order.
 */
#include "platform/RecordedQuads.h"

#include <bit>

namespace platform {

std::vector<RecordedQuad> quadsOf(const RecordingDevice::Draw& draw, int drawIndex) {
    std::vector<RecordedQuad> quads;
    for (int q = 0; q < draw.quadCount(); ++q) {
        RecordedQuad quad;
        quad.texture = draw.texture;
        quad.drawIndex = drawIndex;
        const float* p = &draw.vertices[static_cast<std::size_t>(q) * QUAD_FLOATS];
        for (int c = 0; c < 4; ++c) {
            const float* v = p + c * VERTEX_FLOATS;
            // v[2] is the packed colour, so the texture coordinates start at v[3].
            quad.corners[c] = RecordedQuad::Corner{v[0], v[1], v[3], v[4]};
        }
        quad.rgba = std::bit_cast<std::uint32_t>(p[2]);
        quad.color = Color::fromPacked(p[2]);
        quads.push_back(quad);
    }
    return quads;
}

std::vector<RecordedQuad> recordedQuads(const RecordingDevice& device) {
    std::vector<RecordedQuad> all;
    int index = 0;
    for (const RecordingDevice::Draw& d : device.draws()) {
        // The index advances for a draw without quads too, so drawIndex stays the position in
        // device.draws().
        std::vector<RecordedQuad> q = quadsOf(d, index++);
        all.insert(all.end(), q.begin(), q.end());
    }
    return all;
}

}  // namespace platform
