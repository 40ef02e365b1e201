// The classic clips' cost per display frame: `count` clips of one layer, each looping through
// eight pictures, so that every frame changes the picture of every clip.

#include "Main.h"
#include "plug/element/PlaClip.h"
#include "root/Core.h"
#include "root/object/PlaLayer.h"
#include "root/process/PlaLayerManager.h"
#include "support/TestRuntime.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

struct Clips {
    explicit Clips(int count) {
        Core::init(runtime.stage(), main);
        runtime.stepFrame();
        auto layer =
            PlaLayerManager::addLayer("clips", "scene", DynValue::bag({{"idEvent", "clips"}}));
        dyn::List frames;
        for (int image = 0; image < 8; ++image) {
            // Picture and x both follow the index, so entry 3 is picture "p3" at x 3 and
            // neighbouring entries differ in both.
            frames.push_back(DynValue::bag(
                {{"image", "p" + std::to_string(image)}, {"group", "G"}, {"x", image}}));
        }
        for (int index = 0; index < count; ++index) {
            auto clip = std::make_shared<PlaClip>(layer, "clip" + std::to_string(index));
            // Looping keeps the clip stepping however many iterations the benchmark chooses to
            // run.
            clip->addAnimation("walk", frames, DynValue::bag({{"loop", true}}));
            clip->play("walk");
            clips.push_back(clip);
        }
    }
    // The clips held here are released while Core is still set up; members are destroyed only
    // after this body.
    ~Clips() {
        clips.clear();
        Core::reset();
    }

    // Declared first, so destroyed last, after `main` and the clips; `main` in turn exists before
    // the constructor body hands it to Core::init.
    TestRuntime runtime;
    std::shared_ptr<Main> main = std::make_shared<Main>();
    std::vector<std::shared_ptr<PlaClip>> clips;
};

void BM_FrameWithSteppingClips(benchmark::State& state) {
    Clips clips(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        clips.runtime.stepFrame();
    }
    // One step per clip per iteration: 50 iterations with 100 clips count 5000 steps, which
    // kIsRate divides by the measured time.
    state.counters["clip_steps_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameWithSteppingClips)->Arg(1)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
