#pragma once

#include "display/Sprite.h"

#include <memory>
#include <string_view>

class Lu2StrImage;

// The template's container, with a `param` bag for the state its users keep on it.
class PlaSpriteStr : public display::Sprite {
public:
    PlaSpriteStr();

    std::string_view kindName() const override { return "PlaSpriteStr"; }

    // Adds, as the last child, a new image of the registered texture `image` of `group` (the
    // fallback picture when there is none), and gives it.
    std::shared_ptr<Lu2StrImage> applyImage(std::string_view image, std::string_view group);
    // The same, then the pivot goes to the middle of the container: half its width and half
    // its height, measured in its own space.
    std::shared_ptr<Lu2StrImage> applyImageAndForcePivot(std::string_view image,
                                                         std::string_view group);
};
