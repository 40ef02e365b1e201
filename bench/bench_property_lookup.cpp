// Properties and operations reached by name, as transitions, checkCall, setByKey and the layer
// manager's option handling reach them: a field found at the head or the tail of its class's
// names, a field of a base class, a free property past every field, and an operation bound.

#include "Main.h"
#include "display/Sprite.h"
#include "root/Core.h"
#include "root/Def.h"
#include "root/object/PlaLayer.h"
#include "root/object/PlaLayerGroup.h"
#include "root/process/PlaLayerManager.h"
#include "support/TestRuntime.h"

#include <benchmark/benchmark.h>

namespace {

struct Layer {
    Layer() {
        Def::IS_GPU = true;
        Core::init(runtime.stage(), main);
        runtime.stepFrame();
        group = PlaLayerManager::addLayerGroup("scene");
        layer = PlaLayerManager::addLayer("a", "scene");
        layer->setProperty("free", 1);
    }
    ~Layer() { Core::reset(); }

    TestRuntime runtime;
    std::shared_ptr<Main> main = std::make_shared<Main>();
    std::shared_ptr<PlaLayerGroup> group;
    std::shared_ptr<PlaLayer> layer;
};

void BM_ReadLayerPropertyByName(benchmark::State& state, const char* name) {
    Layer fixture;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.layer->getProperty(name));
    }
}
BENCHMARK_CAPTURE(BM_ReadLayerPropertyByName, first_field, "name");
BENCHMARK_CAPTURE(BM_ReadLayerPropertyByName, last_field, "callDisplayThisTime");
BENCHMARK_CAPTURE(BM_ReadLayerPropertyByName, callback, "callResumeByConnection");
BENCHMARK_CAPTURE(BM_ReadLayerPropertyByName, free_property, "free");

void BM_ReadGroupPropertyByName(benchmark::State& state, const char* name) {
    Layer fixture;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.group->getProperty(name));
    }
}
BENCHMARK_CAPTURE(BM_ReadGroupPropertyByName, first_field, "name");
BENCHMARK_CAPTURE(BM_ReadGroupPropertyByName, last_field, "nextLayer");

void BM_WriteGroupActiveByName(benchmark::State& state) {
    Layer fixture;
    bool active = false;
    for (auto _ : state) {
        fixture.group->setProperty("isActive", active);
        active = !active;
    }
}
BENCHMARK(BM_WriteGroupActiveByName);

void BM_HasLayerPropertyByName(benchmark::State& state) {
    Layer fixture;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.layer->hasProperty("numberBitmap"));
    }
}
BENCHMARK(BM_HasLayerPropertyByName);

void BM_BindLayerOperationByName(benchmark::State& state) {
    Layer fixture;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.layer->operation("setIds"));
    }
}
BENCHMARK(BM_BindLayerOperationByName);

// A transition's step writes x and alpha of a container by name.
void BM_WriteSpriteFieldsByName(benchmark::State& state) {
    TestRuntime runtime;
    const auto sprite = std::make_shared<display::Sprite>();
    double step = 0;
    for (auto _ : state) {
        sprite->setProperty("x", step);
        sprite->setProperty("alpha", step / 100);
        step += 1;
    }
    benchmark::DoNotOptimize(sprite->x());
}
BENCHMARK(BM_WriteSpriteFieldsByName);

} // namespace

BENCHMARK_MAIN();
