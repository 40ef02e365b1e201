#pragma once

#include <memory>

class PlaLayer;
class PlaLoadList;

// The application's view definitions: the splash and the loader, the layer groups and the
// first layer, the combination screen.
class ZZZView {
public:
    // The first layer, once defineLayers has run.
    static const std::shared_ptr<PlaLayer>& initLayer() { return initLayer_; }

    // With a tracker, the splash showing its progress; without, the loader with the current
    // language's "loading" text.
    static void defineStandard(const std::shared_ptr<PlaLoadList>& listLoad = nullptr);
    // The groups "scene", "interface" and "window", and the layer "test" of the combination
    // screen with its opening transition.
    static void defineLayers();

    static void reset() { initLayer_.reset(); }

private:
    static inline std::shared_ptr<PlaLayer> initLayer_;
};
