// The classic display's splash and loader: ready-made elements held with their parents in two
// PlaChild records, the splash's progress shown as a frame of its progress clip.
#include "display/DisplayObjectContainer.h"
#include "plug/element/PlaStandardElement.h"
#include "root/Def.h"
#include "root/object/PlaChild.h"
#include "root/object/PlaScreenValue.h"
#include "vexa/lumo/core/LuFunction.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view PROGRESS_CLIP = "progress";

// The element `pClass` makes: the result of a call value, or the element itself.
std::shared_ptr<display::DisplayObject> makeElement(const DynValue& pClass) {
    const DynValue made = pClass.isFunction() ? pClass.functionRef()->call({}) : pClass;
    return made.as<display::DisplayObject>();
}

// At the middle of the screen.
void centre(display::DisplayObject& element) {
    if (Def::SCREEN) {
        element.setX(Def::SCREEN->stageWidth() / 2);
        element.setY(Def::SCREEN->stageHeight() / 2);
    }
}

std::shared_ptr<display::DisplayObject> elementOf(const PlaChild& child) {
    return child.target().as<display::DisplayObject>();
}

// The splash's progress clip, when it has one.
dyn::ObjectRef progressClip() {
    const auto splash = elementOf(*PlaStandardElement::splash());
    const auto container = std::dynamic_pointer_cast<display::DisplayObjectContainer>(splash);
    if (!container) {
        return nullptr;
    }
    dyn::ObjectRef clip = container->getChildByName(PROGRESS_CLIP);
    return clip && clip->operation("gotoAndStop") ? clip : nullptr;
}

void showFrame(const dyn::ObjectRef& clip, double frame) {
    LuFunction::directCall(DynValue(clip->operation("gotoAndStop")), {frame});
}

void forget(PlaChild& child) {
    if (const auto element = elementOf(child)) {
        element->removeFromParent();
    }
    child.setTarget({});
    child.setParent({});
}

} // namespace

void PlaStandardElement::applyClassicSplash(const DynValue& pClass, const Container& parent) {
    const auto element = makeElement(pClass);
    if (!element || !parent) {
        return;
    }
    parent->addChild(element);
    centre(*element);
    splash()->setTarget(DynValue(element));
    splash()->setParent(DynValue(parent));
    if (const dyn::ObjectRef clip = progressClip()) {
        showFrame(clip, 1);
    }
}

void PlaStandardElement::displayClassicProgress(double value) {
    const dyn::ObjectRef clip = progressClip();
    if (!clip) {
        return;
    }
    const double frames = clip->getProperty("totalFrames").toNumber();
    if (!(frames >= 1)) {
        return;
    }
    // From the first frame at 0 % to the last at 100 %, which the rule passes by one.
    const double frame = std::round((frames + 1) * value / 100 + 1);
    showFrame(clip, std::clamp(frame, 1.0, frames));
}

void PlaStandardElement::removeClassicSplash() {
    forget(*splash());
}

void PlaStandardElement::applyClassicLoader(const DynValue& pClass, const Container& parent) {
    const auto element = makeElement(pClass);
    if (!element) {
        return;
    }
    forget(*loader());
    centre(*element);
    loader()->setTarget(DynValue(element));
    loader()->setParent(parent ? DynValue(parent) : DynValue());
}

void PlaStandardElement::showClassicLoader(bool state) {
    const auto element = elementOf(*loader());
    const auto parent = loader()->parent().as<display::DisplayObjectContainer>();
    if (!element || !parent) {
        return;
    }
    const bool shown = element->parent() == parent.get();
    if (state && !shown) {
        parent->addChild(element);
    } else if (!state && shown) {
        element->removeFromParent();
    }
}

void PlaStandardElement::removeClassicLoader() {
    forget(*loader());
}
