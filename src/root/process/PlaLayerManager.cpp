/*
 * Opens and closes layers as chains of steps: open call, image loading, load call, optional
 * jingle, insertion into the display, transition, arrival. Closing plays a transition towards its
 * start values, then unloads and lets the group's waiting layer open. Steps that finish later are
 * wrapped with the chain number they belong to, so starting a new chain on the layer cancels them.
 * Two kinds of open list exist: a group lists a layer from the start of its opening to the start
 * of its closing, while the manager's own list holds it from showing until it is gone, sorted by
 * depth.
 */
#include "root/process/PlaLayerManager.h"

#include "display/DisplayObject.h"
#include "plug/Tes.h"
#include "root/Def.h"
#include "root/Too.h"
#include "root/gpu/DefStr.h"
#include "root/object/PlaLayer.h"
#include "root/object/PlaLayerGroup.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/lumo/core/LuElement.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuTransitionValue.h"
#include "base/object/StaticReset.h"
#include "vexa/lumo/media/LuAudio.h"

#include <algorithm>
#include <functional>

namespace {

// A namespace-scope object, so reset is handed over when it is constructed and no other code here
// has to call it.
const StaticReset::Registration clearsTheLayers(&PlaLayerManager::reset);

constexpr std::string_view DEFAULT_GROUP = "scene";
// The global events that a layer's event group is switched on and off for; see switchEvents.
constexpr std::string_view LAYER_EVENTS[] = {"enterFrame", "mouseDown", "mouseUp", "mouseMove"};

// The display root's container of the open layers, the GPU display's or the classic one's.
std::shared_ptr<display::DisplayObjectContainer> layersContainer() {
    // Either root may be null, so callers test the result before they use it.
    if (Def::IS_GPU) {
        return DefStr::ROOT;
    }
    return Def::ROOT;
}

std::string_view groupOrDefault(std::string_view layers) {
    return layers.empty() ? DEFAULT_GROUP : layers;
}

// A step of a layer's chain as a call value. It holds the layer weakly (the call may sit in
// the layer's own root container) and runs at most once, only while its chain is the layer's
// latest.
DynValue chainStep(const PlaLayerManager::LayerRef& layer, std::uint64_t chain,
                   std::function<void(const PlaLayerManager::LayerRef&)> step) {
    // The flag is shared, so copies of the call value count as one. This lets the same step be
    // given as both the end call and the stop call of a sound.
    auto done = std::make_shared<bool>(false);
    return DynValue(makeVariadicFunction([weak = std::weak_ptr<PlaLayer>(layer), chain, done,
                                          step = std::move(step)](const dyn::List&) {
        const PlaLayerManager::LayerRef held = weak.lock();
        // Three cases end here without effect: the layer has been destroyed, the step has already
        // run, or a later opening or closing has taken over.
        if (!held || *done || !held->isChain(chain)) {
            return DynValue();
        }
        *done = true;
        // The flag is already set at this point, so a step that sets off its own call again does
        // not run twice.
        step(held);
        return DynValue();
    }));
}

// The transition runs under one name per transition, layer and group, for the opening and
// the closing alike: a close during the opening replaces it.
std::string composedName(const std::string& transition, const PlaLayer& layer) {
    // Transition "fade" of layer "home" in group "scene" gives "fadehomescene". The group is part
    // of the name because layer names are unique only within a group.
    const auto group = layer.group();
    return transition + layer.name() + (group ? group->name() : std::string());
}

// The element the transition moves: its own target, else the layer's root.
DynValue movedElement(const LuTransitionValue& transition, const PlaLayer& layer) {
    return transition.target().truthy() ? transition.target() : layer.target();
}

// Runs the call given for this opening, then the layer's standing callback, and empties the
// one-shot last. The clearing also removes a one-shot stored during these calls.
void callThenClear(const PlaLayerManager::LayerRef& layer, const DynValue& oneShot,
                   PlaLayer::Callback callback, void (PlaLayer::*clear)(DynValue)) {
    // The parameter refers to the layer's own field, which the call may overwrite while it runs;
    // the copy keeps the value alive.
    const DynValue once = oneShot;
    LuFunction::directCall(once);
    LuFunction::directCall(layer->call(callback));
    (layer.get()->*clear)(DynValue());
}

} // namespace

PlaLayerManager::GroupRef PlaLayerManager::addLayerGroup(std::string_view name, int depth,
                                                         const DynValue& param) {
    // The first creation wins: for a known name, the depth and the options passed now are ignored.
    if (GroupRef existing = getLayerGroup(name)) {
        return existing;
    }
    // Stacking is on unless it is given as a falsy value, while unity is off unless it is given as
    // a truthy one.
    const DynValue stacking = param.get("stacking");
    auto group =
        std::make_shared<PlaLayerGroup>(std::string(name), depth, param.get("unity").truthy(),
                                        stacking.isNullish() || stacking.truthy());
    groups_.emplace(std::string(name), group);
    return group;
}

PlaLayerManager::LayerRef PlaLayerManager::addLayer(std::string_view name, std::string_view group,
                                                    const DynValue& param) {
    // Creates the group when it is missing, with the default depth and options. A group that needs
    // others must be added before its first layer.
    const GroupRef owner = addLayerGroup(group);
    // As with groups, an existing layer is returned unchanged and param is not applied to it.
    if (LayerRef existing = owner->getLayer(name)) {
        return existing;
    }
    LayerRef layer = PlaLayer::create(std::string(name), owner, param);
    owner->addLayer(layer, name);
    return layer;
}

PlaLayerManager::GroupRef PlaLayerManager::getLayerGroup(std::string_view name) {
    const auto found = groups_.find(name);
    return found == groups_.end() ? nullptr : found->second;
}

// The reporting counterpart of getLayerGroup, for callers to whom a missing group is an error; the
// result is still null.
PlaLayerManager::GroupRef PlaLayerManager::findGroupOrReport(std::string_view function,
                                                             std::string_view group) {
    GroupRef found = getLayerGroup(group);
    if (!found) {
        Tes::tError(function, "Le groupe «" + std::string(group) + "» n'existe pas.", LABEL);
    }
    return found;
}

PlaLayerManager::LayerRef PlaLayerManager::findLayerOrReport(std::string_view function,
                                                             std::string_view name,
                                                             std::string_view group) {
    // A missing group is reported there, so this method adds no second message about the layer.
    const GroupRef owner = findGroupOrReport(function, group);
    if (!owner) {
        return nullptr;
    }
    LayerRef layer = owner->getLayer(name);
    if (!layer) {
        Tes::tError(function,
                    "Le calque «" + std::string(name) + "» n'existe pas dans le groupe «" +
                        std::string(group) + "».",
                    LABEL);
    }
    return layer;
}

// Reports a missing group but not a missing layer, so it can be used to test whether a layer
// exists.
PlaLayerManager::LayerRef PlaLayerManager::getLayer(std::string_view name, std::string_view group) {
    const GroupRef owner = findGroupOrReport("getLayer", group);
    return owner ? owner->getLayer(name) : nullptr;
}

void PlaLayerManager::openLayer(std::string_view name, std::string_view group,
                                std::string_view transition, const DynValue& callComplete,
                                const DynValue& callDisplay) {
    if (LayerRef layer = findLayerOrReport("openLayer", name, group)) {
        openLayerDirect(layer, transition, callComplete, callDisplay);
    }
}

void PlaLayerManager::openLayerDirect(const LayerRef& layer, std::string_view transition,
                                      const DynValue& callComplete, const DynValue& callDisplay) {
    const GroupRef group = layer ? layer->group() : nullptr;
    // A refused opening changes nothing, not even the one-shot calls. It is refused when the layer
    // is already open or when a group without stacking has any open layer, whatever its unity.
    if (!group || layer->isOpen() || (group->numberOpenLayer() > 0 && !group->stacking())) {
        return;
    }
    // Only a given call replaces the stored one. When gone opens a waiting layer it passes none,
    // and the calls stored at the original request are still there.
    if (callComplete.truthy()) {
        layer->setCallCompleteThisTime(callComplete);
    }
    if (callDisplay.truthy()) {
        layer->setCallDisplayThisTime(callDisplay);
    }
    // With unity on and layer A open, opening B with "fade" makes B wait and closes A with the
    // reverse of "fade"; gone then opens B. Without unity, B opens at once beside A.
    if (group->numberOpenLayer() == 0 || !group->unity()) {
        startOpening(layer, std::string(transition));
        return;
    }
    // One layer at a time: this one waits for the open one to have gone.
    group->setNextLayer(layer, std::string(transition));
    // Not null, because the group has at least one open layer on this path.
    const LayerRef open = group->getOpenLayer();
    startClosing(open, open->getTransitionReverse(transition));
}

void PlaLayerManager::startOpening(const LayerRef& layer, const std::string& transition) {
    // The new number comes first: a closing still in its transition loses its final step, so it
    // cannot unload the layer that is opening again.
    const std::uint64_t chain = layer->startChain();
    layer->setIsOpen(true);
    layer->group()->addOpenLayer(layer);
    // Set back before the open call, so images counted during that call are kept.
    layer->setNumberBitmap(0);
    // The layer is already marked and listed as open here, so onOpen may close it through the
    // usual methods.
    LuFunction::directCall(layer->call(PlaLayer::Callback::Open));
    if (!layer->isChain(chain)) {
        return; // onOpen closed it
    }
    if (!Def::IS_GPU) {
        loadClassicImages(layer, transition, chain);
        return;
    }
    // With no texture group there is nothing to wait for.
    if (layer->idBitmap().empty()) {
        ready(layer, transition, chain);
        return;
    }
    const DynValue readyStep = chainStep(layer, chain, [transition, chain](const LayerRef& held) {
        ready(held, transition, chain);
    });
    // A group already loaded (shared with another layer) makes no completion call: go on now.
    const auto textures = Lu2StrBitmap::getGroup(layer->idBitmap());
    // Read before load is called, so that it tells whether the group was loaded beforehand and not
    // the outcome of this request.
    const bool loaded = textures && textures->isLoad();
    Lu2StrBitmap::load(layer->idBitmap(), DynValue::bag({{"callComplete", readyStep}}));
    // An unknown texture group also goes on, or the opening would stay stuck before its load call.
    // If load makes the completion call as well, the step still runs once.
    if (loaded || !textures) {
        LuFunction::directCall(readyStep);
    }
}

void PlaLayerManager::ready(const LayerRef& layer, const std::string& transition,
                            std::uint64_t chain) {
    // While images are still counted as loading this returns without effect, and the opening goes
    // on only when ready is called again with the count at 0.
    if (!layer->isChain(chain) || layer->hasBitmapToLoad()) {
        return;
    }
    callThenClear(layer, layer->callCompleteThisTime(), PlaLayer::Callback::Load,
                  &PlaLayer::setCallCompleteThisTime);
    if (!layer->isChain(chain)) {
        return; // closed by one of the calls
    }
    // Being a chain step, it does nothing if the layer is closed while the jingle plays.
    const DynValue showStep = chainStep(
        layer, chain, [transition, chain](const LayerRef& held) { show(held, transition, chain); });
    // Taken as a copy, because the layer's jingle is cleared before the sound is started. It
    // therefore plays for one opening only.
    if (const auto jingle = layer->audioJingle()) {
        // The audio manager makes the end call when the sound ends, the stop call when it is
        // stopped; either goes on to show, once.
        layer->setAudioJingle();
        LuAudio::play(jingle->sound, jingle->group, {},
                      DynValue::bag({{"callEnd", showStep}, {"callStop", showStep}}));
    } else {
        LuFunction::directCall(showStep);
    }
}

void PlaLayerManager::show(const LayerRef& layer, const std::string& transition,
                           std::uint64_t chain) {
    Tes::t("-- Open : " + layer->name(), LABEL);
    // The root enters the display before the start values are set and the transition begins.
    insertShown(layer);
    // Input is switched on only now, so the layer's event group stays off during loading and the
    // jingle.
    switchEvents(*layer, true);
    Too::playMusic(layer->idMusic());
    const std::shared_ptr<LuTransitionValue> values = layer->getTransition(transition);
    const DynValue element = movedElement(*values, *layer);
    // Puts the element at the start of its path first. With start x 640 and end x 0, x is set to
    // 640 here and the transition then moves it to 0; a later closing moves it back to 640.
    if (values->start().isBag() && element.isObject()) {
        for (const auto& [property, value] : values->start().asBag()) {
            element.objectRef()->setProperty(property, value);
        }
    }
    LuElement::applyTransition(composedName(transition, *layer), element, values->end(),
                               values->step(), values->speed(), chainStep(layer, chain, arrived));
}

// Reached only through a chain step, so a layer closed during its opening transition makes no
// display call.
void PlaLayerManager::arrived(const LayerRef& layer) {
    callThenClear(layer, layer->callDisplayThisTime(), PlaLayer::Callback::Display,
                  &PlaLayer::setCallDisplayThisTime);
}

void PlaLayerManager::closeLayer(std::string_view name, std::string_view group,
                                 std::string_view transition) {
    if (LayerRef layer = findLayerOrReport("closeLayer", name, group)) {
        // Closing a layer that is not open is ignored without a report. The transition is used as
        // given; only an opening that replaces another layer looks up the reverse.
        if (layer->isOpen()) {
            startClosing(layer, std::string(transition));
        }
    }
}

void PlaLayerManager::startClosing(const LayerRef& layer, const std::string& transition) {
    // The close call runs first, while the layer still counts as open and its opening chain is
    // still valid.
    LuFunction::directCall(layer->call(PlaLayer::Callback::Close));
    // From here on, pending loads, jingles and opening transitions of this layer no longer lead
    // anywhere.
    const std::uint64_t chain = layer->startChain();
    layer->setIsOpen(false);
    layer->isNotFirstOpen();
    if (const GroupRef group = layer->group()) {
        // The group drops the layer before the transition ends, so during the movement it already
        // counts one open layer fewer.
        group->removeOpenLayer(*layer);
    }
    switchEvents(*layer, false);
    const std::shared_ptr<LuTransitionValue> values = layer->getTransition(transition);
    // Uses the same values as an opening but aims at the start, so the element leaves from
    // wherever it is now, even midway through its opening.
    LuElement::applyTransition(composedName(transition, *layer), movedElement(*values, *layer),
                               values->start(), values->step(), values->speed(),
                               chainStep(layer, chain, gone));
}

void PlaLayerManager::gone(const LayerRef& layer) {
    Tes::t("-- Close : " + layer->name(), LABEL);
    // The unload call comes before the root is removed and the images are released, so the scene
    // class can still use both.
    LuFunction::directCall(layer->call(PlaLayer::Callback::Unload));
    removeShown(*layer);
    if (!Def::IS_GPU) {
        releaseClassicImages(*layer);
    } else if (!layer->idBitmap().empty()) {
        Lu2StrBitmap::unload(layer->idBitmap());
    }
    const GroupRef group = layer->group();
    if (!group || !group->nextLayer()) {
        return;
    }
    // A copy, because opening that layer may replace or clear the group's own entry.
    const PlaLayerGroup::NextLayer next = *group->nextLayer();
    openLayerDirect(next.layer, next.transition);
    // The opening may have made another layer wait: that one stays.
    const auto& waiting = group->nextLayer();
    if (waiting && waiting->layer == next.layer && waiting->transition == next.transition) {
        group->setNextLayer();
    }
}

void PlaLayerManager::insertShown(const LayerRef& layer) {
    // A layer reopened during its closing is still listed and displayed; taking it out first
    // prevents a double entry.
    removeShown(*layer);
    const int depth = layer->depth();
    // Finds the first deeper layer, so equal depths keep their order of showing. With depths 1, 1,
    // 3 shown, a new layer of depth 1 goes to index 2, and one of depth 5 goes to the end.
    const auto position =
        std::find_if(listOpen_.begin(), listOpen_.end(),
                     [depth](const LayerRef& open) { return open->depth() > depth; });
    // Computed before the insertion, which may invalidate the iterator.
    const std::size_t index = static_cast<std::size_t>(position - listOpen_.begin());
    listOpen_.insert(position, layer);
    const auto root = layer->target().as<display::DisplayObject>();
    if (const auto& layers = layersContainer(); layers && root) {
        // A listed layer whose target is not a display object has no child here, so the index can
        // exceed the number of children and is limited to it.
        layers->addChildAt(root, std::min(index, layers->numChildren()));
    }
}

void PlaLayerManager::removeShown(const PlaLayer& layer) {
    std::erase_if(listOpen_, [&](const LayerRef& open) { return open.get() == &layer; });
    const auto root = layer.target().as<display::DisplayObject>();
    // The parent test makes removal harmless for a root that is not shown or that sits in another
    // container.
    if (const auto& layers = layersContainer(); layers && root && root->parent() == layers.get()) {
        layers->removeChild(*root);
    }
}

void PlaLayerManager::switchEvents(const PlaLayer& layer, bool active) {
    // An empty id means that the layer has no event group to switch.
    if (layer.idEvent().empty()) {
        return;
    }
    for (std::string_view event : LAYER_EVENTS) {
        LuEvent::changeEventGlobalGroup(event, layer.idEvent(), active);
    }
}

// Calls the named operation of the scene class on the group's layers, open or not, without
// arguments. Unknown groups and scene classes lacking the operation are passed over silently.
void PlaLayerManager::callOnEach(std::string_view call, std::string_view layers) {
    const GroupRef group = getLayerGroup(groupOrDefault(layers));
    if (!group) {
        return;
    }
    // A call may add layers: walk the layers there were.
    const PlaLayerGroup::LayerList all = group->listAll();
    for (const LayerRef& layer : all) {
        if (const dyn::ObjectRef& scene = layer->classSource()) {
            if (dyn::FunctionRef operation = scene->operation(call)) {
                LuFunction::directCall(DynValue(operation));
            }
        }
    }
}

// Unlike callOnEach, this reaches only the open layers, looks the call up among the layer's own
// members and passes the arguments on.
void PlaLayerManager::callForEach(std::string_view call, std::string_view layers,
                                  const dyn::List& arguments) {
    const GroupRef group = getLayerGroup(groupOrDefault(layers));
    if (!group) {
        return;
    }
    // A copy, since a call may open or close layers and so change the group's list during the
    // walk.
    const PlaLayerGroup::LayerList open = group->listOpen();
    for (const LayerRef& layer : open) {
        if (layer->hasProperty(call)) {
            LuFunction::directCall(layer->getProperty(call), arguments);
        }
    }
}

// Layers are released before the lists are cleared: a layer still referenced elsewhere would
// otherwise keep its root, calls and transitions.
void PlaLayerManager::reset() {
    for (const auto& [name, group] : groups_) {
        for (const LayerRef& layer : group->listAll()) {
            layer->release();
        }
    }
    groups_.clear();
    listOpen_.clear();
}
