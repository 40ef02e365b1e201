#pragma once

#include "base/object/DynValue.h"

#include <memory>
#include <string_view>

class EntryObject;
class PlaScreenValue;
namespace display {
class DisplayObjectContainer;
}
namespace platform {
class Stage;
}

// The global definitions, one set per process.
struct Def {
    // The reference size of the design in logical units; swapped on a portrait screen.
    static inline int STAGE_WIDTH = 1280;
    static inline int STAGE_HEIGTH = 800;
    // Frames per second read from the stage at start-up: the unit of every frame-based delay.
    static inline int FRAME_RATE = 0;
    // Screen width in inches above which the device counts as a pad.
    static inline int INCHES_MIN_FOR_PAD = 4;

    static constexpr std::string_view LAYER_SCENE = "scene";
    static constexpr std::string_view LAYER_INTERFACE = "interface";
    static constexpr std::string_view LAYER_WINDOW = "window";
    static constexpr std::string_view AUDIO_MUSIC_ID = "music";

    static inline std::shared_ptr<PlaScreenValue> SCREEN;
    static inline std::shared_ptr<platform::Stage> STAGE;
    static inline std::shared_ptr<EntryObject> MAIN;
    // The application core: receives onPause, onResume and onResumeByConnection by name.
    static inline dyn::ObjectRef CURRENT_CORE;
    static inline bool IS_MOBILE = false;
    static inline bool IS_GPU = false;
    // The classic display's container of the open layers (the GPU display's is DefStr::ROOT).
    static inline std::shared_ptr<display::DisplayObjectContainer> ROOT;

    // Back to the values before a start-up.
    static void reset();
};
