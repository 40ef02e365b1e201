#pragma once

#include "vexa/lumo/core/object/DynValue.h"

#include <memory>

class PlaLoadList;

// The GPU display's root object and its creation.
class CoreStr {
public:
    // Creates the GPU display; when its root exists, completes the tracker's entry "gpu" and
    // makes `callComplete`.
    static void define(const std::shared_ptr<PlaLoadList>& listLoad,
                       const DynValue& callComplete = {});
    // The viewport (anchored top left, covering the screen with no border) and the ratio of
    // physical pixels per logical unit, from the screen's size in pixels.
    static double defineScreen(double stageWidth, double stageHeight);
};
