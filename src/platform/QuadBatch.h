#pragma once

#include <array>
#include <vector>

#include "platform/Color.h"
#include "platform/Mat4.h"
#include "platform/PictureRegion.h"
#include "platform/RenderDevice.h"
#include "platform/TextureImage.h"

namespace platform {

// Collects textured quads and hands them to the drawing device in as few calls as it
// can: it flushes when the texture changes, when it holds `capacity` quads, when the
// projection changes while drawing, and at end(). Quads that cannot show are left out:
// those wholly transparent (every corner's alpha 0) and those wholly outside the
// projection's view. Drawing outside begin() / end() is a programming error
// (std::logic_error).
class QuadBatch {
  public:
    // On the running application's drawing device.
    explicit QuadBatch(int capacity = 1000);
    QuadBatch(int capacity, RenderDevice& device);

    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void begin();
    void end();
    bool isDrawing() const { return drawing_; }

    void setProjection(const Mat4& projection);
    void setProjection(const float* columnMajor16);
    const Mat4& projection() const { return projection_; }

    // Tint of the quads drawn by the position-and-size draws (white: none).
    void setColor(const Color& color);
    const Color& color() const { return color_; }

    // The whole texture, or a region, as the rectangle x, y (lower-left) .. x + w, y + h.
    void draw(const TextureImage& texture, float x, float y, float width, float height);
    void draw(const PictureRegion& region, float x, float y, float width, float height);
    // Ready-made quads: floatCount values (a multiple of QUAD_FLOATS), each quad's four
    // corners bottom-left, top-left, top-right, bottom-right of x, y, packed colour, u, v.
    void draw(const TextureImage& texture, const float* vertices, int floatCount);
    void draw(TextureId texture, const float* vertices, int floatCount);

    // Hands what is collected to the device now.
    void flush();

    int capacity() const { return capacity_; }
    // Device draw calls since the last begin(), and since construction.
    int flushCount() const { return flushesSinceBegin_; }
    long long totalFlushCount() const { return totalFlushes_; }
    // Quads left out since construction because they could not show.
    long long unseenQuads() const { return unseenQuads_; }

  private:
    // Adds one quad (QUAD_FLOATS values) unless it cannot show.
    void append(TextureId texture, const float* quad);
    // Whether the quad can put a pixel on the screen.
    bool canShow(const float* quad) const;
    void viewChanged();
    void requireDrawing(const char* what) const;
    void switchTexture(TextureId texture);
    void addQuad(TextureId texture, float x, float y, float width, float height, float u, float v,
                 float u2, float v2);

    RenderDevice* device_;
    int capacity_;
    std::vector<float> vertices_;
    int quads_ = 0;
    TextureId texture_ = 0;
    Mat4 projection_;
    Color color_ = Color::white;
    bool drawing_ = false;
    int flushesSinceBegin_ = 0;
    long long totalFlushes_ = 0;
    long long unseenQuads_ = 0;
    // The projection as x' = ax x + bx y + cx, y' = ay x + by y + cy, when it is one that
    // maps the plane to the plane (w stays 1); the view is -1..1 both ways.
    bool flatView_ = true;
    float ax_ = 1, bx_ = 0, cx_ = 0, ay_ = 0, by_ = 1, cy_ = 0;
};

}  // namespace platform
