#pragma once

#include "display/Sprite.h"

#include <string_view>

// The template's container in the classic display, with a `param` bag for the state its users
// keep on it.
class PlaSprite : public display::Sprite {
public:
    PlaSprite();

    std::string_view kindName() const override { return "PlaSprite"; }
    const MemberTable& members() const override;

    // Asks the classic picture manager to fill this container with the picture `image` of
    // `group`, for as long as it shows it. False, after the manager's report, when it cannot.
    bool applyImage(std::string_view image, std::string_view group);
};
