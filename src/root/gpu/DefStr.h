#pragma once

#include "display/DisplayEngine.h"
#include "display/Rectangle.h"
#include "display/Sprite.h"
#include "display/TextureService.h"

#include <memory>

class CoreStr;

// The global definitions of the GPU display.
struct DefStr {
    // The screen area, in physical pixels, into which the GPU display draws.
    static inline display::Rectangle VIEWPORT;
    // The texture loading service, created with the root.
    static inline std::shared_ptr<display::TextureService> ASSETS;
    static inline std::shared_ptr<display::DisplayEngine> GPU_DISPLAY;
    // The root, scaled by the screen ratio, holding STAGE_BACK (splash and loader) below ROOT
    // (open layers).
    static inline std::shared_ptr<CoreStr> STAGE_ROOT;
    static inline std::shared_ptr<display::Sprite> STAGE_BACK;
    static inline std::shared_ptr<display::Sprite> ROOT;
};
