#include "platform/sdl/SdlRuntime.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

// Cost of one headless frame of the real runtime: the frame event, the clear of the stage's
// software surface and the draw call, at the two stage sizes the application meets most.
static void BM_HeadlessFrame(benchmark::State& state) {
    platform::ProgramOptions options;
    options.headless = true;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.frames = 100;
    options.seed = 1;
    // A storage file of its own, named by the process so that runs side by side never share
    // it: the runtime opens its storage at start, and a benchmark has no business in the
    // user's data folder.
    const std::filesystem::path storage =
        std::filesystem::temp_directory_path() /
        ("zibbo-bench-headless-frames-" + std::to_string(getpid()) + ".sqlite");
    options.storageFile = storage.string();
    long frames = 0;
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<platform::SdlRuntime> runtime =
            platform::SdlRuntime::create(options, error);
        if (!runtime) {
            state.SkipWithError(error.c_str());
            return;
        }
        runtime->run();
        frames += runtime->framesRun();
    }
    std::filesystem::remove(storage);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame)->Args({1280, 800})->Args({2048, 1536})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
