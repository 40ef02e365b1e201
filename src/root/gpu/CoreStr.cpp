#include "root/gpu/CoreStr.h"

#include "root/Def.h"
#include "root/gpu/DefStr.h"

#include <algorithm>

void CoreStr::define(const std::shared_ptr<PlaLoadList>&, const DynValue&) {}

double CoreStr::defineScreen(double stageWidth, double stageHeight) {
    // The reference taken in the screen's orientation, so that one side fits and the other
    // overflows on portrait screens too.
    const double longSide = std::max(stageWidth, stageHeight);
    const double shortSide = std::min(stageWidth, stageHeight);
    const double referenceLong = std::max(Def::STAGE_WIDTH, Def::STAGE_HEIGTH);
    const double referenceShort = std::min(Def::STAGE_WIDTH, Def::STAGE_HEIGTH);
    const double factor = std::max(longSide / referenceLong, shortSide / referenceShort);
    DefStr::VIEWPORT = {0, 0, Def::STAGE_WIDTH * factor, Def::STAGE_HEIGTH * factor};
    return DefStr::VIEWPORT.width / Def::STAGE_WIDTH;
}
