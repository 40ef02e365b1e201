#include "root/gpu/PlaSceneRootStr.h"

#include "root/Def.h"
#include "root/object/PlaScreenValue.h"

PlaSceneRootStr::PlaSceneRootStr() {
    // Before the screen is measured there is no size to clip to.
    if (Def::SCREEN) {
        setClipRect(
            display::Rectangle{0, 0, Def::SCREEN->stageWidth(), Def::SCREEN->stageHeight()});
    }
}
