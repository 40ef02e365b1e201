/*
 * Writes trace and error lines to the runtime's debug log while tracesToLog_ is set, and leaves
 * the calls that would build a console on screen empty. The state is static and shared by all
 * callers, and reset() returns it to its starting values. displayBackground() works apart from the
 * flags and adds a coloured quad to a container.
 */
#include "plug/Tes.h"

#include "display/DisplayObjectContainer.h"
#include "platform/Runtime.h"
#include "root/Def.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/object/PlaScreenValue.h"
#include "vexa/lumo/core/LuMisc.h"
#include "base/object/StaticReset.h"

#include <string>

namespace {

const StaticReset::Registration clearsTheConsole(&Tes::reset);

// "LABEL: text", or the text alone without a label.
void logLine(std::string_view labelClass, const std::string& text) {
    platform::runtime().debugLog().write(
        labelClass.empty() ? text : std::string(labelClass) + ": " + text);
}

// The rule lines of `tr`: 57 hyphens, or 57 full stops for numero 1.
std::string ruleLine(int numero) {
    return std::string(57, numero == 1 ? '.' : '-');
}
} // namespace

void Tes::t(const DynValue& text, std::string_view labelClass) {
    if (tracesToLog_) {
        logLine(labelClass, text.text());
    }
}

void Tes::tr(std::string_view labelClass, int numero) {
    // Goes through t(), so the tracing flag holds for rule lines too.
    t(ruleLine(numero), labelClass);
}

void Tes::tError(std::string_view textFunction, const DynValue& text, std::string_view labelClass) {
    if (!tracesToLog_) {
        return;
    }
    const std::string where = "erreur dans " + std::string(textFunction) + "() : ";
    if (!text.isList()) {
        logLine(labelClass, where + text.text());
        return;
    }
    // One log line per element, each with the full prefix: "a" and "b" from "load" give "erreur
    // dans load() : a" and "erreur dans load() : b". An empty list logs nothing.
    for (const DynValue& line : text.asList()) {
        logLine(labelClass, where + line.text());
    }
}

void Tes::define() {}

void Tes::defineGpu() {}

void Tes::displayCorner(unsigned) {}

void Tes::addButton(const DynValue&, const DynValue&, bool) {}

// The console's containers are never created in this configuration, so there is nothing to
// show or take off; the flag alone records the wish.
void Tes::setIsDisplay(bool display) {
    isDisplay_ = display;
}

void Tes::displayBackground(const std::shared_ptr<display::DisplayObjectContainer>& parent,
                            std::uint32_t color, double width, double height) {
    if (!parent) {
        LuMisc::tError("Tes", "displayBackground", "Le parent du fond est absent.");
        return;
    }
    const double screenWidth = Def::SCREEN ? Def::SCREEN->stageWidth() : 0;
    const double screenHeight = Def::SCREEN ? Def::SCREEN->stageHeight() : 0;
    // A size of 0 stands for the stage's: width 0 and height 50 on a stage of 800 by 600 give 800
    // by 50. Without a stage it stays 0. Index 0 places the quad before the children already
    // there.
    parent->addChildAt(std::make_shared<PlaQuadStr>(width != 0 ? width : screenWidth,
                                                    height != 0 ? height : screenHeight, color),
                       0);
}

void Tes::reset() {
    isDisplay_ = false;
    // Tracing is off after a reset, so t(), tr() and tError() stay silent until the flag is set
    // again.
    tracesToLog_ = false;
    CONSOLE_TEXT_SIZE = 15;
}
