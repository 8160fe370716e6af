#include <benchmark/benchmark.h>

#include "platform/Application.h"
#include "platform/TrueTypeFontMaker.h"
#include "screens/FontFactory.h"

namespace {

// One font made and dropped per iteration, as a screen makes its fonts while it is built.
// The headless device only records the page textures, so no GPU upload is counted.
// Rendered anew each time (nothing kept from the iteration before).
void BM_MakeFont(benchmark::State& state) {
    platform::HeadlessApp app(1280, 720);
    screens::FontFactory factory;
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        platform::forgetRenderedFonts();
        state.ResumeTiming();
        auto font =
            factory.makeFont(size, platform::Color::white, screens::FontFactory::FACE_THREE);
        benchmark::DoNotOptimize(font.get());
    }
}
BENCHMARK(BM_MakeFont)->Arg(20)->Arg(36)->Arg(100)->Unit(benchmark::kMillisecond);

// The same font asked for again: made from the glyphs kept the first time.
void BM_MakeFontAgain(benchmark::State& state) {
    platform::HeadlessApp app(1280, 720);
    screens::FontFactory factory;
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto font =
            factory.makeFont(size, platform::Color::white, screens::FontFactory::FACE_THREE);
        benchmark::DoNotOptimize(font.get());
    }
}
BENCHMARK(BM_MakeFontAgain)->Arg(20)->Arg(36)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
