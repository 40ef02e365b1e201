#pragma once

#include "display/Quad.h"
#include "root/object/PlaSprite.h"

#include <memory>

// The root container of a layer in the classic display: masked, from its creation on, by a
// filled rectangle from the origin to the screen's size, so that nothing of the layer shows or
// takes touches outside the screen.
class PlaSceneRoot : public PlaSprite {
public:
    PlaSceneRoot();

    std::string_view kindName() const override { return "PlaSceneRoot"; }

    // The filled rectangle masking the layer; null before the screen is measured.
    const std::shared_ptr<display::Quad>& mask() const { return mask_; }

private:
    std::shared_ptr<display::Quad> mask_;
};
