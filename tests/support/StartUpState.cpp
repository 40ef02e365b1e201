/*
 * Stops the display, drops the shared start-up objects, clears the event and timed-call state, and
 * restores the default stage size.
 */
#include "support/StartUpState.h"

#include "root/Def.h"
#include "root/gpu/CoreStr.h"
#include "root/gpu/DefStr.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"

void resetStartUpState() {
    if (DefStr::GPU_DISPLAY) {
        // Stopped while the stage and the other objects still exist, before any reference is
        // dropped.
        DefStr::GPU_DISPLAY->stop();
    }
    DefStr::GPU_DISPLAY.reset();
    DefStr::STAGE_ROOT.reset();
    DefStr::STAGE_BACK.reset();
    DefStr::ROOT.reset();
    DefStr::ASSETS.reset();
    Lu2StrBitmap::setTextureService(nullptr, true);
    LuEvent::reset();
    LuFunction::resetTimedCalls();
    Def::CURRENT_CORE.reset();
    Def::MAIN.reset();
    Def::STAGE.reset();
    Def::SCREEN.reset();
    Def::STAGE_WIDTH = 1280;
    Def::STAGE_HEIGTH = 800;
}
