/*
 * Records a frame's clears and textured quads as data, joining neighbouring quads into one draw
 * where their state matches, so that two frames can be compared. Viewport and clear colour are
 * held apart and copied into the commands that need them; the vertices of all draws share one
 * array, which commands refer to by position.
 */
#include "platform/DrawList.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {

namespace {

// Compared as bits because a packed colour need not be a number: opaque white is 0xffffffff, a
// NaN, which == finds unequal to itself.
template <class T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void DrawList::restart() {
    commands_.clear();
    projections_.clear();
    vertices_.clear();
    draws_ = 0;
    largestDraw_ = 0;
}

void DrawList::restartAfter(const DrawList& previous) {
    viewport_ = previous.viewport_;
    colour_ = previous.colour_;
    restart();
}

void DrawList::setViewport(int x, int y, int width, int height) {
    viewport_ = {x, y, width, height};
}

void DrawList::setClearColor(float r, float g, float b, float a) {
    colour_ = {r, g, b, a};
}

void DrawList::clear(unsigned mask) {
    Command c;
    c.kind = Command::Kind::Clear;
    c.mask = mask;
    c.colour = colour_;
    commands_.push_back(c);
}

void DrawList::drawQuads(TextureId texture, const std::array<float, 16>& projection,
                         const float* vertices, int quadCount) {
    if (quadCount <= 0) {
        return;
    }
    // Only the last projection is looked at: A, B, A stores three, and the draws using them stay
    // apart.
    if (projections_.empty() || projections_.back() != projection) {
        projections_.push_back(projection);
    }
    const int projectionIndex = static_cast<int>(projections_.size()) - 1;
    const int firstQuad = static_cast<int>(vertices_.size() / QUAD_FLOATS);
    vertices_.insert(vertices_.end(), vertices, vertices + quadCount * QUAD_FLOATS);
    bool opaque = true;
    for (int v = 0; v < quadCount * 4 && opaque; ++v) {
        // Value 2 of a vertex is the packed colour, with alpha in its top 8 bits.
        opaque = (std::bit_cast<std::uint32_t>(vertices[v * VERTEX_FLOATS + 2]) >> 24) == 0xff;
    }
    if (!commands_.empty()) {
        Command& last = commands_.back();
        if (last.kind == Command::Kind::Quads && last.texture == texture &&
            last.projection == projectionIndex && last.viewport == viewport_) {
            // The new vertices directly follow those of the last command, so a larger count covers
            // them: 2 quads joined by 3 become 5, and draws_ stays.
            last.quadCount += quadCount;
            last.opaqueColours = last.opaqueColours && opaque;
            largestDraw_ = std::max(largestDraw_, last.quadCount);
            return;
        }
    }
    Command c;
    c.kind = Command::Kind::Quads;
    c.viewport = viewport_;
    c.texture = texture;
    c.projection = projectionIndex;
    c.firstQuad = firstQuad;
    c.quadCount = quadCount;
    c.opaqueColours = opaque;
    commands_.push_back(c);
    ++draws_;
    largestDraw_ = std::max(largestDraw_, quadCount);
}

bool DrawList::uses(TextureId texture) const {
    return std::any_of(commands_.begin(), commands_.end(), [texture](const Command& c) {
        return c.kind == Command::Kind::Quads && c.texture == texture;
    });
}

// viewport_ and colour_ are left out: a change that no command has used yet does not make lists
// differ.
bool DrawList::operator==(const DrawList& other) const {
    return commands_ == other.commands_ && sameBits(projections_, other.projections_) &&
           sameBits(vertices_, other.vertices_);
}

}  // namespace platform
