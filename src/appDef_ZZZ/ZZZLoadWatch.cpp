#include "appDef_ZZZ/ZZZLoadWatch.h"

#include "base/object/StaticReset.h"
#include "plug/element/PlaDialogQueue.h"
#include "vexa/lumo/core/LuMisc.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The classes whose reports mean that a file was missing or could not be read as data.
constexpr std::array<std::string_view, 3> LOADER_CLASSES = {"LuXML", "LuIntegration", "Lu2StrText"};

const StaticReset::Registration forgetsTheFailure(&ZZZLoadWatch::reset);

constexpr std::string_view ALERT_TITLE = "Zibbo";

// An error report as a person reads it: its lines, which the report joins with carriage returns
// (they overwrite one another on a terminal), on lines of their own, without the rules that
// frame it in the debug log.
std::string linesOf(const std::string& report) {
    std::string lines;
    std::size_t from = 0;
    while (from <= report.size()) {
        const std::size_t end = std::min(report.find_first_of("\r\n", from), report.size());
        const std::string_view line = std::string_view(report).substr(from, end - from);
        const bool rule = !line.empty() && line.find_first_not_of('-') == std::string_view::npos;
        if (!rule) {
            lines += (lines.empty() ? "" : "\n") + std::string(line);
        }
        from = end + 1;
    }
    return lines;
}

} // namespace

void ZZZLoadWatch::start() {
    // An earlier failure is not cleared here and would still stop the load.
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
    const std::string said = report.empty() ? "?" : linesOf(report);
    report_ += (report_.empty() ? "" : "\n") + said;
    waiting_ += (waiting_.empty() ? "" : "\n") + said;
    showWaiting();
}

void ZZZLoadWatch::showWaiting() {
    if (alertOpen_ || waiting_.empty()) {
        return;
    }
    alertOpen_ = true;
    const std::string shown = std::exchange(waiting_, {});
    PlaDialogQueue::show({std::string(ALERT_TITLE), shown, {"OK"}}, [](int) {
        alertOpen_ = false;
        showWaiting();
    });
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
    waiting_.clear();
    alertOpen_ = false;
}
