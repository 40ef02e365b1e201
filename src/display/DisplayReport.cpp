#include "display/DisplayReport.h"

#include "platform/Runtime.h"

#include <string>

namespace display {

void reportDisplayProblem(std::string_view message, const ReportCall& call) {
    if (call) {
        call(message);
    } else if (platform::hasRuntime()) {
        platform::runtime().log("display: " + std::string(message));
    }
}

} // namespace display
