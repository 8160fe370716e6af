#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/RenderDevice.h"

namespace platform {

// OpenGL 3.3 core backend: one shader (position, packed colour, texture coordinates),
// straight alpha blending, nearest filtering unless a texture is set to smooth. Needs a current GL
// context, and is the only user of it: it sets each piece of GL state only when it changes. Quads
// of a wholly opaque picture in opaque colours are drawn without blending, which gives the same
// pixels for less work.
//
// A frame's viewports, clears and draws are gathered into a draw list and drawn at
// finishFrame, all its vertices in one buffer upload; a frame that equals the last one drawn
// is not drawn at all. Textures are made at once; destroyed ones go after the frame is drawn.
class GlDevice final : public RenderDevice {
  public:
    GlDevice();
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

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
    bool finishFrame() override;
    void invalidate() override { invalid_ = true; }

    // Since construction: draw calls made, textures made and the bytes of their pixels.
    long long drawCalls() const { return drawCalls_; }
    long long textureUploads() const { return uploads_; }
    long long uploadedBytes() const { return uploadedBytes_; }

  private:
    TextureId makeTexture();
    void submit(const DrawList& list);
    void ensureIndices(int quadCount);
    void bindTexture(TextureId texture);
    void deleteDoomedTextures();

    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
    int projectionLocation_ = -1;
    int indexedQuads_ = 0;

    DrawList frame_;
    DrawList lastShown_;
    bool invalid_ = true;
    std::vector<TextureId> doomed_;  // destroyed during the frame, deleted after it

    // Textures whose every pixel has alpha 1.
    std::unordered_set<TextureId> opaque_;
    // Textures sampled smooth; the others are nearest.
    std::unordered_set<TextureId> smooth_;

    // What the context holds now.
    bool blending_ = true;
    TextureId boundTexture_ = 0;
    std::array<float, 16> projection_{};
    bool projectionSet_ = false;
    std::array<int, 4> viewport_{-1, -1, -1, -1};
    std::array<float, 4> clearColour_{0.0f, 0.0f, 0.0f, 0.0f};

    long long drawCalls_ = 0;
    long long uploads_ = 0;
    long long uploadedBytes_ = 0;
};

}  // namespace platform
