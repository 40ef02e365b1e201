#pragma once

#include "display/Sprite.h"

#include <string_view>

// The template's container in the classic display, with a `param` bag for the state its users
// keep on it.
class PlaSprite : public display::Sprite {
public:
    PlaSprite();

    std::string_view kindName() const override { return "PlaSprite"; }
};
