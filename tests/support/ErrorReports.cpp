/*
 * Splits a log into reports in one pass, switching between inside and outside at each line that
 * equals the rule exactly.
 */
#include "support/ErrorReports.h"

std::vector<std::vector<std::string>> errorReports(const std::vector<std::string>& logLines) {
    const std::string rule(61, '-');
    std::vector<std::vector<std::string>> reports;
    std::vector<std::string> current;
    bool inside = false;
    for (const std::string& line : logLines) {
        if (line == rule) {
            if (inside) {
                reports.push_back(current);
                current.clear();
            }
            // A report whose closing rule never comes is not returned.
            inside = !inside;
        } else if (inside) {
            current.push_back(line);
        }
    }
    return reports;
}
