// The audio manager's fade handler: one frame with 32 channels fading out (of 32 sounds) and,
// apart, with 32 channels of one sound fading in. Allocations are counted over the frames.

#include "AllocationCount.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/media/LuAudio.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int CHANNELS = 32;
// Long enough that no fade ends while measured.
constexpr double FADE_FRAMES = 1e12;

void measure(benchmark::State& state, TestRuntime& runtime) {
    runtime.audio().setRecording(false);
    LuAudio::advanceFades(); // the walk's room is made once
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        LuAudio::advanceFades();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.counters["fading"] =
        static_cast<double>(LuAudio::numberFadeIn() + LuAudio::numberFadeOut());
    LuAudio::reset();
}

void BM_FadeOutFrame(benchmark::State& state) {
    TestRuntime runtime;
    LuAudio::addGroup("sound", {}, DynValue::bag({{"fadeOut", FADE_FRAMES}}));
    for (int index = 0; index < CHANNELS; ++index) {
        const std::string name = "s" + std::to_string(index);
        LuAudio::add(name, "sound", name + ".mp3");
        runtime.audio().reportLoad(name + ".mp3", 1, 1);
        LuAudio::play(name, "sound");
    }
    LuAudio::stopGroup("sound");
    measure(state, runtime);
}
BENCHMARK(BM_FadeOutFrame);

void BM_FadeInFrame(benchmark::State& state) {
    TestRuntime runtime;
    LuAudio::add("theme", "music", "theme.mp3", {}, DynValue::bag({{"fadeIn", FADE_FRAMES}}));
    runtime.audio().reportLoad("theme.mp3", 1, 1);
    for (int index = 0; index < CHANNELS; ++index) {
        LuAudio::play("theme", "music");
    }
    measure(state, runtime);
}
BENCHMARK(BM_FadeInFrame);

} // namespace

BENCHMARK_MAIN();
