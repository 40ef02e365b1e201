#pragma once

#include "vexa/lumo/core/LuCore.h"

// Puts the trace settings back to their defaults on entry and on exit, so a test that changes
// them leaves no trace of it in the next.
class TraceSettingsScope {
public:
    TraceSettingsScope() { reset(); }
    ~TraceSettingsScope() { reset(); }
    TraceSettingsScope(const TraceSettingsScope&) = delete;
    TraceSettingsScope& operator=(const TraceSettingsScope&) = delete;

private:
    static void reset() {
        LuCore::valueTraceEffect = "";
        LuCore::triggerTraceExplain = true;
        LuCore::triggerTraceSilence = false;
    }
};
