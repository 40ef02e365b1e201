/*
 * Holds what one layer of the application is made of: its root container, its life-cycle
 * callbacks, its named transitions, the pictures it needs and its ids. create builds the object
 * and then offers it to the scene class, which can supply the callbacks that the options leave
 * out. Transitions are registered under an id together with a reverse id, and their screen words
 * become numbers at that point. The zooms act on the root container. release ends the layer's use
 * by emptying the root and dropping references it holds.
 */
#include "root/object/PlaLayer.h"

#include "display/DisplayObjectContainer.h"
#include "plug/Tes.h"
#include "root/Def.h"
#include "root/gpu/PlaSceneRootStr.h"
#include "root/object/PlaLayerGroup.h"
#include "root/object/PlaSceneRoot.h"
#include "root/object/PlaScreenValue.h"
#include "vexa/lumo/core/LuElement.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuTransitionValue.h"
#include "vexa/lumo/media/LuImage.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view CLASS_NAME = "PlaLayer";
constexpr std::string_view ZOOM_TRANSITION = "zoomIn";

struct CallbackNames {
    std::string_view accessor;
    std::string_view operation;
};
// Indexed by the numeric value of PlaLayer::Callback, so the rows must stay in the enum's order.
// The first name is the option key, the second the scene class's operation.
constexpr std::array<CallbackNames, PlaLayer::CALLBACK_COUNT> CALLBACKS{{
    {"callOpen", "onOpen"},
    {"callLoad", "onLoad"},
    {"callDisplay", "onDisplay"},
    {"callClose", "onClose"},
    {"callUnload", "onUnload"},
    {"callPause", "onPause"},
    {"callResume", "onResume"},
    {"callResumeByConnection", "onResumeByConnection"},
}};

// Takes out the first entry of `list` that `matches`.
template <class Matches> void removeFirst(const DynValue& list, Matches matches) {
    dyn::List& entries = list.asList();
    // One entry goes per call, so a picture added twice has to be removed twice.
    const auto found = std::find_if(entries.begin(), entries.end(), matches);
    if (found != entries.end()) {
        entries.erase(found);
    }
}

bool samePicture(const DynValue& entry, std::string_view name, std::string_view group) {
    return entry.get("name").text() == name && entry.get("group").text() == group;
}

// "screen" is the screen's width for x and its height for any other key; "-screen" the
// negative of the same.
void resolveScreenWords(const DynValue& values) {
    if (!values.isBag() || !Def::SCREEN) {
        return;
    }
    // Values are rewritten in the transition's own bag, so they keep the size measured at that
    // time. On a 1280x720 logical screen, x "screen" becomes 1280 and y "-screen" becomes -720;
    // other texts stay as they are.
    for (auto& [key, value] : values.asBag()) {
        if (!value.isText()) {
            continue;
        }
        const double size = key == "x" ? Def::SCREEN->stageWidth() : Def::SCREEN->stageHeight();
        if (value.textValue() == "screen") {
            value = size;
        } else if (value.textValue() == "-screen") {
            value = -size;
        }
    }
}

// The ease-in-ease-out of the zooms, unless a speed is given.
DynValue speedOrDefault(const DynValue& speed) {
    return speed.truthy() ? speed : DynValue::list({-100, 100});
}

std::string optionText(const DynValue& param, std::string_view key) {
    const DynValue value = param.get(key);
    return value.truthy() ? value.text() : std::string();
}

} // namespace

std::string_view PlaLayer::callbackName(Callback callback) {
    return CALLBACKS[static_cast<std::size_t>(callback)].accessor;
}

std::string_view PlaLayer::callbackOperation(Callback callback) {
    return CALLBACKS[static_cast<std::size_t>(callback)].operation;
}

PlaLayer::PlaLayer(std::string name, const std::shared_ptr<PlaLayerGroup>& group,
                   const DynValue& param)
    : name_(std::move(name)), group_(group) {
    enableParam();
    const double depth = param.get("depth").toNumber();
    // -1 stands for "use the group's depth". NaN, the one value unequal to itself, and 0 both lead
    // there, while 2.7 is cut to 2.
    depth_ = depth == depth && depth != 0 ? static_cast<int>(depth) : -1;
    idBitmap_ = optionText(param, "idBitmap");
    classSource_ =
        param.get("classSource").isObject() ? param.get("classSource").objectRef() : nullptr;
    const std::string sceneId = classSource_ && classSource_->getProperty("ID").truthy()
                                    ? classSource_->getProperty("ID").text()
                                    : std::string();
    idEvent_ = param.get("idEvent").truthy() ? optionText(param, "idEvent") : sceneId;
    idMusic_ = param.get("idMusic").truthy() ? optionText(param, "idMusic") : sceneId;
    if (param.get("target").truthy()) {
        target_ = param.get("target");
    } else if (Def::IS_GPU) {
        target_ = DynValue(std::make_shared<PlaSceneRootStr>());
    } else {
        target_ = DynValue(std::make_shared<PlaSceneRoot>());
    }
    // Kept here are the callbacks given as options; those of the scene class are looked up in
    // call() when needed.
    for (std::size_t index = 0; index < CALLBACK_COUNT; ++index) {
        calls_[index] = param.get(CALLBACKS[index].accessor);
    }
    const DynValue jingle = param.get("audioJingle");
    // ["win", "fx"] sets sound and group, ["win"] leaves the group empty, and an empty list or a
    // falsy first entry sets no jingle.
    if (jingle.isList() && !jingle.asList().empty() && jingle.asList()[0].truthy()) {
        const dyn::List& pair = jingle.asList();
        setAudioJingle(pair[0].text(), pair.size() > 1 ? pair[1].text() : "");
    }
}

std::shared_ptr<PlaLayer> PlaLayer::create(std::string name,
                                           const std::shared_ptr<PlaLayerGroup>& group,
                                           const DynValue& param) {
    // Binding waits until the shared_ptr owns the layer: shared_from_this in bindSceneClass throws
    // std::bad_weak_ptr before that, so the binding cannot move into the constructor.
    std::shared_ptr<PlaLayer> layer(new PlaLayer(std::move(name), group, param));
    layer->bindSceneClass();
    return layer;
}

// A scene class serves one layer: the first to receive it keeps it.
void PlaLayer::bindSceneClass() {
    if (!classSource_) {
        return;
    }
    // Both refusals below report an error and leave the layer in place with its classSource_, so
    // call() still finds the scene's operations.
    const dyn::FunctionRef setLayer = classSource_->operation("setLayer");
    if (!setLayer) {
        Tes::tError("addlayer",
                    DynValue::list({"Un script a été donné en classSource, cependant, ce dernier "
                                    "n'est pas calibré correctement.",
                                    "Un script de classSource de PlaLayer doit avoir les élément "
                                    "suivant au minimum :",
                                    "- Une fonction setLayer( arg:PlaLayer )"}),
                    "PlaLayerManager");
        return;
    }
    if (classSource_->hasProperty("layer") && classSource_->getProperty("layer").truthy()) {
        Tes::tError("addlayer",
                    DynValue::list({"Le script a été donné à plusieurs calques simultanément. "
                                    "Cela est déconseillé.",
                                    "Dans le cas où il vous serait nécessaire de donner le script "
                                    "en question à plusieurs calques",
                                    "vous devez lui retirer son paramètre « layer »."}),
                    "PlaLayerManager");
        return;
    }
    LuFunction::directCall(DynValue(setLayer), {DynValue(shared_from_this())});
}

int PlaLayer::depth() const {
    if (depth_ != -1) {
        return depth_;
    }
    // Resolved at each call, so a change of the group's depth shows at once; without a group the
    // result is -1.
    const std::shared_ptr<PlaLayerGroup> owner = group();
    return owner ? owner->depth() : depth_;
}

DynValue PlaLayer::call(Callback callback) const {
    const DynValue& given = calls_[static_cast<std::size_t>(callback)];
    // An explicit option wins over the scene class: with callPause given, the scene's onPause is
    // not used. With neither, the empty value tells the caller there is nothing to call.
    if (given.truthy()) {
        return given;
    }
    if (classSource_) {
        if (dyn::FunctionRef operation = classSource_->operation(callbackOperation(callback))) {
            return DynValue(operation);
        }
    }
    return {};
}

std::shared_ptr<LuTransitionValue> PlaLayer::getTransition(std::string_view id) const {
    if (auto transition = transitions_.get(id).as<LuTransitionValue>()) {
        return transition;
    }
    // An unknown id is reported but does not yield null: the caller gets a transition that starts
    // and ends at 0,0.
    LuMisc::tError(CLASS_NAME, "getTransition",
                   "La transition «" + std::string(id) + "» est introuvable.");
    return std::make_shared<LuTransitionValue>(DynValue::bag({{"x", 0}, {"y", 0}}),
                                               DynValue::bag({{"x", 0}, {"y", 0}}));
}

std::string PlaLayer::getTransitionReverse(std::string_view id) const {
    // The lookup goes from reverse id to id: after addTransition("open", "close", t) alone, asking
    // for "close" gives "open" and asking for "open" gives an empty string.
    const DynValue& found = reverseIds_.get(id);
    return found.isText() ? found.textValue() : std::string();
}

void PlaLayer::addTransition(std::string_view id, std::string_view idReverse,
                             const std::shared_ptr<LuTransitionValue>& transition) {
    if (!transition) {
        return;
    }
    resolveScreenWords(transition->end());
    resolveScreenWords(transition->start());
    transitions_.set(id, DynValue(transition));
    reverseIds_.set(idReverse, DynValue(id));
}

void PlaLayer::addBitmapContain(const DynValue& contain, std::string_view name,
                                std::string_view group) {
    LuImage::addContain(contain, name, group);
    // Kept even when the manager refused it: the picture may be registered before the
    // opening, and a request without one counts as in at once.
    listBitmapContain_.asList().push_back(
        DynValue::bag({{"contain", contain}, {"name", name}, {"group", group}}));
}

void PlaLayer::removeBitmapContain(const DynValue& contain, std::string_view name,
                                   std::string_view group) {
    LuImage::removeContain(name, group, contain.as<display::DisplayObjectContainer>());
    // Container, name and group must all match, so the same picture in another container stays
    // listed.
    removeFirst(listBitmapContain_, [&](const DynValue& entry) {
        return entry.get("contain").identical(contain) && samePicture(entry, name, group);
    });
}

void PlaLayer::addBitmap(std::string_view name, std::string_view group) {
    listBitmap_.asList().push_back(DynValue::bag({{"name", name}, {"group", group}}));
}

void PlaLayer::removeBitmap(std::string_view name, std::string_view group) {
    removeFirst(listBitmap_,
                [&](const DynValue& entry) { return samePicture(entry, name, group); });
}

void PlaLayer::setAudioJingle(std::string_view sound, std::string_view group) {
    if (sound.empty()) {
        audioJingle_.reset();
    } else {
        audioJingle_ = Jingle{std::string(sound), std::string(group)};
    }
}

void PlaLayer::zoomIn(double scale, double x, double y, double steps, const DynValue& speed,
                      const DynValue& call) {
    // -1 selects the middle of the reference size, so it cannot be used as a real coordinate.
    const double pointX = x == -1 ? Def::STAGE_WIDTH / 2.0 : x;
    const double pointY = y == -1 ? Def::STAGE_HEIGTH / 2.0 : y;
    // The root is moved so that the chosen point lands in the middle. For scale 2 and the point
    // 320,200 on 1280x800, x = -640 + 640 = 0 and y = -400 + 400 = 0, and the point then shows at
    // 640,400.
    LuElement::applyTransition(ZOOM_TRANSITION, target_,
                               DynValue::bag({{"scaleX", scale},
                                              {"scaleY", scale},
                                              {"x", -pointX * scale + Def::STAGE_WIDTH / 2.0},
                                              {"y", -pointY * scale + Def::STAGE_HEIGTH / 2.0}}),
                               steps, speedOrDefault(speed), call);
}

void PlaLayer::zoomOut(double steps, const DynValue& speed, const DynValue& call) {
    // Uses zoomIn's transition name on the same target and returns to scale 1 at 0,0, whatever
    // position the root had before zooming.
    LuElement::applyTransition(ZOOM_TRANSITION, target_,
                               DynValue::bag({{"scaleX", 1}, {"scaleY", 1}, {"x", 0}, {"y", 0}}),
                               steps, speedOrDefault(speed), call);
}

void PlaLayer::setIds(std::string_view idMusic, std::string_view idBitmap,
                      std::string_view idEvent) {
    // "none" leaves an id unchanged, whereas an empty string replaces it and so clears it.
    if (idMusic != "none") {
        idMusic_ = idMusic;
    }
    if (idBitmap != "none") {
        idBitmap_ = idBitmap;
    }
    if (idEvent != "none") {
        idEvent_ = idEvent;
    }
}

void PlaLayer::release() {
    // Elements often lead back to the root that holds them (a button keeps its layer's root):
    // emptied, the root frees them.
    if (const auto root = target_.as<display::DisplayObjectContainer>()) {
        root->removeChildren();
    }
    // The scene was offered a shared pointer to this layer through setLayer, so dropping the scene
    // breaks a possible ownership cycle. Once calls_ is emptied too, call() gives the empty value
    // for each callback.
    classSource_.reset();
    target_ = DynValue();
    calls_ = {};
    listBitmapContain_.asList().clear();
    listBitmap_.asList().clear();
    transitions_.clear();
    listBitmapContain_.asList().clear();
    listBitmap_.asList().clear();
    callCompleteThisTime_ = DynValue();
    callDisplayThisTime_ = DynValue();
}
