#pragma once

#include "base/object/FrameworkObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PlaLayer;

// The layers of one kind at one depth, and whether they replace each other (`unity`) or may
// be open together (`stacking`). The layer manager decides what these mean at each opening.
class PlaLayerGroup : public FrameworkObject {
public:
    using LayerRef = std::shared_ptr<PlaLayer>;
    using LayerList = std::vector<LayerRef>;

    // The layer that opens once the group's open layer has closed, with its transition.
    struct NextLayer {
        LayerRef layer;
        std::string transition;
    };

    PlaLayerGroup(std::string name, int depth = 1, bool unity = false, bool stacking = true);

    std::string_view kindName() const override { return "PlaLayerGroup"; }
    // The fields, of which only `isActive` can be written, and the operations by name.
    const MemberTable& members() const override;

    const std::string& name() const { return name_; }
    int depth() const { return depth_; }
    bool unity() const { return unity_; }
    bool stacking() const { return stacking_; }

    // Whether the roots of the group's layers, and their children, take touches.
    bool isActive() const { return isActive_; }
    void setIsActive(bool active);

    // Name to layer.
    const PropertyBag& list() const { return list_; }
    // Every layer in the order of creation.
    const LayerList& listAll() const { return listAll_; }
    // The open layers in the order in which they were opened.
    const LayerList& listOpen() const { return listOpen_; }
    std::size_t numberOpenLayer() const { return listOpen_.size(); }
    const std::optional<NextLayer>& nextLayer() const { return nextLayer_; }

    LayerRef getLayer(std::string_view name) const;
    // The numero-th open layer (the first opened by default), or null.
    LayerRef getOpenLayer(std::size_t numero = 0) const;
    // Stores the layer under `name` and appends it to listAll; in an inactive group its root
    // takes no touches from now on.
    void addLayer(const LayerRef& layer, std::string_view name);
    // Stores the pair; without a layer, the group has no waiting layer.
    void setNextLayer(const LayerRef& layer = nullptr, std::string transition = "");
    void addOpenLayer(const LayerRef& layer);
    // Takes every occurrence out of the open layers.
    void removeOpenLayer(const PlaLayer& layer);

private:
    static void applyTouches(const PlaLayer& layer, bool active);

    std::string name_;
    int depth_;
    bool unity_;
    bool stacking_;
    bool isActive_ = true;
    PropertyBag list_;
    LayerList listAll_;
    LayerList listOpen_;
    std::optional<NextLayer> nextLayer_;
};
