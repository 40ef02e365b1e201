#pragma once

#include "vexa/lumo/core/object/DynValue.h"

// A rectangle in physical pixels.
struct PixelRectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// The global definitions of the GPU display.
struct DefStr {
    // The screen area, in physical pixels, into which the GPU display draws.
    static inline PixelRectangle VIEWPORT;
    // The texture loading service, the display instance, and the root with its two layers:
    // STAGE_BACK (splash and loader) below ROOT (open layers).
    static inline ObjectRef ASSETS;
    static inline ObjectRef GPU_DISPLAY;
    static inline ObjectRef STAGE_ROOT;
    static inline ObjectRef STAGE_BACK;
    static inline ObjectRef ROOT;
};
