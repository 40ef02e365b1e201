#pragma once

#include "base/object/DynValue.h"

#include <memory>
#include <string_view>

class EntryObject;
class PlaLoadList;
namespace platform {
class Stage;
}

// The start-up: fixes the stage and the global definitions, measures the screen, creates the
// GPU display, starts the global events, the audio loop, the connectivity monitor and push
// registration, loads the framework's own data and hands over to the application core. It
// also owns pause, resume and the fan-out of connectivity changes.
class Core {
public:
    static constexpr std::string_view NAME = "CORE";

    static void init(const std::shared_ptr<platform::Stage>& stage,
                     const std::shared_ptr<EntryObject>& root, bool hasToDefine = true);

    // The framework value file, read at start-up.
    static const dyn::BagRef& dataValues() { return dataValues_; }
    // The framework load tracker; null once the hand-over has dropped it.
    static const std::shared_ptr<PlaLoadList>& listLoad() { return listLoad_; }

    // The connectivity monitor's change call.
    static void onResumeByConnection(bool state);
    // Measures the screen: the reference size, DefStr::VIEWPORT and Def::SCREEN.
    static void defineScreen();
    // The framework data load, started once the GPU root exists.
    static void load();
    // Forgets what the start-up made (display, texture service, event hub, timed calls,
    // definitions) while the runtime they stand on still exists: at the program's exit, and
    // before a test boots again.
    static void reset();

    // Forgets the start-up's tracker and data (a registered static reset).
    static void forgetTheStart();

private:
    static void defineGpu();
    static void defineEvents(const std::shared_ptr<platform::Stage>& stage);
    static void definePlugs();
    static void loadComplete();
    static void onPause();
    static void onResume();

    static inline dyn::BagRef dataValues_;
    static inline std::shared_ptr<PlaLoadList> listLoad_;
};
