/*
 * Hands each message to the caller's function when one is set, otherwise to the object layer,
 * prefixed "display: ".
 */
#include "display/DisplayReport.h"

#include "base/object/ObjectReport.h"

#include <string>

namespace display {

void reportDisplayProblem(std::string_view message, const ReportCall& call) {
    if (call) {
        call(message);
    } else {
        reportObjectProblem("display: " + std::string(message));
    }
}

} // namespace display
