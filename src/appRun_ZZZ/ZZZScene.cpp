/*
 * Joins the layer manager to the scene's static state: one wrapper object offers the layer, the
 * identifiers and the lifecycle steps by name and forwards them to static functions. setLayer()
 * has to come before onLoad(), which asks the layer whether this is its first open and only then
 * builds the screen. Several other steps do no more than trace their passing. reset() drops the
 * layer, the data and the elements.
 */
#include "appRun_ZZZ/ZZZScene.h"

#include "appDef_ZZZ/ZZZCore.h"
#include "base/object/FrameworkObject.h"
#include "base/object/StaticReset.h"
#include "display/Sprite.h"
#include "plug/Tes.h"
#include "plug/element/PlaStandardElement.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "vexa/lumo/core/LuEvent.h"

#include <array>

namespace {

const StaticReset::Registration forgetsTheScreen(&ZZZScene::reset);

// The scene class as the layer and the layer manager see it: `layer`, `ID` and `NAME` by name
// and the lifecycle operations.
class ZZZSceneClass : public FrameworkObject {
public:
    std::string_view kindName() const override { return "ZZZScene"; }

    const MemberTable& members() const override {
        using Self = ZZZSceneClass;
        // Built once and shared: the lambdas hold nothing of their own and reach the scene through
        // its statics.
        static const PropertyTable<Self> table =
            PropertyTable<Self>()
                .readOnly("layer",
                          [](const Self&) {
                              return ZZZScene::layer() ? DynValue(ZZZScene::layer())
                                                       : DynValue::null();
                          })
                .readOnly("ID", [](const Self&) { return DynValue(ZZZScene::ID); })
                .readOnly("NAME", [](const Self&) { return DynValue(ZZZScene::NAME); })
                .operation("setLayer",
                           [](Self&, DynValue layer) {
                               // Anything but an object counts as no layer.
                               ZZZScene::setLayer(layer.isObject() ? layer.objectRef() : nullptr);
                           })
                .operation("defineBeforeLoad", [](Self&) { ZZZScene::defineBeforeLoad(); })
                .operation("define", [](Self&) { ZZZScene::define(); })
                .operation("onOpen", [](Self&) { ZZZScene::onOpen(); })
                .operation("onLoad", [](Self&) { ZZZScene::onLoad(); })
                .operation("onDisplay", [](Self&) { ZZZScene::onDisplay(); })
                .operation("onClose", [](Self&) { ZZZScene::onClose(); })
                .operation("onUnload", [](Self&) { ZZZScene::onUnload(); })
                .operation("onPause", [](Self&) { ZZZScene::onPause(); })
                .operation("onResume", [](Self&) { ZZZScene::onResume(); })
                .operation(
                    "onResumeByConnection",
                    [](Self&, DynValue state) { ZZZScene::onResumeByConnection(state.truthy()); })
                .operation("reload", [](Self&) { ZZZScene::reload(); });
        return table;
    }
};

} // namespace

ZZZScene::Elements ZZZScene::elements_;

const dyn::ObjectRef& ZZZScene::classObject() {
    // Made on the first call and kept through reset(), so that references to it held elsewhere
    // stay good.
    static const dyn::ObjectRef sceneClass = std::make_shared<ZZZSceneClass>();
    return sceneClass;
}

void ZZZScene::setLayer(const dyn::ObjectRef& layer) {
    layer_ = layer;
    // Read once, here: a layer whose target changes later has to be set again for target() to
    // follow.
    const DynValue target = layer ? layer->getProperty("target") : DynValue();
    target_ = target.as<display::Sprite>();
}

void ZZZScene::defineBeforeLoad() {
    Tes::t("-- Define Before Load", NAME);
    for (const char* event : {"enterFrame", "mouseDown", "mouseUp", "mouseMove"}) {
        LuEvent::addGlobalEventGroup(ID, event, DynValue::bag({{"active", false}}));
    }
}

void ZZZScene::define() {
    Tes::t("-- Define", NAME);
    defineData();
}

void ZZZScene::onOpen() {
    Tes::t("-- Open", NAME);
}

void ZZZScene::onLoad() {
    Tes::t("-- Load", NAME);
    // Called ahead of the check, so that the loader is switched off even when no screen is built;
    // onUnload() turns it on again.
    PlaStandardElement::showLoader(false);
    // Without the data of a complete load there is nothing to show: the splash stays.
    if (ZZZCore::isLoadComplete() && layer_ && layer_->getProperty("isFirstOpen").truthy()) {
        // A later load of a layer past its first open skips this and keeps the elements already
        // built.
        Tes::t("( First Open )", NAME);
        applyElements();
    }
}

void ZZZScene::onDisplay() {
    Tes::t("-- Display", NAME);
}

void ZZZScene::onClose() {
    Tes::t("-- Close", NAME);
}

void ZZZScene::onPause() {
    Tes::t("-- Pause", NAME);
}

void ZZZScene::onResume() {
    Tes::t("-- Resume", NAME);
}

void ZZZScene::onResumeByConnection(bool state) {
    Tes::t(std::string("-- Resume By Connection : ") + (state ? "true" : "false"), NAME);
}

void ZZZScene::onUnload() {
    Tes::t("-- Unload", NAME);
    PlaStandardElement::showLoader();
}

void ZZZScene::reset() {
    // A button and its skins lead back to each other until it is disposed.
    for (const std::shared_ptr<PlaButtonStr>& button :
         {elements_.buttonRoll, elements_.buttonCard}) {
        // Null when the screen was never built, as in a reset before the first load.
        if (button) {
            button->dispose();
        }
    }
    layer_.reset();
    target_.reset();
    // From here combination() has nothing to refer to until the data is defined again.
    combination_.reset();
    favourites_.reset();
    hasRolled_ = false;
    // Emptied after the loop above, which needs the buttons still held here to dispose of them.
    elements_ = Elements();
}
