#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

using TextureId = std::uint32_t;  // 0 is "no texture"

// Values per vertex the batch hands over: x, y, packed colour, u, v.
inline constexpr int VERTEX_FLOATS = 5;
inline constexpr int QUAD_FLOATS = 4 * VERTEX_FLOATS;

// What one frame asks of the drawing device, in order: clears (with the clear colour they
// clear to) and textured quads (with the viewport and projection they are drawn in). Two
// frames with equal lists put the same picture in the window, as long as the textures they
// name are the same. Viewport and clear-colour changes are remembered and go with the next
// clear or draw, so a frame that sets them the same way again draws an equal list.
//
// Quads that follow quads of the same texture, viewport and projection join their draw, so a
// list holds as few draws as the order allows.
class DrawList {
  public:
    struct Command {
        enum class Kind : std::uint8_t { Clear, Quads };
        Kind kind = Kind::Quads;
        unsigned mask = 0;              // Clear
        std::array<float, 4> colour{};  // Clear: r, g, b, a
        std::array<int, 4> viewport{};  // Quads: x, y, width, height
        TextureId texture = 0;          // Quads
        int projection = 0;             // Quads: index into projections()
        int firstQuad = 0;              // Quads: where its vertices start, in quads
        int quadCount = 0;              // Quads
        bool opaqueColours = true;      // Quads: every corner's alpha is 1
        bool operator==(const Command&) const = default;
    };

    // Empties the list for the next frame; the viewport and clear colour stay as set.
    void restart();
    // The same, taking the viewport and clear colour `previous` ended with.
    void restartAfter(const DrawList& previous);

    void setViewport(int x, int y, int width, int height);
    void setClearColor(float r, float g, float b, float a);
    void clear(unsigned mask);
    // vertices: QUAD_FLOATS per quad.
    void drawQuads(TextureId texture, const std::array<float, 16>& projection,
                   const float* vertices, int quadCount);

    // Whether one of its draws uses the texture.
    bool uses(TextureId texture) const;
    // The same commands, projections and vertices (bit for bit).
    bool operator==(const DrawList& other) const;

    const std::vector<Command>& commands() const { return commands_; }
    const std::vector<std::array<float, 16>>& projections() const { return projections_; }
    const std::vector<float>& vertices() const { return vertices_; }
    // Draw calls the list makes (its runs of quads), and the most quads one of them holds.
    int drawCount() const { return draws_; }
    int largestDraw() const { return largestDraw_; }
    bool empty() const { return commands_.empty(); }

  private:
    std::array<int, 4> viewport_{};
    std::array<float, 4> colour_{};
    std::vector<Command> commands_;
    std::vector<std::array<float, 16>> projections_;
    std::vector<float> vertices_;
    int draws_ = 0;
    int largestDraw_ = 0;
};

}  // namespace platform
