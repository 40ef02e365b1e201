#pragma once

#include <string>
#include <string_view>

// Watches the application's load for files that could not be read or used. The loaders
// report such a file and leave its tracker entry incomplete, so the splash stays; the first
// report of the load is also shown once in an alert, so that whoever looks at a splash that
// will never finish learns why.
class ZZZLoadWatch {
public:
    // Listens to the reports of the file loaders until stop().
    static void start();
    static void stop();
    // A file of the load could not be used: `report` names it. The first one is shown in an
    // alert.
    static void fail(const std::string& report);

    static bool hasFailed() { return !report_.empty(); }
    // The first failure's report, empty while none came.
    static const std::string& report() { return report_; }

    static void reset();

private:
    static bool isLoaderReport(std::string_view textClass);

    static inline std::string report_;
};
