#include "support/FileContents.h"
#include "support/TestRuntime.h"
#include "vexa/bilumoStr/Lu2StrText.h"
#include "vexa/lumo/core/object/FunctionValue.h"
#include "vexa/lumo/media/LuXML.h"

#include <benchmark/benchmark.h>
#include <string>

// The application's bitmap-font descriptions as the load chain takes them. Run from the
// repository's root (the data root is "assets").

namespace {

constexpr const char* FONT_FOLDER = "assets/ZZZ/font/";

std::shared_ptr<display::Texture> pageOf(TestRuntime& runtime, int width, int height) {
    return display::Texture::fromSource(
        runtime.gpu().createTexture(display::PixelBuffer(width, height, 0xFFFFFFFF)));
}

// The main thread's work once the read of a description is answered, up to the registered
// font: what the start waits for after the font pages are in.
void descriptionAnswered(benchmark::State& state, const std::string& name, int width, int height) {
    TestRuntime runtime;
    const std::string path = std::string(FONT_FOLDER) + name + "/" + name + ".fnt";
    const std::string text = fileContents(path);
    if (text.empty()) {
        state.SkipWithError("run from the repository's root");
        return;
    }
    const auto page = pageOf(runtime, width, height);
    std::shared_ptr<display::BitmapFont> font;
    const DynValue options = DynValue::bag({{"callXML", makeFunction([&](DynValue description) {
                                                 font =
                                                     Lu2StrText::addBitmapFont(page, description);
                                             })}});
    for (auto _ : state) {
        LuXML::loadCompleteXML(text, {}, path, options);
        benchmark::DoNotOptimize(font);
    }
    if (!font) {
        state.SkipWithError("the description gave no font");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

void BM_WordDescriptionAnswered(benchmark::State& state) {
    descriptionAnswered(state, "word", 1024, 1002);
}
BENCHMARK(BM_WordDescriptionAnswered)->Unit(benchmark::kMillisecond);

void BM_MediaDescriptionAnswered(benchmark::State& state) {
    descriptionAnswered(state, "media", 512, 462);
}
BENCHMARK(BM_MediaDescriptionAnswered)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
