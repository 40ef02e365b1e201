#include "support/FontDescription.h"
#include "support/TestRuntime.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrText.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int SCENE_PICTURES = 14;

// A group of the combination screen's size, registered under `group` with small pictures.
void registerScene(TestRuntime& runtime, const std::string& group) {
    for (int index = 0; index < SCENE_PICTURES; ++index) {
        const std::string path = "image/" + group + "/" + std::to_string(index) + ".png";
        runtime.addFile(path, TestGpuDisplay::pictureBytes(4, 4, 0xFFFFFFFF));
        Lu2StrBitmap::add("picture" + std::to_string(index), group, path);
    }
}

void settle(TestRuntime& runtime) {
    do {
        runtime.releaseAllReads();
        runtime.runPosted();
    } while (!runtime.pendingReads().empty());
}

} // namespace

// What the screen does for each of its pictures: a lookup by name and group and a new element.
static void BM_GetImage(benchmark::State& state) {
    TestRuntime runtime;
    auto service = std::make_shared<display::TextureService>(runtime.displayHost());
    Lu2StrBitmap::setTextureService(service, true);
    registerScene(runtime, "benchImage");
    Lu2StrBitmap::load("benchImage");
    settle(runtime);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Lu2StrBitmap::getImage("picture7", "benchImage"));
    }
    Lu2StrBitmap::setTextureService(nullptr, true);
}
BENCHMARK(BM_GetImage);

// A layer's group loaded and freed again, as opening and closing a layer does; the reads and
// decodes are the test backend's, so this is the registry's and the service's own cost.
static void BM_LoadAndUnloadGroup(benchmark::State& state) {
    TestRuntime runtime;
    auto service = std::make_shared<display::TextureService>(runtime.displayHost());
    Lu2StrBitmap::setTextureService(service, true);
    registerScene(runtime, "benchLoad");
    int completions = 0;
    const DynValue options =
        DynValue::bag({{"callComplete", DynValue(makeFunction([&] { ++completions; }))}});
    for (auto _ : state) {
        Lu2StrBitmap::load("benchLoad", options);
        settle(runtime);
        Lu2StrBitmap::unload("benchLoad");
    }
    benchmark::DoNotOptimize(completions);
    Lu2StrBitmap::setTextureService(nullptr, true);
}
BENCHMARK(BM_LoadAndUnloadGroup);

// A font description of the application fonts' size (about 160 glyphs) read and registered.
static void BM_AddBitmapFont(benchmark::State& state) {
    TestRuntime runtime;
    std::string chars;
    for (int code = 0x21; code < 0x21 + 160; ++code) {
        chars += "<char id=\"" + std::to_string(code) + "\" x=\"" + std::to_string(code % 50) +
                 "\" y=\"0\" width=\"8\" height=\"10\" xoffset=\"0\" yoffset=\"0\" xadvance=\"9\" "
                 "page=\"0\"/>\n";
    }
    const DynValue description(fontDescription("benchFont", chars));
    auto page = display::Texture::fromSource(
        runtime.gpu().createTexture(display::PixelBuffer(64, 32, 0xFFFFFFFF)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Lu2StrText::addBitmapFont(page, description));
    }
}
BENCHMARK(BM_AddBitmapFont);

BENCHMARK_MAIN();
