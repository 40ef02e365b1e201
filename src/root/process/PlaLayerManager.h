#pragma once

#include "vexa/lumo/core/object/DynValue.h"

#include <memory>
#include <string_view>

class PlaLayerGroup;

// Opens and closes the layers of the layer groups.
class PlaLayerManager {
public:
    // For every open layer of the group `layers` ("" means "scene") holding a property named
    // `call`, calls the call value it holds with `arguments`. Nothing while no group exists.
    // The group of that name, or null; no report.
    static std::shared_ptr<PlaLayerGroup> getLayerGroup(std::string_view name);
    static void callForEach(std::string_view call, std::string_view layers = "scene",
                            const List& arguments = {});
};
