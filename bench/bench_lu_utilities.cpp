#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuArray.h"
#include "vexa/lumo/core/LuNumber.h"
#include "vexa/lumo/core/LuString.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A word list of the size the combination screen draws from.
DynValue wordList(int count) {
    dyn::List words;
    for (int i = 0; i < count; ++i) {
        words.emplace_back(LuString::getRandomWord(3 + i % 8));
    }
    return DynValue::list(std::move(words));
}

} // namespace

// One draw of a word: the option bag filled with its defaults, then one random index.
static void BM_RandomPickFromWordList(benchmark::State& state) {
    TestRuntime runtime;
    const DynValue words = wordList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LuArray::getRandom(words));
    }
}
BENCHMARK(BM_RandomPickFromWordList)->Arg(100)->Arg(1000);

// Every handler id and frame-timed call id is made of one.
static void BM_RandomKey(benchmark::State& state) {
    TestRuntime runtime;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LuString::getRandomKey());
    }
}
BENCHMARK(BM_RandomKey);

static void BM_RoundedRandom(benchmark::State& state) {
    TestRuntime runtime;
    const DynValue param = DynValue::bag({{"round", true}});
    for (auto _ : state) {
        benchmark::DoNotOptimize(LuNumber::getRandom(0, 99, param));
    }
}
BENCHMARK(BM_RoundedRandom);

// The escape of a French sentence into a key and back: 55 table pairs each way.
static void BM_NameRoundTrip(benchmark::State& state) {
    const std::string sentence = "L'été, à l'école : « un jeu vidéo » (très drôle) !";
    for (auto _ : state) {
        benchmark::DoNotOptimize(LuString::changeFromName(LuString::changeToName(sentence)));
    }
}
BENCHMARK(BM_NameRoundTrip);

// The alphabetical ordering repeats passes over the list: quadratic in its length.
static void BM_OrderByAlphabet(benchmark::State& state) {
    TestRuntime runtime;
    const DynValue words = wordList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LuArray::getOrderByAlphabet(words));
    }
}
BENCHMARK(BM_OrderByAlphabet)->Arg(50)->Arg(500);

static void BM_JsonToValue(benchmark::State& state) {
    std::string json = "[";
    for (int i = 0; i < 200; ++i) {
        json += (i ? "," : "") + std::string(R"({"word": "élan", "n": )") + std::to_string(i) +
                R"(, "tags": ["a", "b", true, null]})";
    }
    json += "]";
    for (auto _ : state) {
        benchmark::DoNotOptimize(LuString::changeJSONToValue(json));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_JsonToValue);

BENCHMARK_MAIN();
