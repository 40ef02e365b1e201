// The frame loop's cost: one frame delivery over many handlers of one group, and one frame of
// running transitions. Allocations are counted over the measured frames.

#include "AllocationCount.h"
#include "display/Sprite.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuElement.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// A hub fed by a fresh test runtime's stage.
struct FrameLoop {
    FrameLoop() {
        LuEvent::reset();
        LuEvent::defineGlobalEventDefault(DynValue(runtime.stage()));
    }
    ~FrameLoop() { LuEvent::reset(); }
    TestRuntime runtime;
};

void reportAllocations(benchmark::State& state, long before, double frames) {
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations.load() - before) / frames;
}

void BM_FrameDeliveryOverHandlers(benchmark::State& state) {
    FrameLoop loop;
    const auto handlers = state.range(0);
    long visits = 0;
    for (long i = 0; i < handlers; ++i) {
        LuEvent::addGlobalEvent(DynValue(makeFunction([&visits]() { ++visits; })), "enterFrame");
    }
    loop.runtime.stepFrame(); // the steady state
    const long before = allocations.load();
    for (auto _ : state) {
        loop.runtime.stepFrame();
    }
    reportAllocations(state, before, static_cast<double>(state.iterations()));
    state.counters["per_handler"] =
        benchmark::Counter(static_cast<double>(state.iterations() * handlers),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(visits);
}
BENCHMARK(BM_FrameDeliveryOverHandlers)->Arg(1000);

// Transitions of x and y of one second at 60 frames per second (longer than any the application
// runs; each frame takes the next value off the front of a list), started again when they end
// (outside the measure).
void BM_FrameOfRunningTransitions(benchmark::State& state) {
    FrameLoop loop;
    constexpr int STEPS = 60;
    const auto count = state.range(0);
    std::vector<std::shared_ptr<display::Sprite>> elements;
    for (long i = 0; i < count; ++i) {
        elements.push_back(std::make_shared<display::Sprite>());
    }
    auto startAll = [&] {
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const double end = elements[i]->x() > 0 ? 0 : 500;
            LuElement::applyTransition("move" + std::to_string(i), DynValue(elements[i]),
                                       DynValue::bag({{"x", end}, {"y", end}}), STEPS,
                                       DynValue::list({-100, 100}));
        }
    };
    startAll();
    long frames = 0;
    long measuredAllocations = 0;
    long steadyFrames = 0;
    long steadyAllocations = 0;
    for (auto _ : state) {
        if (frames % STEPS == 0) {
            state.PauseTiming();
            startAll();
            state.ResumeTiming();
        }
        const long before = allocations.load();
        loop.runtime.stepFrame();
        const long made = allocations.load() - before;
        measuredAllocations += made;
        // Neither the first step of the transitions nor the last, which ends them.
        const long step = frames % STEPS;
        if (step > 0 && step < STEPS - 1) {
            ++steadyFrames;
            steadyAllocations += made;
        }
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(measuredAllocations) / static_cast<double>(frames);
    state.counters["allocations_per_steady_frame"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(std::max(steadyFrames, 1L));
    state.counters["per_transition"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfRunningTransitions)->Arg(100);

} // namespace

BENCHMARK_MAIN();
