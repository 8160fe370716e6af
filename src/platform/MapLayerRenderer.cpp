#include "platform/MapLayerRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Color.h"
#include "platform/Runtime.h"

namespace platform {
namespace {

// Quads per device draw: enough for a full view of a many-layered map in one call.
constexpr int BATCH_QUADS = 4096;

// The cell index that a position (in cells) falls in, kept within -1 .. limit.
int cellIndex(float cells, int limit) {
    if (!(cells > -1.0f)) {
        return -1;
    }
    if (cells >= static_cast<float>(limit)) {
        return limit;
    }
    return static_cast<int>(std::floor(cells));
}

int cellsBeyond(int pixels, int cellSize) {
    return pixels > 0 ? (pixels + cellSize - 1) / cellSize : 0;
}

}  // namespace

MapLayerRenderer::MapLayerRenderer(const TiledMap& map, float unitScale)
    : MapLayerRenderer(map, unitScale, renderDevice()) {}

MapLayerRenderer::MapLayerRenderer(const TiledMap& map, float unitScale, RenderDevice& device)
    : map_(&map), unitScale_(unitScale), batch_(std::make_unique<QuadBatch>(BATCH_QUADS, device)) {
    const int tw = map.tileWidth();
    const int th = map.tileHeight();
    for (const auto& tileset : map.tilesets()) {
        // A diagonal flip turns a tile's width into its height, so take the larger side.
        const int side = std::max(tileset->maxTileWidth(), tileset->maxTileHeight());
        const int reachX = std::abs(tileset->offsetX()) + side - tw;
        const int reachY = std::abs(tileset->offsetY()) + side - th;
        reachColumns_ = std::max(reachColumns_, cellsBeyond(reachX, tw));
        reachRows_ = std::max(reachRows_, cellsBeyond(reachY, th));
        if (side > std::min(tw, th) || tileset->offsetX() != 0 || tileset->offsetY() != 0) {
            tilesStayInCells_ = false;
        }
    }
}

void MapLayerRenderer::setViewCamera(const OrthoCamera& camera) {
    const float width = camera.viewportWidth * camera.zoom;
    const float height = camera.viewportHeight * camera.zoom;
    setView(camera.combined(), camera.position.x - width / 2.0f, camera.position.y - height / 2.0f,
            width, height);
}

void MapLayerRenderer::setView(const Mat4& projection, float x, float y, float width,
                               float height) {
    projection_ = projection;
    viewX_ = x;
    viewY_ = y;
    viewWidth_ = width;
    viewHeight_ = height;
}

void MapLayerRenderer::render() {
    batch_->setProjection(projection_);
    batch_->begin();
    lastTexture_ = 0;
    renderLayers(map_->layers(), 1.0f, 0.0f, 0.0f);
    batch_->end();
}

void MapLayerRenderer::renderLayers(const std::vector<std::unique_ptr<MapLayer>>& layers,
                                    float opacity, float offsetX, float offsetY) {
    for (const auto& layer : layers) {
        if (!layer->isVisible()) {
            continue;
        }
        const float layerOpacity = opacity * layer->opacity();
        const float x = offsetX + layer->offsetX();
        const float y = offsetY + layer->offsetY();
        if (const TileLayer* tiles = layer->asTileLayer()) {
            renderTileLayer(*tiles, layerOpacity, x, y);
        } else if (const GroupLayer* group = layer->asGroupLayer()) {
            renderLayers(group->layers(), layerOpacity, x, y);
        }
    }
}

std::vector<float>& MapLayerRenderer::bucketFor(TextureId texture) {
    for (Bucket& bucket : buckets_) {
        if (bucket.texture == texture) {
            return bucket.vertices;
        }
    }
    buckets_.push_back(Bucket{texture, {}});
    return buckets_.back().vertices;
}

void MapLayerRenderer::renderTileLayer(const TileLayer& layer, float opacity, float offsetX,
                                       float offsetY) {
    const float us = unitScale_;
    const int tileWidth = map_->tileWidth();
    const int tileHeight = map_->tileHeight();
    const float tw = static_cast<float>(tileWidth) * us;
    const float th = static_cast<float>(tileHeight) * us;
    // Offsets in the file point right and down; the world's y points up.
    const float ox = offsetX * us;
    const float oy = -offsetY * us;

    const int firstColumn =
        std::max(0, cellIndex((viewX_ - ox) / tw, layer.width()) - reachColumns_);
    const int lastColumn =
        std::min(layer.width() - 1,
                 cellIndex((viewX_ + viewWidth_ - ox) / tw, layer.width()) + reachColumns_);
    const int firstRow = std::max(0, cellIndex((viewY_ - oy) / th, layer.height()) - reachRows_);
    const int lastRow =
        std::min(layer.height() - 1,
                 cellIndex((viewY_ + viewHeight_ - oy) / th, layer.height()) + reachRows_);
    if (firstColumn > lastColumn || firstRow > lastRow) {
        return;
    }

    const float colour = Color(1.0f, 1.0f, 1.0f, opacity).packed();
    TextureId cachedTexture = 0;
    std::vector<float>* cachedBucket = nullptr;

    // Rows from the top down, each from the left, as the editor draws them, so taller
    // tiles of lower rows cover those above.
    for (int row = lastRow; row >= firstRow; --row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const MapCell* cell = layer.getCell(column, row);
            const MapTile* tile = cell->tile();
            if (tile == nullptr || tile->region().texture() == nullptr) {
                continue;
            }
            const PictureRegion& region = tile->region();
            const MapTileset& tileset = tile->tileset();
            int w = region.regionWidth();
            int h = region.regionHeight();
            const bool diagonal = cell->flipDiagonally();
            if (diagonal) {
                std::swap(w, h);
            }
            // Both edges in whole map pixels first, scaled last: a tile's right edge is then
            // exactly its right neighbour's left edge (and the same for rows), so no seam
            // opens between them at any scale.
            const long left = static_cast<long>(column) * tileWidth + tileset.offsetX();
            const long bottom = static_cast<long>(row) * tileHeight - tileset.offsetY();
            const float x1 = ox + static_cast<float>(left) * us;
            const float y1 = oy + static_cast<float>(bottom) * us;
            const float x2 = ox + static_cast<float>(left + w) * us;
            const float y2 = oy + static_cast<float>(bottom + h) * us;

            const float uLeft = region.u();
            const float uRight = region.u2();
            const float vTop = region.v();
            const float vBottom = region.v2();
            // Texture coordinates of a corner of the drawn quad (right: 0 or 1, up: 0 or 1).
            // The editor flips diagonally first, then horizontally, then vertically; undo
            // them in the opposite order to find which corner of the picture lands here.
            auto corner = [&](float right, float up, float* out) {
                float px = right;
                float py = 1.0f - up;  // picture rows run downwards
                if (cell->flipVertically()) {
                    py = 1.0f - py;
                }
                if (cell->flipHorizontally()) {
                    px = 1.0f - px;
                }
                if (diagonal) {
                    std::swap(px, py);
                }
                out[2] = colour;
                out[3] = uLeft + px * (uRight - uLeft);
                out[4] = vTop + py * (vBottom - vTop);
            };
            float quad[QUAD_FLOATS];
            quad[0] = x1;
            quad[1] = y1;
            corner(0.0f, 0.0f, quad);
            quad[5] = x1;
            quad[6] = y2;
            corner(0.0f, 1.0f, quad + 5);
            quad[10] = x2;
            quad[11] = y2;
            corner(1.0f, 1.0f, quad + 10);
            quad[15] = x2;
            quad[16] = y1;
            corner(1.0f, 0.0f, quad + 15);

            const TextureId texture = region.texture()->id();
            if (!tilesStayInCells_) {
                batch_->draw(texture, quad, QUAD_FLOATS);
                lastTexture_ = texture;
                continue;
            }
            if (cachedBucket == nullptr || texture != cachedTexture) {
                cachedBucket = &bucketFor(texture);
                cachedTexture = texture;
            }
            cachedBucket->insert(cachedBucket->end(), quad, quad + QUAD_FLOATS);
        }
    }
    if (!tilesStayInCells_) {
        return;
    }
    // Tiles of one layer do not overlap here, so each texture's quads go in one piece,
    // starting with the texture the batch holds already.
    for (Bucket& bucket : buckets_) {
        if (bucket.texture == lastTexture_ && !bucket.vertices.empty()) {
            batch_->draw(bucket.texture, bucket.vertices.data(),
                         static_cast<int>(bucket.vertices.size()));
            bucket.vertices.clear();
        }
    }
    for (Bucket& bucket : buckets_) {
        if (!bucket.vertices.empty()) {
            batch_->draw(bucket.texture, bucket.vertices.data(),
                         static_cast<int>(bucket.vertices.size()));
            bucket.vertices.clear();
            lastTexture_ = bucket.texture;
        }
    }
}

}  // namespace platform
