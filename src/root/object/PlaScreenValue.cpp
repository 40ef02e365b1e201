/*
 * Keeps the measured size fixed beside a stage size that follows the orientation.
 */
#include "root/object/PlaScreenValue.h"

#include <utility>

PlaScreenValue::PlaScreenValue(double width, double height, double ratio, double inches, double dp,
                               bool isPad)
    : width_(width), height_(height), ratio_(ratio), inches_(inches), dp_(dp), isPad_(isPad),
      stageWidth_(width), stageHeight_(height), isPortrait_(height > width) {}

void PlaScreenValue::setIsPortrait(bool portrait) {
    isPortrait_ = portrait;
    // A 1024 by 768 stage set to portrait becomes 768 by 1024; repeating the call changes nothing.
    if ((portrait && stageHeight_ < stageWidth_) || (!portrait && stageHeight_ > stageWidth_)) {
        std::swap(stageWidth_, stageHeight_);
    }
}
