/*
 * Keeps a group's layers by name, in order of adding and in order of opening, plus at most one
 * layer waiting for its turn. The layer manager drives it: addLayer at creation, addOpenLayer and
 * removeOpenLayer as a layer starts to open or close, setNextLayer when one has to wait. The group
 * only records this and opens or closes nothing itself. Its active flag is pushed outward, onto
 * the touch flags of the layers' roots. The member table offers the same methods by name and turns
 * a missing layer into null.
 */
#include "root/object/PlaLayerGroup.h"

#include "display/DisplayObjectContainer.h"
#include "root/object/PlaLayer.h"

#include <algorithm>

namespace {

// Copies the references into a new list, so a reader by name holds a snapshot that later openings
// and closings do not change.
DynValue listOf(const PlaLayerGroup::LayerList& layers) {
    dyn::List values;
    values.reserve(layers.size());
    for (const PlaLayerGroup::LayerRef& layer : layers) {
        values.emplace_back(layer);
    }
    return DynValue::list(std::move(values));
}

} // namespace

PlaLayerGroup::PlaLayerGroup(std::string name, int depth, bool unity, bool stacking)
    : name_(std::move(name)), depth_(depth), unity_(unity), stacking_(stacking) {}

const MemberTable& PlaLayerGroup::members() const {
    using Group = PlaLayerGroup;
    // Built at the first call and shared by the groups, which is why the accessors receive the
    // group as an argument instead of capturing one.
    static const PropertyTable<Group> table = [] {
        auto layerOrNull = [](const LayerRef& layer) {
            return layer ? DynValue(layer) : DynValue::null();
        };
        PropertyTable<Group> t;
        t.member<&Group::name>("name")
            .member<&Group::depth>("depth")
            .member<&Group::unity>("unity")
            .member<&Group::stacking>("stacking")
            .member<&Group::isActive, &Group::setIsActive>("isActive")
            .readOnly("list", [](const Group& g) { return DynValue::bag(g.list()); })
            .readOnly("listAll", [](const Group& g) { return listOf(g.listAll()); })
            .readOnly("listOpen", [](const Group& g) { return listOf(g.listOpen()); })
            .member<&Group::numberOpenLayer>("numberOpenLayer")
            .readOnly("nextLayer",
                      [](const Group& g) {
                          const std::optional<NextLayer>& next = g.nextLayer();
                          return next ? DynValue::bag({{"layer", DynValue(next->layer)},
                                                       {"transition", next->transition}})
                                      : DynValue::null();
                      })
            .operation("getLayer",
                       [layerOrNull](Group& g, DynValue name) {
                           return layerOrNull(g.getLayer(name.text()));
                       })
            .operation(
                "getOpenLayer",
                [layerOrNull](Group& g, DynValue numero) {
                    // Without an argument the index is 0. Negative numbers and NaN fail the
                    // comparison and give null before the cast, which is undefined for a value
                    // such as -1. A fraction is cut: 1.7 reads the second open layer.
                    const double index = numero.isNullish() ? 0 : numero.toNumber();
                    return index >= 0 ? layerOrNull(g.getOpenLayer(static_cast<std::size_t>(index)))
                                      : DynValue::null();
                },
                0)
            .operation("addLayer",
                       [](Group& g, DynValue layer, DynValue name) {
                           if (auto added = layer.as<PlaLayer>()) {
                               g.addLayer(added, name.text());
                           }
                       })
            .operation(
                "setNextLayer",
                [](Group& g, DynValue layer, DynValue transition) {
                    // A value that is not a layer arrives as a null reference and clears the
                    // waiting layer, whereas addLayer and addOpenLayer ignore such a value.
                    g.setNextLayer(layer.as<PlaLayer>(),
                                   transition.isNullish() ? "" : transition.text());
                },
                0)
            .operation("addOpenLayer",
                       [](Group& g, DynValue layer) {
                           if (auto opened = layer.as<PlaLayer>()) {
                               g.addOpenLayer(opened);
                           }
                       })
            .operation("removeOpenLayer", [](Group& g, DynValue layer) {
                if (auto closed = layer.as<PlaLayer>()) {
                    g.removeOpenLayer(*closed);
                }
            });
        return t;
    }();
    return table;
}

// Sets the touch flag on the root and, when the root is a container, the separate flag for its
// children. A layer whose target is not a display object is left alone.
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

void PlaLayerGroup::setIsActive(bool active) {
    isActive_ = active;
    // Walks the closed layers too, so a layer that opens later already has the right flags.
    for (const LayerRef& layer : listAll_) {
        applyTouches(*layer, active);
    }
}

PlaLayerGroup::LayerRef PlaLayerGroup::getLayer(std::string_view name) const {
    return list_.get(name).as<PlaLayer>();
}

PlaLayerGroup::LayerRef PlaLayerGroup::getOpenLayer(std::size_t numero) const {
    return numero < listOpen_.size() ? listOpen_[numero] : nullptr;
}

void PlaLayerGroup::addLayer(const LayerRef& layer, std::string_view name) {
    // A second layer under the same name would replace the first here but leave both in listAll_;
    // the manager looks the name up before it adds.
    list_.set(name, DynValue(layer));
    listAll_.push_back(layer);
    // setIsActive reaches only the layers present when it runs, so a newcomer to an inactive group
    // is brought into line here.
    if (!isActive_) {
        applyTouches(*layer, false);
    }
}

void PlaLayerGroup::setNextLayer(const LayerRef& layer, std::string transition) {
    if (layer) {
        nextLayer_ = NextLayer{layer, std::move(transition)};
    } else {
        nextLayer_.reset();
    }
}

void PlaLayerGroup::addOpenLayer(const LayerRef& layer) {
    // Appending keeps the longest open layer at index 0, the one the manager closes first in a
    // unity group.
    listOpen_.push_back(layer);
}

void PlaLayerGroup::removeOpenLayer(const PlaLayer& layer) {
    std::erase_if(listOpen_, [&](const LayerRef& open) { return open.get() == &layer; });
}
