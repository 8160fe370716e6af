#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace platform {

using TextureId = std::uint32_t;  // 0 is "no texture"

inline constexpr unsigned COLOR_BUFFER_BIT = 16384;

// Values per vertex the batch hands over: x, y, packed colour, u, v.
inline constexpr int VERTEX_FLOATS = 5;
inline constexpr int QUAD_FLOATS = 4 * VERTEX_FLOATS;

// The drawing backend under the batch: OpenGL in a window, or a recorder with no GPU.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // rgba: width * height * 4 bytes, rows from the top.
    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void destroyTexture(TextureId texture) = 0;

    // Window pixels, origin at the bottom-left, as glViewport takes them.
    virtual void setViewport(int x, int y, int width, int height) = 0;
    virtual void setClearColor(float r, float g, float b, float a) = 0;
    virtual void clear(unsigned mask) = 0;

    // projection: a column-major 4x4 matrix. vertices: QUAD_FLOATS per quad, the corners in
    // the order bottom-left, top-left, top-right, bottom-right.
    virtual void drawQuads(TextureId texture, const std::array<float, 16>& projection,
                           const float* vertices, int quadCount) = 0;
};

// Headless backend: keeps what was drawn so tests can look at it.
class RecordingDevice final : public RenderDevice {
  public:
    struct Draw {
        TextureId texture = 0;
        std::array<float, 16> projection{};
        std::vector<float> vertices;  // QUAD_FLOATS per quad
        int quadCount() const { return static_cast<int>(vertices.size()) / QUAD_FLOATS; }
    };
    struct Texture {
        int width = 0;
        int height = 0;
    };

    TextureId createTexture(int width, int height, const std::uint8_t* rgba) override;
    void destroyTexture(TextureId texture) override;
    void setViewport(int x, int y, int width, int height) override;
    void setClearColor(float r, float g, float b, float a) override;
    void clear(unsigned mask) override;
    void drawQuads(TextureId texture, const std::array<float, 16>& projection,
                   const float* vertices, int quadCount) override;

    // Draws and clears since the last reset.
    const std::vector<Draw>& draws() const { return draws_; }
    int clearCount() const { return clears_; }
    std::array<float, 4> clearColor() const { return clearColor_; }
    std::array<int, 4> viewport() const { return viewport_; }
    const std::map<TextureId, Texture>& liveTextures() const { return textures_; }
    void resetFrame();

  private:
    std::vector<Draw> draws_;
    int clears_ = 0;
    std::array<float, 4> clearColor_{0, 0, 0, 0};
    std::array<int, 4> viewport_{0, 0, 0, 0};
    std::map<TextureId, Texture> textures_;
    TextureId next_ = 1;
};

}  // namespace platform
