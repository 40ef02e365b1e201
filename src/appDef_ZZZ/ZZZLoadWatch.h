#pragma once

#include <string>
#include <string_view>

// Watches the application's load, the framework's own files included, for files that could not
// be read or used. The loaders report such a file and leave its tracker entry incomplete, so the
// splash stays; every report of the load is also shown in an alert, so that whoever looks at a
// splash that will never finish learns why: the first at once, those that come while an alert
// is open together in the next.
class ZZZLoadWatch {
public:
    // Listens to the reports of the file loaders until stop().
    static void start();
    static void stop();
    // A file of the load could not be used: `report` names it.
    static void fail(const std::string& report);

    static bool hasFailed() { return !report_.empty(); }
    // The reports of the failures, one after the other in lines, empty while none came.
    static const std::string& report() { return report_; }

    static void reset();

private:
    static bool isLoaderReport(std::string_view textClass);
    static void showWaiting();

    static inline std::string report_;
    static inline std::string waiting_; // the reports no alert has shown yet
    static inline bool alertOpen_ = false;
};
