/*
 * Builds the GPU display in stages driven by the display engine. define stores its arguments in
 * static fields and hands the engine createRoot as a factory; once the root exists, the
 * ROOT_CREATED event runs onRootCreated, which starts rendering and reports back. defineScreen has
 * to run before define, because it fills the viewport the engine receives.
 */
#include "root/gpu/CoreStr.h"

#include "platform/Runtime.h"
#include "plug/Tes.h"
#include "plug/load/PlaLoadList.h"
#include "root/Def.h"
#include "root/gpu/DefStr.h"
#include "root/object/PlaScreenValue.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/lumo/core/LuFunction.h"
#include "base/object/StaticReset.h"

#include <algorithm>

namespace {
const StaticReset::Registration forgetsTheDisplay(&CoreStr::reset);
} // namespace

void CoreStr::define(const std::shared_ptr<PlaLoadList>& listLoad, const DynValue& callComplete) {
    listLoad_ = listLoad;
    callComplete_ = callComplete;
    // Lost textures are restored unless the manufacturer string contains "iOS".
    restoresLostContext_ =
        platform::runtime().device().manufacturer.find("iOS") == std::string::npos;
    DefStr::GPU_DISPLAY = std::make_shared<display::DisplayEngine>(
        platform::runtime().displayHost(), createRoot, DefStr::VIEWPORT);
}

std::shared_ptr<CoreStr> CoreStr::createRoot() {
    auto root = std::make_shared<CoreStr>();
    DefStr::ASSETS = std::make_shared<display::TextureService>(platform::runtime().displayHost());
    DefStr::ASSETS->setRestoresLostTextures(restoresLostContext_);
    Lu2StrBitmap::setTextureService(DefStr::ASSETS);
    Tes::t("-- Initialisation", NAME);
    DefStr::STAGE_ROOT = root;
    DefStr::STAGE_BACK = std::make_shared<display::Sprite>();
    DefStr::ROOT = std::make_shared<display::Sprite>();
    root->addChild(DefStr::STAGE_BACK);
    root->addChild(DefStr::ROOT);
    const double ratio = Def::SCREEN ? Def::SCREEN->ratio() : 1;
    root->setScaleX(ratio);
    root->setScaleY(ratio);
    // This uses GPU_DISPLAY, so the engine may call createRoot only after define has stored the
    // pointer, not from inside its own constructor.
    rootCreatedListener_ = DefStr::GPU_DISPLAY->addListener(
        display::DisplayEngine::ROOT_CREATED, [](const DynValue&) { onRootCreated(); });
    return root;
}

void CoreStr::onRootCreated() {
    DefStr::GPU_DISPLAY->removeListener(display::DisplayEngine::ROOT_CREATED, rootCreatedListener_);
    DefStr::GPU_DISPLAY->start();
    if (listLoad_) {
        listLoad_->completeLoad("gpu");
    }
    LuFunction::directCall(callComplete_);
}

double CoreStr::defineScreen(double stageWidth, double stageHeight) {
    // The reference taken in the screen's orientation, so that one side fits and the other
    // overflows on portrait screens too.
    const double longSide = std::max(stageWidth, stageHeight);
    const double shortSide = std::min(stageWidth, stageHeight);
    const double referenceLong = std::max(Def::STAGE_WIDTH, Def::STAGE_HEIGTH);
    const double referenceShort = std::min(Def::STAGE_WIDTH, Def::STAGE_HEIGTH);
    // The larger factor wins so that the screen is covered. For 2048x1536, 2048 / 1280 = 1.6 and
    // 1536 / 800 = 1.92 give 1.92: the viewport is 2457.6x1536, overflowing in width, and the
    // returned ratio is 1.92.
    const double factor = std::max(longSide / referenceLong, shortSide / referenceShort);
    DefStr::VIEWPORT = {0, 0, Def::STAGE_WIDTH * factor, Def::STAGE_HEIGTH * factor};
    return DefStr::VIEWPORT.width / Def::STAGE_WIDTH;
}

void CoreStr::reset() {
    if (DefStr::GPU_DISPLAY) {
        // Rendering stops before the roots and the texture service are released.
        DefStr::GPU_DISPLAY->stop();
    }
    DefStr::GPU_DISPLAY.reset();
    DefStr::STAGE_ROOT.reset();
    DefStr::STAGE_BACK.reset();
    DefStr::ROOT.reset();
    DefStr::ASSETS.reset();
    DefStr::VIEWPORT = {};
    listLoad_.reset();
    callComplete_ = DynValue();
    restoresLostContext_ = true;
    rootCreatedListener_ = 0;
}
