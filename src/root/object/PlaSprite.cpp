/*
 * Equips a container with its param bag at construction and lets it be filled with a picture, from
 * C++ or by name.
 */
#include "root/object/PlaSprite.h"

#include "vexa/lumo/media/LuImage.h"

PlaSprite::PlaSprite() {
    enableParam();
}

bool PlaSprite::applyImage(std::string_view image, std::string_view group) {
    // shared_from_this needs a sprite already owned by a shared_ptr, so this cannot run during
    // construction.
    return LuImage::applyContainDirect(
        image, group,
        std::static_pointer_cast<display::DisplayObjectContainer>(shared_from_this()));
}

const MemberTable& PlaSprite::members() const {
    static const PropertyTable<PlaSprite> table =
        PropertyTable<PlaSprite>(&display::DisplayObjectContainer::members())
            .operation("applyImage", [](PlaSprite& sprite, DynValue image, DynValue group) {
                return DynValue(sprite.applyImage(image.text(), group.text()));
            });
    return table;
}
