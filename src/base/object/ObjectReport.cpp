/*
 * Keeps one process-wide callback and hands each problem message to it, dropping the message while
 * no callback is set.
 */
#include "base/object/ObjectReport.h"

#include <utility>

namespace {
ObjectReportCall& reportCall() {
    static ObjectReportCall call;
    return call;
}
} // namespace

void setObjectReportCall(ObjectReportCall call) {
    reportCall() = std::move(call);
}

void reportObjectProblem(std::string_view message) {
    if (const ObjectReportCall& call = reportCall()) {
        call(message);
    }
}
