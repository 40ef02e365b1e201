/*
 * Keeps the layers of a group in three collections, by name, in creation order and in opening
 * order, and serves them to C++ callers and to dynamic callers alike. Dynamic reads go through
 * getProperty and dynamic calls through the operation table; a name unknown to either falls back
 * to FrameworkObject. The group carries out no opening itself: the code that opens and closes
 * layers reports each change with addOpenLayer and removeOpenLayer, and reads back the pair left
 * by setNextLayer. Its own effect on the display is to switch the touches of the layers' roots.
 */
#include "root/object/PlaLayerGroup.h"

#include "display/DisplayObjectContainer.h"
#include "root/object/PlaLayer.h"

#include <algorithm>

namespace {

// Builds a new list on each read, so a dynamic caller that changes it leaves the group's own
// vector as it was.
DynValue listOf(const PlaLayerGroup::LayerList& layers) {
    dyn::List values;
    values.reserve(layers.size());
    for (const PlaLayerGroup::LayerRef& layer : layers) {
        values.emplace_back(layer);
    }
    return DynValue::list(std::move(values));
}

// These names must match the branches of getProperty. A field missing here could be stored as a
// free property by setProperty, yet reading it would still give the field.
bool isField(std::string_view name) {
    static constexpr std::string_view FIELDS[] = {
        "name", "depth",   "unity",    "stacking",        "isActive",
        "list", "listAll", "listOpen", "numberOpenLayer", "nextLayer"};
    return std::find(std::begin(FIELDS), std::end(FIELDS), name) != std::end(FIELDS);
}

// Built once, at the first use, and shared by all groups: the handlers capture no group and
// receive theirs from bind.
const PropertyTable<PlaLayerGroup>& operations() {
    static const PropertyTable<PlaLayerGroup> table = [] {
        PropertyTable<PlaLayerGroup> t;
        auto layerOrNull = [](const PlaLayerGroup::LayerRef& layer) {
            return layer ? DynValue(layer) : DynValue::null();
        };
        t.operation("getLayer",
                    [layerOrNull](PlaLayerGroup& g, DynValue name) {
                        return layerOrNull(g.getLayer(name.text()));
                    })
            .operation(
                "getOpenLayer",
                [layerOrNull](PlaLayerGroup& g, DynValue numero) {
                    // A missing index means the first open layer. The sign is tested before the
                    // cast, as a negative double has no defined conversion to std::size_t: 1 gives
                    // the second layer, -1 gives null.
                    const double index = numero.isNullish() ? 0 : numero.toNumber();
                    return index >= 0 ? layerOrNull(g.getOpenLayer(static_cast<std::size_t>(index)))
                                      : DynValue::null();
                },
                0)
            .operation("addLayer",
                       [](PlaLayerGroup& g, DynValue layer, DynValue name) {
                           // A value that is not a layer is dropped here, since addLayer may
                           // dereference its argument.
                           if (auto added = layer.as<PlaLayer>()) {
                               g.addLayer(added, name.text());
                           }
                       })
            .operation(
                "setNextLayer",
                [](PlaLayerGroup& g, DynValue layer, DynValue transition) {
                    // A value that is not a layer goes through as null, which empties the waiting
                    // slot.
                    g.setNextLayer(layer.as<PlaLayer>(),
                                   transition.isNullish() ? "" : transition.text());
                },
                0)
            .operation("addOpenLayer",
                       [](PlaLayerGroup& g, DynValue layer) {
                           if (auto opened = layer.as<PlaLayer>()) {
                               g.addOpenLayer(opened);
                           }
                       })
            .operation("removeOpenLayer", [](PlaLayerGroup& g, DynValue layer) {
                if (auto closed = layer.as<PlaLayer>()) {
                    g.removeOpenLayer(*closed);
                }
            });
        return t;
    }();
    return table;
}

} // namespace

PlaLayerGroup::PlaLayerGroup(std::string name, int depth, bool unity, bool stacking)
    : name_(std::move(name)), depth_(depth), unity_(unity), stacking_(stacking) {}

DynValue PlaLayerGroup::getProperty(std::string_view name) const {
    if (name == "name") {
        return name_;
    }
    if (name == "depth") {
        return depth_;
    }
    if (name == "unity") {
        return unity_;
    }
    if (name == "stacking") {
        return stacking_;
    }
    if (name == "isActive") {
        return isActive_;
    }
    if (name == "list") {
        return DynValue::bag(list_);
    }
    if (name == "listAll") {
        return listOf(listAll_);
    }
    if (name == "listOpen") {
        return listOf(listOpen_);
    }
    if (name == "numberOpenLayer") {
        return numberOpenLayer();
    }
    if (name == "nextLayer") {
        return nextLayer_ ? DynValue::bag({{"layer", DynValue(nextLayer_->layer)},
                                           {"transition", nextLayer_->transition}})
                          : DynValue::null();
    }
    return FrameworkObject::getProperty(name);
}

// A write to one of the other fields is dropped without a report; names outside the field list are
// kept by the base class.
void PlaLayerGroup::setProperty(std::string_view name, const DynValue& value) {
    if (name == "isActive") {
        setIsActive(value.truthy());
    } else if (!isField(name)) {
        FrameworkObject::setProperty(name, value);
    }
}

bool PlaLayerGroup::hasProperty(std::string_view name) const {
    return isField(name) || FrameworkObject::hasProperty(name);
}

// The group's own operations come first, so they win over a base operation of the same name.
dyn::FunctionRef PlaLayerGroup::operation(std::string_view name) {
    if (dyn::FunctionRef bound = operations().bind(*this, name)) {
        return bound;
    }
    return FrameworkObject::operation(name);
}

// A root that is no display object is left alone, and the children's switch exists for containers
// alone.
void PlaLayerGroup::applyTouches(const PlaLayer& layer, bool active) {
    const auto root = layer.target().as<display::DisplayObject>();
    if (!root) {
        return;
    }
    root->setTouchable(active);
    if (auto container = std::dynamic_pointer_cast<display::DisplayObjectContainer>(root)) {
        container->setTouchChildren(active);
    }
}

// Covers closed layers too, so a layer opened later already has the right touch state.
void PlaLayerGroup::setIsActive(bool active) {
    isActive_ = active;
    for (const LayerRef& layer : listAll_) {
        applyTouches(*layer, active);
    }
}

PlaLayerGroup::LayerRef PlaLayerGroup::getLayer(std::string_view name) const {
    return list_.get(name).as<PlaLayer>();
}

// With two open layers, 0 and 1 are valid and 2 gives null.
PlaLayerGroup::LayerRef PlaLayerGroup::getOpenLayer(std::size_t numero) const {
    return numero < listOpen_.size() ? listOpen_[numero] : nullptr;
}

// The name must still be free, which PlaLayerManager::addLayer tests beforehand: listAll_ takes
// the layer whatever its name.
void PlaLayerGroup::addLayer(const LayerRef& layer, std::string_view name) {
    list_.set(name, DynValue(layer));
    listAll_.push_back(layer);
    if (!isActive_) {
        applyTouches(*layer, false);
    }
}

// There is one slot, so a later request replaces the one that was waiting.
void PlaLayerGroup::setNextLayer(const LayerRef& layer, std::string transition) {
    if (layer) {
        nextLayer_ = NextLayer{layer, std::move(transition)};
    } else {
        nextLayer_.reset();
    }
}

// Does not look for duplicates; PlaLayerManager::openLayerDirect turns away a layer that is
// already open.
void PlaLayerGroup::addOpenLayer(const LayerRef& layer) {
    listOpen_.push_back(layer);
}

// Compares addresses, so a layer that is not in the list changes nothing.
void PlaLayerGroup::removeOpenLayer(const PlaLayer& layer) {
    std::erase_if(listOpen_, [&](const LayerRef& open) { return open.get() == &layer; });
}
