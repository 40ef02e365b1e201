#pragma once

#include "display/Sprite.h"
#include "base/object/DynValue.h"

#include <memory>

class PlaLoadList;

// The GPU display's root object, and the creation of the GPU display around it.
class CoreStr : public display::Sprite {
public:
    static constexpr std::string_view NAME = "CORE STR";

    std::string_view kindName() const override { return "CoreStr"; }

    // Creates the GPU display; once its root exists, rendering starts, the tracker's entry
    // "gpu" completes and `callComplete` is made.
    static void define(const std::shared_ptr<PlaLoadList>& listLoad,
                       const DynValue& callComplete = {});
    // The viewport (anchored top left, covering the screen with no border) and the ratio of
    // physical pixels per logical unit, from the screen's size in pixels.
    static double defineScreen(double stageWidth, double stageHeight);

    // Forgets the display and the roots (a registered static reset).
    static void reset();

private:
    // The root's construction: the texture service, the two layers, the screen ratio.
    static std::shared_ptr<CoreStr> createRoot();
    static void onRootCreated();

    static inline std::shared_ptr<PlaLoadList> listLoad_;
    static inline DynValue callComplete_;
    static inline bool restoresLostContext_ = true;
    static inline FrameworkObject::ListenerId rootCreatedListener_ = 0;
};
