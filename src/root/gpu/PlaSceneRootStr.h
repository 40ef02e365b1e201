#pragma once

#include "root/gpu/PlaSpriteStr.h"

// The root container of a layer in the GPU display: clipped, from its creation on, to the
// origin and the screen's size, so that nothing of the layer draws outside the screen.
class PlaSceneRootStr : public PlaSpriteStr {
public:
    PlaSceneRootStr();

    std::string_view kindName() const override { return "PlaSceneRootStr"; }
};
