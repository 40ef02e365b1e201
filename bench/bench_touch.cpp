// The cost of one tap as the combination screen sees it: press and release on a touch area of
// a tree shaped like the screen (hit test, reports bubbling to the layer, the touch dispatch
// calling its end handler), and the same on the two-skin button, which swaps its skins.

#include "display/TouchProcessor.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "support/PixelTextureSource.h"
#include "support/TestRuntime.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrEvent.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"

#include <benchmark/benchmark.h>

namespace {

// A layer of 1280 x 800 holding a word panel with its two touch areas, a media panel with its
// area, a share bar and a bottom bar with the roll button, on a mobile device.
struct Screen {
    Screen() {
        LuEvent::reset();
        LuEvent::defineGlobalEventDefault(DynValue(runtime.stage()));
        Lu2StrEvent::define(true);
        for (const char* skin : {"roll_up", "roll_down"}) {
            Lu2StrBitmap::add(skin, "benchTouch", skin)
                ->setTexture(
                    display::Texture::fromSource(PixelTextureSource::filled(120, 60, 0xFFFFFFFF)));
        }
        auto words = std::make_shared<PlaSpriteStr>();
        words->setY(200);
        word1 = std::make_shared<PlaQuadStr>(800, 150, 0xFF0000);
        auto word2 = std::make_shared<PlaQuadStr>(800, 150, 0x00FF00);
        word2->setY(150);
        for (const auto& area : {word1, word2}) {
            area->setAlpha(0);
            area->setX(240);
            words->addChild(area);
        }
        auto media = std::make_shared<PlaSpriteStr>();
        media->setY(520);
        media->addChild(std::make_shared<PlaQuadStr>(800, 100, 0x0000FF));
        auto bottom = std::make_shared<PlaSpriteStr>();
        bottom->setY(800);
        layer->setProperty("target", DynValue(target));
        button = PlaButtonStr::create(layer, "roll", "benchTouch", "scene");
        button->setX(1140);
        button->setY(-80);
        bottom->addChild(button);
        for (const auto& part : {words, media, bottom}) {
            target->addChild(part);
        }
        touches.listenTo(runtime.displayHost());
        const DynValue onEnd = DynValue::bag(
            {{"end", DynValue(makeFunction([this](DynValue, DynValue) { ++ends; }))}});
        Lu2StrEvent::addTouchEvents(word1, onEnd);
        Lu2StrEvent::addTouchEvents(button, onEnd);
    }
    ~Screen() {
        button->dispose();
        LuEvent::reset();
        LuFunction::resetTimedCalls();
        Lu2StrEvent::define(false);
    }

    TestRuntime runtime;
    std::shared_ptr<PlainObject> layer = std::make_shared<PlainObject>("PlaLayer");
    std::shared_ptr<PlaSpriteStr> target = std::make_shared<PlaSpriteStr>();
    std::shared_ptr<PlaQuadStr> word1;
    std::shared_ptr<PlaButtonStr> button;
    display::TouchProcessor touches{target};
    long ends = 0;
};

void tapAt(benchmark::State& state, double x, double y) {
    Screen screen;
    for (auto _ : state) {
        screen.runtime.press(x, y);
        screen.runtime.release(x, y);
    }
    if (screen.ends != state.iterations()) {
        state.SkipWithError("a tap was not answered by its end handler");
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TapOnTouchArea(benchmark::State& state) {
    tapAt(state, 600, 260);
}
BENCHMARK(BM_TapOnTouchArea);

void BM_TapOnTwoSkinButton(benchmark::State& state) {
    tapAt(state, 1180, 750);
}
BENCHMARK(BM_TapOnTwoSkinButton);

} // namespace

BENCHMARK_MAIN();
