#pragma once

#include <cstdint>

#include "platform/RenderDevice.h"

namespace platform {

// OpenGL 3.3 core backend: one shader (position, packed colour, texture coordinates),
// straight alpha blending, nearest filtering. Needs a current GL context.
class GlDevice final : public RenderDevice {
  public:
    GlDevice();
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    TextureId createTexture(int width, int height, const std::uint8_t* rgba) override;
    void destroyTexture(TextureId texture) override;
    void setViewport(int x, int y, int width, int height) override;
    void setClearColor(float r, float g, float b, float a) override;
    void clear(unsigned mask) override;
    void drawQuads(TextureId texture, const std::array<float, 16>& projection,
                   const float* vertices, int quadCount) override;

    // Since construction: draw calls made, textures made and the bytes of their pixels.
    long long drawCalls() const { return drawCalls_; }
    long long textureUploads() const { return uploads_; }
    long long uploadedBytes() const { return uploadedBytes_; }

  private:
    void ensureIndices(int quadCount);

    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
    int projectionLocation_ = -1;
    int indexedQuads_ = 0;
    long long drawCalls_ = 0;
    long long uploads_ = 0;
    long long uploadedBytes_ = 0;
};

}  // namespace platform
