#pragma once

#include <functional>
#include <string_view>

// Where the object layer reports misuse (a write to a read-only property): the debug log of
// the installed runtime, which sets the call when it is installed; nowhere before that.
using ObjectReportCall = std::function<void(std::string_view message)>;

void setObjectReportCall(ObjectReportCall call);
void reportObjectProblem(std::string_view message);
