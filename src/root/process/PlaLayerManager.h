#pragma once

#include "vexa/lumo/core/object/DynValue.h"

#include <string_view>

// Opens and closes the layers of the layer groups.
class PlaLayerManager {
public:
    // For every open layer of the group `layers` ("" means "scene") holding a property named
    // `call`, calls the call value it holds with `arguments`. Nothing while no group exists.
    static void callForEach(std::string_view call, std::string_view layers = "scene",
                            const List& arguments = {});
};
