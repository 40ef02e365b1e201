#include "root/object/PlaSceneRoot.h"

#include "root/Def.h"
#include "root/object/PlaScreenValue.h"

PlaSceneRoot::PlaSceneRoot() {
    // Before the screen is measured there is no size to mask to.
    if (Def::SCREEN) {
        mask_ = std::make_shared<display::Quad>(Def::SCREEN->stageWidth(),
                                                Def::SCREEN->stageHeight(), 0x000000);
        // The display draws a mask of one rectangle as the clip it amounts to.
        setClipRect(display::Rectangle{mask_->x(), mask_->y(), mask_->width(), mask_->height()});
    }
}
