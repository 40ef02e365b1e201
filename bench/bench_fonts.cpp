#include "support/FileContents.h"
#include "support/TestRuntime.h"
#include "vexa/bilumoStr/Lu2StrText.h"
#include "base/object/FunctionValue.h"
#include "vexa/lumo/media/LuXML.h"

#include <benchmark/benchmark.h>
#include <future>
#include <string>

// The application's bitmap-font descriptions as the load chain takes them. Run from the
// repository's root (the data root is "assets").

namespace {

constexpr const char* DATA_ROOT = "assets";

std::shared_ptr<display::Texture> pageOf(TestRuntime& runtime, int width, int height) {
    return display::Texture::fromSource(
        runtime.gpu().createTexture(display::PixelBuffer(width, height, 0xFFFFFFFF)));
}

// Returns once the background has run what was handed to it before.
void waitForTheBackground(TestRuntime& runtime) {
    std::promise<void> done;
    runtime.background().run([&done] { done.set_value(); });
    done.get_future().wait();
}

// The main thread's work once the read of a description is answered, up to the registered
// font: what the start waits for after the font pages are in. `readAhead`: the description was
// read and parsed ahead, as the application does while the pages decode (not timed).
void descriptionAnswered(benchmark::State& state, const std::string& name, int width, int height,
                         bool readAhead) {
    TestRuntime runtime;
    runtime.setDataRoot(DATA_ROOT);
    const std::string path = "ZZZ/font/" + name + "/" + name + ".fnt";
    const std::string text = fileContents(std::string(DATA_ROOT) + "/" + path);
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
        if (readAhead) {
            state.PauseTiming();
            LuXML::readAhead(path);
            runtime.releaseAllReads();
            waitForTheBackground(runtime);
            state.ResumeTiming();
        }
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
    descriptionAnswered(state, "word", 1024, 1002, false);
}
BENCHMARK(BM_WordDescriptionAnswered)->Unit(benchmark::kMillisecond);

void BM_MediaDescriptionAnswered(benchmark::State& state) {
    descriptionAnswered(state, "media", 512, 462, false);
}
BENCHMARK(BM_MediaDescriptionAnswered)->Unit(benchmark::kMillisecond);

void BM_WordDescriptionAnsweredAfterReadingAhead(benchmark::State& state) {
    descriptionAnswered(state, "word", 1024, 1002, true);
}
BENCHMARK(BM_WordDescriptionAnsweredAfterReadingAhead)->Unit(benchmark::kMillisecond);

void BM_MediaDescriptionAnsweredAfterReadingAhead(benchmark::State& state) {
    descriptionAnswered(state, "media", 512, 462, true);
}
BENCHMARK(BM_MediaDescriptionAnsweredAfterReadingAhead)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
