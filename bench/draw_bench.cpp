// Cost of drawing sprites through the quad batch onto the recording device, and the
// number of device draws a frame of 300 sprites over 3 textures takes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/PixelImage.h"
#include "platform/QuadBatch.h"
#include "platform/RenderDevice.h"
#include "platform/SpriteBase.h"
#include "platform/TextureImage.h"

namespace {

using namespace platform;

// The recorder keeps every draw; a frame's worth is cleared between frames.
struct Scene {
    explicit Scene(int spriteCount, int textureCount) {
        for (int t = 0; t < textureCount; ++t) {
            textures.push_back(std::make_unique<TextureImage>(PixelImage(64, 64), device));
        }
        for (int i = 0; i < spriteCount; ++i) {
            SpriteBase s;
            s.placeAndSize(0.01f * i, 0.5f, 0.256f, 0.256f);
            // Sprites of one kind are drawn together, as the screens draw their lists.
            s.setTexture(*textures[static_cast<std::size_t>(i * textureCount / spriteCount)]);
            s.setRotation(i % 7 == 0 ? 15.0f : 0.0f);
            sprites.push_back(s);
        }
    }
    RecordingDevice device;
    std::vector<std::unique_ptr<TextureImage>> textures;
    std::vector<SpriteBase> sprites;
};

void frame(Scene& scene, QuadBatch& batch, bool moveSprites) {
    scene.device.resetFrame();
    batch.begin();
    for (SpriteBase& s : scene.sprites) {
        if (moveSprites) {
            s.setPosition(s.getX() + 0.001f, s.getY());
        }
        s.draw(batch);
    }
    batch.end();
}

// Per sprite: the sprites move every frame, so their corners are computed anew.
void BM_SpriteThroughBatch(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 1);
    QuadBatch batch(1000, scene.device);
    for (auto _ : state) {
        frame(scene, batch, true);
        benchmark::DoNotOptimize(scene.device.draws().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SpriteThroughBatch)->Arg(300)->Arg(1000)->Arg(5000);

// A frame of 300 sprites over 3 textures: the device draws are reported as a counter.
void BM_Frame300SpritesThreeTextures(benchmark::State& state) {
    Scene scene(300, 3);
    QuadBatch batch(1000, scene.device);
    for (auto _ : state) {
        frame(scene, batch, true);
    }
    state.counters["flushes_per_frame"] = batch.flushCount();
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_Frame300SpritesThreeTextures);

// The worst order: every sprite on another texture than the one before it.
void BM_Frame300SpritesInterleaved(benchmark::State& state) {
    Scene scene(300, 3);
    for (std::size_t i = 0; i < scene.sprites.size(); ++i) {
        scene.sprites[i].setTexture(*scene.textures[i % 3]);
    }
    QuadBatch batch(1000, scene.device);
    for (auto _ : state) {
        frame(scene, batch, false);
    }
    state.counters["flushes_per_frame"] = batch.flushCount();
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_Frame300SpritesInterleaved);

}  // namespace
