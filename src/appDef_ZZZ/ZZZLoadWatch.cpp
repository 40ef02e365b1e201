#include "appDef_ZZZ/ZZZLoadWatch.h"

#include "platform/Runtime.h"
#include "vexa/lumo/core/LuMisc.h"
#include "base/object/StaticReset.h"

#include <array>

namespace {

// The classes whose reports mean that a file was missing or could not be read as data.
constexpr std::array<std::string_view, 3> LOADER_CLASSES = {"LuXML", "LuIntegration", "Lu2StrText"};

const StaticReset::Registration forgetsTheFailure(&ZZZLoadWatch::reset);

constexpr std::string_view ALERT_TITLE = "Zibbo";

} // namespace

void ZZZLoadWatch::start() {
    LuMisc::setReportListener([](std::string_view textClass, const std::string& report) {
        if (isLoaderReport(textClass)) {
            fail(report);
        }
    });
}

void ZZZLoadWatch::stop() {
    LuMisc::setReportListener({});
}

void ZZZLoadWatch::fail(const std::string& report) {
    if (hasFailed()) {
        return;
    }
    report_ = report.empty() ? "?" : report;
    platform::runtime().dialogs().showAlert(std::string(ALERT_TITLE), report_, {"OK"}, [](int) {});
}

bool ZZZLoadWatch::isLoaderReport(std::string_view textClass) {
    for (std::string_view loader : LOADER_CLASSES) {
        if (textClass == loader) {
            return true;
        }
    }
    return false;
}

void ZZZLoadWatch::reset() {
    report_.clear();
}
