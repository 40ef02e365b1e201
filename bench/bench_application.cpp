// The whole application on its real data, headless: the start to the first frame of the
// arrived screen, beside a program that only reads the files the application reads and decodes
// the same pictures; and one frame during a full roll of the three slots, drawn by the software
// renderer and not drawn at all. Run from the repository's root (the data root is "assets").
// Processor times are those of every thread of the process: pictures decode on workers.

#include "Main.h"
#include "appDef_ZZZ/ZZZView.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "display/TextureSource.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "plug/element/PlaStandardElement.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/Core.h"
#include "root/gpu/PlaSpriteStr.h"
#include "support/TestRuntime.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

constexpr const char* DATA_ROOT = "assets";

bool arrived() {
    const std::shared_ptr<PlaSpriteStr>& splash = PlaStandardElement::splashImage();
    return ZZZView::initLayer() && splash && splash->numChildren() == 0;
}

// The application on an off-screen surface, every read answered before the next frame as a
// headless run does.
struct Application {
    Application() {
        std::string error;
        display = platform::SdlOffscreenDisplay::create(1280, 800, error);
        runtime.setGpuDisplay(&display->gpu());
        runtime.setDataRoot(DATA_ROOT);
        main = Main::launch();
    }
    ~Application() {
        main.reset();
        Core::reset();
        runtime.setGpuDisplay(nullptr);
    }
    void frame() {
        // Every read answered in the order asked, those asked meanwhile too, then the sounds,
        // as the test runtime's releaseAllReads does; each path noted.
        for (;;) {
            const std::vector<std::string> reads = runtime.pendingReads();
            if (!reads.empty()) {
                read.push_back(reads.front());
                runtime.releaseRead(reads.front());
                continue;
            }
            const std::vector<std::string> sounds = runtime.audio().pendingLoads();
            if (sounds.empty()) {
                break;
            }
            read.insert(read.end(), sounds.begin(), sounds.end());
            runtime.audio().releaseAllLoads();
        }
        display->deliverDecoded();
        runtime.stepFrame();
    }
    // Frames to the first frame drawn with the screen arrived; false when it never came.
    bool toScreen() {
        for (int count = 0; count < 400; ++count) {
            frame();
            if (arrived()) {
                return true;
            }
        }
        return false;
    }

    TestRuntime runtime;
    std::unique_ptr<platform::SdlOffscreenDisplay> display;
    std::shared_ptr<Main> main;
    // The files read and the sounds loaded so far, in that order, under the data root.
    std::vector<std::string> read;
};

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

// The files one start of the application reads, under the data root, the pictures first, the
// largest first: the order that decodes them soonest.
std::vector<std::string> filesOfAStart() {
    std::vector<std::string> files;
    {
        Application application;
        if (!application.toScreen()) {
            return files;
        }
        files = application.read;
    }
    auto isPicture = [](const std::string& file) {
        return std::filesystem::path(file).extension() == ".png";
    };
    auto size = [](const std::string& file) {
        return std::filesystem::file_size(std::filesystem::path(DATA_ROOT) / file);
    };
    std::stable_sort(files.begin(), files.end(), [&](const auto& a, const auto& b) {
        if (isPicture(a) != isPicture(b)) {
            return isPicture(a);
        }
        return isPicture(a) && size(a) > size(b);
    });
    return files;
}

// The floor of a start: every file a start reads, read by the same code as the application's
// reads here, and every picture decoded into a texture by the same decoder with all its workers,
// as the application's pictures are.
void BM_ReadTheSameFilesAndDecodeTheSamePictures(benchmark::State& state) {
    const std::vector<std::string> files = filesOfAStart();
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
        for (const std::string& file : files) {
            std::optional<std::string> bytes = runtime.files().contents(file);
            if (bytes && std::filesystem::path(file).extension() == ".png") {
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
