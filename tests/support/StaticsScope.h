#pragma once

#include "base/object/StaticReset.h"

// Clears the statics of every module, through the one registered reset, on entry and on exit:
// a test starts from nothing and leaves nothing for the next. Declared after the test runtime,
// it clears while the runtime is still there.
class StaticsScope {
public:
    StaticsScope() { StaticReset::resetAll(); }
    ~StaticsScope() { StaticReset::resetAll(); }
    StaticsScope(const StaticsScope&) = delete;
    StaticsScope& operator=(const StaticsScope&) = delete;
};
