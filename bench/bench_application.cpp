// The whole application on its real data, headless: the start to the first frame of the
// arrived screen, beside a program that only reads the files the application reads and decodes
// the same pictures; and one frame during a full roll of the three slots, drawn by the software
// renderer and not drawn at all. Run from the repository's root (the data root is "assets").
// Processor times are those of every thread of the process: pictures decode on workers.

#include "appRun_ZZZ/ZZZScene.h"
#include "display/TextureSource.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "startup/ApplicationStart.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

using startup::Application;
using startup::arrived;
using startup::DATA_ROOT;
using startup::filesOfAStart;

void BM_StartToTheArrivedScreen(benchmark::State& state) {
    std::optional<Application> application;
    for (auto _ : state) {
        state.PauseTiming(); // the previous run's tear-down is not part of a start
        application.reset();
        state.ResumeTiming();
        application.emplace();
        if (!application->toScreen()) {
            state.SkipWithError("the screen never arrived");
            return;
        }
    }
}
BENCHMARK(BM_StartToTheArrivedScreen)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The floor of a start: every file a start reads, read by the same code as the application's
// reads here, and every picture the start decodes decoded into a texture by the same decoder with
// all its workers, as the application's pictures are.
void BM_ReadTheSameFilesAndDecodeTheSamePictures(benchmark::State& state) {
    const std::vector<startup::StartFile> files = filesOfAStart();
    if (files.empty()) {
        state.SkipWithError("the screen never arrived");
        return;
    }
    TestRuntime runtime;
    runtime.setDataRoot(DATA_ROOT);
    std::string error;
    auto display = platform::SdlOffscreenDisplay::create(1280, 800, error);
    for (auto _ : state) {
        std::size_t decoded = 0;
        for (const startup::StartFile& file : files) {
            std::optional<std::string> bytes = runtime.files().contents(file.path);
            if (bytes && file.decoded && std::filesystem::path(file.path).extension() == ".png") {
                display->gpu().decodeTexture(
                    std::move(*bytes), [&decoded](std::shared_ptr<display::TextureSource> source,
                                                  std::string) { decoded += source ? 1 : 0; });
            }
            benchmark::DoNotOptimize(bytes);
        }
        display->deliverDecoded();
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_ReadTheSameFilesAndDecodeTheSamePictures)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

bool sliding() {
    const std::shared_ptr<display::Sprite>& scene = ZZZScene::target();
    return scene && scene->parent() && !arrived();
}

// The frames of the opening transition, from the first after the screen's layer entered the
// display to the first with the screen arrived: each iteration is one start, of which only these
// frames are timed.
void BM_TheOpeningTransition(benchmark::State& state) {
    std::unique_ptr<Application> application;
    for (auto _ : state) {
        state.PauseTiming();
        application.reset();
        application = std::make_unique<Application>();
        for (int count = 0; count < 400 && !sliding(); ++count) {
            application->frame();
        }
        state.ResumeTiming();
        int frames = 0;
        for (; frames < 400 && sliding(); ++frames) {
            application->frame();
        }
        if (!arrived()) {
            state.SkipWithError("the screen never slid in");
            return;
        }
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_TheOpeningTransition)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame in which the mouse first comes over the roll button, which decodes its lit picture
// then (range 1), against the same frame once that picture was decoded by an earlier hover
// (range 0). Each iteration is one start, of which only that frame is timed.
void BM_TheFrameOfTheFirstHover(benchmark::State& state) {
    const bool first = state.range(0) == 1;
    std::optional<Application> application;
    for (auto _ : state) {
        state.PauseTiming();
        application.reset();
        application.emplace();
        if (!application->toScreen()) {
            state.SkipWithError("the screen never arrived");
            return;
        }
        const display::Rectangle button = ZZZScene::elements().buttonRoll->getBounds(nullptr);
        const double x = button.x + button.width / 2;
        const double y = button.y + button.height / 2;
        if (!first) {
            application->runtime.move(x, y);
            application->frame();
            application->runtime.move(x, 2);
            application->frame();
        }
        application->runtime.move(x, y);
        state.ResumeTiming();
        application->frame();
    }
}
BENCHMARK(BM_TheFrameOfTheFirstHover)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Frames of rolls of the three slots, one after the other: each iteration is one frame.
void rollFrames(benchmark::State& state, bool drawn) {
    Application application;
    if (!application.toScreen()) {
        state.SkipWithError("the screen never arrived");
        return;
    }
    if (!drawn) {
        application.runtime.screen().setDrawCall({});
    }
    const display::Rectangle button = ZZZScene::elements().buttonRoll->getBounds(nullptr);
    const double x = button.x + button.width / 2;
    const double y = button.y + button.height / 2;
    for (auto _ : state) {
        if (!ZZZScene::combination().isRolling(ZZZCombination::WORD1) &&
            !ZZZScene::combination().isRolling(ZZZCombination::WORD2) &&
            !ZZZScene::combination().isRolling(ZZZCombination::MEDIA)) {
            application.runtime.press(x, y);
            application.runtime.release(x, y);
        }
        application.runtime.stepFrame();
    }
}

void BM_FrameDuringAFullRoll(benchmark::State& state) {
    rollFrames(state, true);
}
BENCHMARK(BM_FrameDuringAFullRoll)->Unit(benchmark::kMicrosecond);

void BM_FrameDuringAFullRollWithoutDrawing(benchmark::State& state) {
    rollFrames(state, false);
}
BENCHMARK(BM_FrameDuringAFullRollWithoutDrawing)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
