#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/DrawList.h"

namespace platform {

inline constexpr unsigned COLOR_BUFFER_BIT = 16384;

// How a texture is sampled where it is drawn larger or smaller than its pixels: Nearest
// takes the nearest pixel (every texture starts so: sharp pixel edges), Smooth blends the
// nearest four (a picture stretched far over the screen, whose pixels would show as steps).
enum class TextureFilter { Nearest, Smooth };

// The drawing backend under the batch: OpenGL in a window, or a recorder with no GPU.
// A frame's viewports, clears and draws are gathered into its draw list and handed over
// at finishFrame, unless the window shows that very picture already.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // rgba: width * height * 4 bytes, rows from the top; null leaves the pixels undefined.
    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba) = 0;
    // A texture of one byte a pixel (width * height bytes, rows from the top) that is drawn
    // as white with that byte as its alpha.
    virtual TextureId createCoverageTexture(int width, int height,
                                            const std::uint8_t* coverage) = 0;
    // Replaces a rectangle of a texture (x, y from its top-left corner; rgba as above).
    // A frame like the last shown one is shown again when that one drew with the texture.
    virtual void updateTexture(TextureId texture, int x, int y, int width, int height,
                               const std::uint8_t* rgba) = 0;
    virtual void destroyTexture(TextureId texture) = 0;
    // A frame like the last shown one is shown again when that one drew with the texture.
    virtual void setTextureFilter(TextureId texture, TextureFilter filter) = 0;

    // Window pixels, origin at the bottom-left, as glViewport takes them.
    virtual void setViewport(int x, int y, int width, int height) = 0;
    virtual void setClearColor(float r, float g, float b, float a) = 0;
    virtual void clear(unsigned mask) = 0;

    // projection: a column-major 4x4 matrix. vertices: QUAD_FLOATS per quad, the corners in
    // the order bottom-left, top-left, top-right, bottom-right.
    virtual void drawQuads(TextureId texture, const std::array<float, 16>& projection,
                           const float* vertices, int quadCount) = 0;

    // The end of a frame's drawing. The frame is put in the window unless it drew just what
    // the last frame put there, with nothing since that could change that picture (a texture
    // destroyed, the window exposed or resized); then it is dropped and the window keeps the
    // picture it has. True when the frame is to be shown (the caller swaps).
    virtual bool finishFrame() = 0;
    // The window's contents were lost or its size changed: the next frame is shown whatever
    // it draws.
    virtual void invalidate() = 0;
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
        int writes = 0;  // updateTexture calls
        int bytesPerPixel = 4;
        TextureFilter filter = TextureFilter::Nearest;
    };

    TextureId createTexture(int width, int height, const std::uint8_t* rgba) override;
    TextureId createCoverageTexture(int width, int height, const std::uint8_t* coverage) override;
    void updateTexture(TextureId texture, int x, int y, int width, int height,
                       const std::uint8_t* rgba) override;
    void destroyTexture(TextureId texture) override;
    void setTextureFilter(TextureId texture, TextureFilter filter) override;
    void setViewport(int x, int y, int width, int height) override;
    void setClearColor(float r, float g, float b, float a) override;
    void clear(unsigned mask) override;
    void drawQuads(TextureId texture, const std::array<float, 16>& projection,
                   const float* vertices, int quadCount) override;
    // Compares the frame with the last shown one as the window does, and counts which it was.
    bool finishFrame() override;
    void invalidate() override { invalid_ = true; }

    // Frames finished so far that were shown, and that were dropped as unchanged.
    long long shownFrames() const { return shown_; }
    long long unchangedFrames() const { return unchanged_; }
    // Draw calls the last finished frame made (its runs of quads of one texture and one
    // projection, as the window draws them).
    int lastFrameDraws() const { return lastFrameDraws_; }

    // Draws and clears since the last reset, each as the batch handed it over.
    const std::vector<Draw>& draws() const { return draws_; }
    int clearCount() const { return clears_; }
    std::array<float, 4> clearColor() const { return clearColor_; }
    std::array<int, 4> viewport() const { return viewport_; }
    const std::map<TextureId, Texture>& liveTextures() const { return textures_; }
    // Textures made since the device was.
    long long texturesMade() const { return next_ - 1; }
    void resetFrame();

  private:
    std::vector<Draw> draws_;
    int clears_ = 0;
    std::array<float, 4> clearColor_{0, 0, 0, 0};
    std::array<int, 4> viewport_{0, 0, 0, 0};
    std::map<TextureId, Texture> textures_;
    TextureId next_ = 1;
    DrawList frame_;
    DrawList lastShown_;
    bool invalid_ = true;
    long long shown_ = 0;
    long long unchanged_ = 0;
    int lastFrameDraws_ = 0;
};

}  // namespace platform
