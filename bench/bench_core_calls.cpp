#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuObject.h"

#include <benchmark/benchmark.h>

// directCall sits on every callback path (frame-timed calls, transitions, loaders): the cost of
// one call of a plain function and of a reference with bound arguments.
static void BM_DirectCallPlainFunction(benchmark::State& state) {
    TestRuntime runtime;
    double sum = 0;
    const DynValue function =
        makeFunction([&sum](DynValue a, DynValue b) { sum += a.number() + b.number(); });
    const dyn::List begin{1};
    const dyn::List end{2};
    for (auto _ : state) {
        LuFunction::directCall(function, begin, end);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_DirectCallPlainFunction);

static void BM_DirectCallBoundReference(benchmark::State& state) {
    TestRuntime runtime;
    double sum = 0;
    const DynValue function = makeFunction([&sum](DynValue a, DynValue b, DynValue c) {
        sum += a.number() + b.number() + c.number();
    });
    const DynValue reference = LuFunction::create(function, DynValue::list({10, 20}));
    const dyn::List begin{1};
    for (auto _ : state) {
        LuFunction::directCall(reference, begin);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_DirectCallBoundReference);

// An option bag of the layer manager's size, cloned and filled with defaults as each layer
// opening does.
static DynValue optionBag() {
    return DynValue::bag({{"x", 0},
                          {"y", 0},
                          {"alpha", 1},
                          {"call", DynValue::null()},
                          {"transition", DynValue::bag({{"type", "alpha"}, {"step", 10}})},
                          {"list", DynValue::list({1, 2, 3})}});
}

static void BM_CloneAndDefineOptions(benchmark::State& state) {
    TestRuntime runtime;
    const DynValue defaults = optionBag();
    for (auto _ : state) {
        DynValue options = LuObject::getClone(defaults);
        benchmark::DoNotOptimize(LuObject::defineByDefault(DynValue::bag({{"x", 5}}), options));
    }
}
BENCHMARK(BM_CloneAndDefineOptions);

static void BM_ChangeToJSON(benchmark::State& state) {
    TestRuntime runtime;
    const DynValue value = optionBag();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LuObject::changeToJSON(value));
    }
}
BENCHMARK(BM_ChangeToJSON);

BENCHMARK_MAIN();
