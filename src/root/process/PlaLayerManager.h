#pragma once

#include "base/object/DynValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PlaLayer;
class PlaLayerGroup;

// Owns every layer group and layer, and runs their opening and closing: the layer's texture
// group loads, its jingle plays, it is shown by depth with its event group on and its music,
// its transition runs; closing runs the reverse and releases it. The scene class's callbacks
// come at fixed points of these chains. Reports go to the console under "LAYER MANAGER".
class PlaLayerManager {
public:
    using LayerRef = std::shared_ptr<PlaLayer>;
    using GroupRef = std::shared_ptr<PlaLayerGroup>;

    static constexpr std::string_view LABEL = "LAYER MANAGER";
    static constexpr std::string_view CALL_ON_OPEN = "onOpen";
    static constexpr std::string_view CALL_ON_LOAD = "onLoad";
    static constexpr std::string_view CALL_ON_DISPLAY = "onDisplay";
    static constexpr std::string_view CALL_ON_CLOSE = "onClose";
    static constexpr std::string_view CALL_ON_UNLOAD = "onUnload";
    static constexpr std::string_view CALL_ON_PAUSE = "onPause";
    static constexpr std::string_view CALL_ON_RESUME = "onResume";
    static constexpr std::string_view CALL_ON_RESUME_BY_CONNECTION = "onResumeByConnection";

    // Creates the group unless one has that name; options `unity` (false) and `stacking`
    // (true). An existing group does not change. Gives the group of that name.
    static GroupRef addLayerGroup(std::string_view name, int depth = 1, const DynValue& param = {});
    // Creates the group when needed (depth 1), then the layer unless the group has one of that
    // name. Options: depth, idBitmap, idEvent, idMusic, target, classSource, the eight call
    // values callOpen ... callResumeByConnection, audioJingle ([sound, group]). Gives the
    // group's layer of that name.
    static LayerRef addLayer(std::string_view name, std::string_view group,
                             const DynValue& param = {});
    // The group or null, without report.
    static GroupRef getLayerGroup(std::string_view name);
    // The layer or null; a missing group is reported.
    static LayerRef getLayer(std::string_view name, std::string_view group);

    // Opens the layer with the named transition; `callComplete` runs once its images are
    // ready (just before onLoad), `callDisplay` once it has arrived (just before onDisplay).
    static void openLayer(std::string_view name, std::string_view group,
                          std::string_view transition = "", const DynValue& callComplete = {},
                          const DynValue& callDisplay = {});
    static void openLayerDirect(const LayerRef& layer, std::string_view transition = "",
                                const DynValue& callComplete = {},
                                const DynValue& callDisplay = {});
    // Closes the layer with the named transition, from where it stands.
    static void closeLayer(std::string_view name, std::string_view group,
                           std::string_view transition = "");

    // For every layer of the group `layers` ("" means "scene"), in creation order, whose scene
    // class offers the operation `call`: calls it without arguments, open or not.
    static void callOnEach(std::string_view call, std::string_view layers = "scene");
    // For every open layer of the group `layers` ("" means "scene"), in opening order, with a
    // property named `call`: calls the call value it holds with `arguments`.
    static void callForEach(std::string_view call, std::string_view layers = "scene",
                            const dyn::List& arguments = {});
    // The open layers of all groups, by depth, the later opened after among equals; the
    // children of the layers container are their roots in the same order.
    static const std::vector<LayerRef>& listOpen() { return listOpen_; }

    // Forgets every group and layer (a new boot, a test).
    static void reset();

private:
    static GroupRef findGroupOrReport(std::string_view function, std::string_view group);
    static LayerRef findLayerOrReport(std::string_view function, std::string_view name,
                                      std::string_view group);
    static void startOpening(const LayerRef& layer, const std::string& transition);
    static void startClosing(const LayerRef& layer, const std::string& transition);
    // The steps of the chains; each runs only while its chain is the layer's latest.
    static void ready(const LayerRef& layer, const std::string& transition, std::uint64_t chain);
    static void show(const LayerRef& layer, const std::string& transition, std::uint64_t chain);
    static void arrived(const LayerRef& layer);
    // The classic display's loading of a layer's per-layer requests and image group, and their
    // release once it has gone.
    static void loadClassicImages(const LayerRef& layer, const std::string& transition,
                                  std::uint64_t chain);
    static void releaseClassicImages(const PlaLayer& layer);
    static void gone(const LayerRef& layer);
    static void insertShown(const LayerRef& layer);
    static void removeShown(const PlaLayer& layer);
    static void switchEvents(const PlaLayer& layer, bool active);

    static inline std::map<std::string, GroupRef, std::less<>> groups_;
    static inline std::vector<LayerRef> listOpen_;
};
