/*
 * Defines what stands on screen during and after the load, and the layers the application opens.
 * defineStandard serves two moments: with a tracker it puts up the splash, and ZZZCore calls it
 * without one at the end of the load, once the language is applied, for the loader. defineLayers
 * has to run before initLayer is used, since it creates that layer.
 */
#include "appDef_ZZZ/ZZZView.h"

#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/StaticReset.h"
#include "display/TextField.h"
#include "plug/element/PlaStandardElement.h"
#include "root/Def.h"
#include "root/Too.h"
#include "root/gpu/DefStr.h"
#include "root/object/PlaLayer.h"
#include "root/process/PlaLayerManager.h"
#include "vexa/lumo/core/LuTransitionValue.h"

namespace {

// The layer is held by a static pointer, which would otherwise keep it alive past a reset.
const StaticReset::Registration forgetsTheLayer(&ZZZView::reset);

// The bar's offset from the splash picture.
constexpr double SPLASH_X_SHIFT = 30;
constexpr double SPLASH_Y_SHIFT = 121;

} // namespace

void ZZZView::defineStandard(const std::shared_ptr<PlaLoadList>& listLoad) {
    if (listLoad) {
        PlaStandardElement::applySplash(
            "ZZZSplash", DefStr::STAGE_BACK, listLoad,
            DynValue::bag({{"xShift", SPLASH_X_SHIFT}, {"yShift", SPLASH_Y_SHIFT}}));
        return;
    }
    PlaStandardElement::applyLoader({}, DefStr::STAGE_BACK);
    // The loader may have no text field, in which case the text is left out.
    if (const std::shared_ptr<display::TextField>& loader = PlaStandardElement::loaderStrText()) {
        loader->setText(Too::getText().get("loading").text());
    }
}

void ZZZView::defineLayers() {
    PlaLayerManager::addLayerGroup(Def::LAYER_SCENE, 1, DynValue::bag({{"unity", true}}));
    PlaLayerManager::addLayerGroup(Def::LAYER_INTERFACE, 2);
    PlaLayerManager::addLayerGroup(Def::LAYER_WINDOW, 3, DynValue::bag({{"stacking", false}}));
    // The layer comes after its group, which it names. Its idBitmap "scene" has to match
    // FIRST_LAYER_PICTURES in ZZZCore, which reads that group ahead and checks its pictures before
    // completing "bitmapFirstLayer".
    initLayer_ =
        PlaLayerManager::addLayer("test", Def::LAYER_SCENE,
                                  DynValue::bag({{"classSource", DynValue(ZZZScene::classObject())},
                                                 {"idMusic", "stop"},
                                                 {"idBitmap", "scene"},
                                                 {"idEvent", "scene"}}));
    // ZZZCore opens the layer by the name "open", so the two must agree; y goes from "-screen" to
    // 0.
    initLayer_->addTransition("open", "open",
                              std::make_shared<LuTransitionValue>(DynValue::bag({{"y", "-screen"}}),
                                                                  DynValue::bag({{"y", 0}})));
}
