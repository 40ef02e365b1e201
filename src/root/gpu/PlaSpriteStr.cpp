/*
 * A container that turns registered textures into child images.
 */
#include "root/gpu/PlaSpriteStr.h"

#include "vexa/bilumoStr/Lu2StrBitmap.h"

PlaSpriteStr::PlaSpriteStr() {
    enableParam();
}

std::shared_ptr<Lu2StrImage> PlaSpriteStr::applyImage(std::string_view image,
                                                      std::string_view group) {
    std::shared_ptr<Lu2StrImage> element = Lu2StrBitmap::getImage(image, group);
    addChild(element);
    return element;
}

std::shared_ptr<Lu2StrImage> PlaSpriteStr::applyImageAndForcePivot(std::string_view image,
                                                                   std::string_view group) {
    std::shared_ptr<Lu2StrImage> element = applyImage(image, group);
    // Measured after the image is added, and over all the children. Only the size counts: content
    // 100 wide puts the pivot at 50, wherever it starts.
    const display::Rectangle own = getBounds(this);
    setPivotX(own.width / 2);
    setPivotY(own.height / 2);
    return element;
}
