#pragma once

#include "display/Quad.h"

#include <cstdint>

// A solid-colour rectangle with a `param` bag for the state its users keep on it. With alpha 0
// it is invisible and still takes touches, which makes it a touch area.
class PlaQuadStr : public display::Quad {
public:
    // `colour` is 0xRRGGBB.
    PlaQuadStr(double width, double height, std::uint32_t colour, bool premultipliedAlpha = true);

    std::string_view kindName() const override { return "PlaQuadStr"; }
};
