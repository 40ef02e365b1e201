/*
 * Checks that a single Core::reset clears the static state of a whole table of modules. Each row
 * pairs a function that leaves something behind with a probe that tells whether it is still there.
 * The test runs the rows one after the other against the same TestRuntime: leave, probe, reset,
 * probe again. A module that gains static state needs a row or a wider probe here, or the test
 * will not notice that it survives.
 */
#include "display/FontRegistry.h"
#include "display/Texture.h"
#include "root/Core.h"
#include "root/Too.h"
#include "support/FontDescription.h"
#include "support/PixelTextureSource.h"
#include "support/TestRuntime.h"
#include "vexa/bilumoStr/Lu2StrAnimator.h"
#include "vexa/bilumoStr/Lu2StrEvent.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/data/LuIntegration.h"
#include "vexa/lumo/display/LuCSS.h"
#include "vexa/lumo/display/LuText.h"
#include "vexa/lumo/media/LuXML.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One module's state: how to leave some behind, and whether it is there.
struct ModuleState {
    std::string module;
    std::function<void(TestRuntime&)> leave;
    // Takes the runtime because a probe may need the log to see its module's state, as the LuMisc
    // row does.
    std::function<bool(TestRuntime&)> held;
};

const std::vector<ModuleState>& modules() {
    static const std::vector<ModuleState> all = {
        {"Too", [](TestRuntime&) { Too::applyLanguage("en", "fr"); },
         [](TestRuntime&) { return !Too::language().empty(); }},
        {"Lu2StrAnimator",
         [](TestRuntime&) {
             Lu2StrAnimator::addAtlas("roll", "roll", "roll", "UI", DynValue::bag());
         },
         [](TestRuntime&) { return Lu2StrAnimator::getAtlas("roll") != nullptr; }},
        {"Lu2StrEvent", [](TestRuntime&) { Lu2StrEvent::define(true); },
         [](TestRuntime&) { return Lu2StrEvent::isMobile(); }},
        {"LuCSS",
         [](TestRuntime&) {
             LuCSS::pathInit = "ZZZ/";
             LuCSS::add("main", DynValue::bag({{"title", DynValue::bag({{"color", "#FF0000"}})}}));
         },
         [](TestRuntime&) {
             // Either leftover counts as held, so after the reset both the style and the path must
             // be gone for the probe to turn false.
             return LuCSS::getStyle("main") != nullptr || !LuCSS::pathInit.empty();
         }},
        {"LuXML", [](TestRuntime&) { LuXML::pathInit = "ZZZ/"; },
         [](TestRuntime&) { return !LuXML::pathInit.empty(); }},
        {"LuText", [](TestRuntime&) { LuText::addGroup("texts"); },
         [](TestRuntime&) { return LuText::getGroup("texts") != nullptr; }},
        {"LuIntegration",
         [](TestRuntime&) {
             LuIntegration::listData().asBag().set("value", DynValue::bag());
             LuIntegration::trigger().image = false;
         },
         [](TestRuntime&) {
             // The two halves start from opposite defaults: the list entry must be absent again,
             // and the trigger's image flag must be back to true.
             return !LuIntegration::listData().get("value").isUndefined() ||
                    !LuIntegration::trigger().image;
         }},
        {"FontRegistry",
         [](TestRuntime&) {
             display::FontRegistry::registerFont(display::BitmapFont::create(
                 display::Texture::fromSource(PixelTextureSource::filled(64, 32, 0xFFFFFFFF)),
                 fontDescription("word")));
         },
         [](TestRuntime&) { return display::FontRegistry::find("word") != nullptr; }},
        {"LuMisc", [](TestRuntime&) { LuMisc::tn(41); },
         [](TestRuntime& runtime) {
             // The state shows only in what tn() logs, so the log is emptied first and must then
             // hold the single line "0". Any other output counts as state left by tn(41).
             runtime.clearLog();
             LuMisc::tn();
             return runtime.logLines() != std::vector<std::string>{"0"};
         }},
    };
    return all;
}

TEST(StaticResetTest, TheOneResetClearsWhatEachModuleHolds) {
    TestRuntime runtime;
    // Other tests in the same process may have left statics behind, so the table starts from a
    // reset.
    Core::reset();
    for (const ModuleState& state : modules()) {
        SCOPED_TRACE(state.module);
        state.leave(runtime);
        // Without this check a leave function that does nothing would let the row pass. A failure
        // here ends the test, so the remaining rows are not tried.
        ASSERT_TRUE(state.held(runtime)) << "the case leaves nothing behind";
        Core::reset();
        EXPECT_FALSE(state.held(runtime));
    }
    // The probes call into the modules after their reset, LuMisc's tn() among them, so one more
    // reset closes the test.
    Core::reset();
}

} // namespace
