// The layer manager's cost: one swap of two layers in a one-layer group, the open one leaving
// with its transition and the other arriving with its own, frames included; and the frames of
// a layer at rest with many layers open, where the manager does nothing.

#include "Main.h"
#include "root/Core.h"
#include "root/Def.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "root/object/PlaLayer.h"
#include "root/process/PlaLayerManager.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuTransitionValue.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// The start-up as far as the layers need it, and `count` layers of quads in the group "scene".
struct Layers {
    explicit Layers(int count, bool unity) {
        Def::IS_GPU = true;
        Core::init(runtime.stage(), main);
        runtime.stepFrame();
        PlaLayerManager::addLayerGroup("scene", 1, DynValue::bag({{"unity", unity}}));
        for (int index = 0; index < count; ++index) {
            auto layer = PlaLayerManager::addLayer("layer" + std::to_string(index), "scene");
            auto root = layer->target().as<PlaSpriteStr>();
            for (int quad = 0; quad < 20; ++quad) {
                root->addChild(std::make_shared<PlaQuadStr>(50, 50, 0x336699));
            }
            layer->addTransition("open", "open",
                                 std::make_shared<LuTransitionValue>(
                                     DynValue::bag({{"y", "-screen"}}), DynValue::bag({{"y", 0}})));
        }
    }
    ~Layers() { Core::reset(); }

    TestRuntime runtime;
    std::shared_ptr<Main> main = std::make_shared<Main>();
};

void BM_SwapTwoLayersOfAOneLayerGroup(benchmark::State& state) {
    Layers layers(2, true);
    PlaLayerManager::openLayer("layer0", "scene", "open");
    layers.runtime.stepFrames(10);
    int next = 1;
    for (auto _ : state) {
        PlaLayerManager::openLayer("layer" + std::to_string(next), "scene", "open");
        layers.runtime.stepFrames(20); // the close, then the opening
        next = 1 - next;
    }
    state.counters["swaps_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SwapTwoLayersOfAOneLayerGroup);

void BM_FrameWithLayersAtRest(benchmark::State& state) {
    Layers layers(static_cast<int>(state.range(0)), false);
    for (int index = 0; index < state.range(0); ++index) {
        PlaLayerManager::openLayer("layer" + std::to_string(index), "scene", "open");
    }
    layers.runtime.stepFrames(10);
    for (auto _ : state) {
        layers.runtime.stepFrame();
    }
}
BENCHMARK(BM_FrameWithLayersAtRest)->Arg(1)->Arg(8);

} // namespace

BENCHMARK_MAIN();
