#pragma once

#include <memory>
#include <vector>

#include "platform/Mat4.h"
#include "platform/OrthoCamera.h"
#include "platform/QuadBatch.h"
#include "platform/RenderDevice.h"
#include "platform/TiledMap.h"

namespace platform {

// Draws the tile layers of an orthogonal map through a quad batch of its own. One map
// pixel is unitScale world units; the map's lower-left corner lies at the world origin.
// Only the cells inside the view are drawn. The map must outlive every render; the
// renderer never touches it otherwise, so either may be released first.
class MapLayerRenderer {
  public:
    // On the running application's drawing device.
    MapLayerRenderer(const TiledMap& map, float unitScale);
    MapLayerRenderer(const TiledMap& map, float unitScale, RenderDevice& device);

    // Takes the camera's combined matrix and its visible rectangle (as of its last update).
    void setViewCamera(const OrthoCamera& camera);
    // The same given directly: projection, and the visible rectangle in world units.
    void setView(const Mat4& projection, float x, float y, float width, float height);

    // Draws every visible tile layer in the map's order (also inside visible groups), each
    // at its opacity, with flipped tiles flipped.
    void render();

    float unitScale() const { return unitScale_; }
    QuadBatch& batch() { return *batch_; }

  private:
    struct Bucket {
        TextureId texture = 0;
        std::vector<float> vertices;
    };

    void renderLayers(const std::vector<std::unique_ptr<MapLayer>>& layers, float opacity,
                      float offsetX, float offsetY);
    void renderTileLayer(const TileLayer& layer, float opacity, float offsetX, float offsetY);
    std::vector<float>& bucketFor(TextureId texture);

    const TiledMap* map_;
    float unitScale_;
    std::unique_ptr<QuadBatch> batch_;
    Mat4 projection_;
    float viewX_ = 0.0f;
    float viewY_ = 0.0f;
    float viewWidth_ = 0.0f;
    float viewHeight_ = 0.0f;
    // How far, in whole cells, a tile may reach beyond its own cell (larger tiles, tileset
    // offsets), so that cells just outside the view are drawn when they reach into it.
    int reachColumns_ = 0;
    int reachRows_ = 0;
    // No tile reaches beyond its cell, so the order within a layer does not matter and
    // its quads are drawn grouped by texture.
    bool tilesStayInCells_ = true;
    std::vector<Bucket> buckets_;
    TextureId lastTexture_ = 0;
};

}  // namespace platform
