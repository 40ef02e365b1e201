// The classic picture manager's own cost, with the test runtime's instant files and decodes:
// filling many containers of one picture from the shared pixels and taking them off again, and
// a whole group loaded, shown and freed.

#include "display/Sprite.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/media/LuImage.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

struct Pictures {
    Pictures() { LuImage::reset(); }
    ~Pictures() { LuImage::reset(); }

    void settle() {
        do {
            runtime.releaseAllReads();
            runtime.runPosted();
        } while (!runtime.pendingReads().empty());
    }

    // `count` containers registered for the picture `name` of `group`.
    void places(int count, const std::string& name, const std::string& group) {
        for (int index = 0; index < count; ++index) {
            containers.push_back(std::make_shared<display::Sprite>());
            LuImage::addContain(DynValue(containers.back()), name, group);
        }
    }

    TestRuntime runtime;
    std::vector<std::shared_ptr<display::Sprite>> containers;
};

void BM_FillContainersFromTheSharedPixels(benchmark::State& state) {
    Pictures pictures;
    pictures.runtime.addFile("pic.png", TestGpuDisplay::pictureBytes(64, 64, 0x336699FF));
    LuImage::addGroup("ui", DynValue::bag({{"direct", true}})); // keeps its pixels
    LuImage::add("pic", "ui", "pic.png");
    pictures.settle();
    pictures.places(static_cast<int>(state.range(0)), "pic", "ui");
    for (auto _ : state) {
        LuImage::applyBitmap("pic", "ui");
        for (const auto& container : pictures.containers) {
            LuImage::cleanContain("pic", "ui", container);
        }
    }
    state.counters["containers_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillContainersFromTheSharedPixels)->Arg(1)->Arg(100)->Arg(1000);

void BM_LoadShowAndFreeAGroup(benchmark::State& state) {
    Pictures pictures;
    for (int index = 0; index < state.range(0); ++index) {
        const std::string name = "pic" + std::to_string(index);
        pictures.runtime.addFile(name + ".png", TestGpuDisplay::pictureBytes(64, 64, 0x336699FF));
        LuImage::add(name, "ui", name + ".png");
        pictures.places(1, name, "ui");
    }
    for (auto _ : state) {
        LuImage::applyGroup("ui");
        pictures.settle();
        LuImage::cleanGroup("ui");
    }
    state.counters["pictures_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadShowAndFreeAGroup)->Arg(10)->Arg(100);

} // namespace

BENCHMARK_MAIN();
