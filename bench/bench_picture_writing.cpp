// The largest picture of a start, the background, decoded into a texture as the start decodes
// it (written on a worker straight into the texture's memory), from the file's bytes in memory.
// Run from the repository's root.

#include "platform/sdl/SdlOffscreenDisplay.h"
#include "support/FileContents.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DecodeTheBackgroundIntoATexture(benchmark::State& state) {
    const std::string png = fileContents("assets/ZZZ/image/background.png");
    std::string error;
    auto display = platform::SdlOffscreenDisplay::create(64, 64, error);
    if (png.empty() || !display) {
        state.SkipWithError("no background picture or no display");
        return;
    }
    for (auto _ : state) {
        std::shared_ptr<display::TextureSource> texture;
        display->gpu().decodeTexture(
            png, [&](std::shared_ptr<display::TextureSource> source, std::string why) {
                texture = std::move(source);
                error = std::move(why);
            });
        display->deliverDecoded();
        if (!texture) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["file KB"] = static_cast<double>(png.size()) / 1000;
}
BENCHMARK(BM_DecodeTheBackgroundIntoATexture)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
