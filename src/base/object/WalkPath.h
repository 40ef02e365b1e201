#pragma once

#include "base/object/DynValue.h"

#include <vector>

// The lists, bags and objects a walk of nested values is inside, so a walk can tell a value
// that holds itself and stop instead of looping forever.
class WalkPath {
public:
    // The report line of a walk that meets a value holding itself.
    static constexpr const char* LOOP_REPORT =
        "L'objet se contient lui-même : cette branche n'est pas parcourue.";

    // True when the walk is already inside `value`: stepping into it again would loop.
    bool holds(const DynValue& value) const;
    void enter(const DynValue& value) { path_.push_back(identity(value)); }
    // Steps back out of the last value entered.
    void leave() { path_.pop_back(); }

private:
    static const void* identity(const DynValue& value);

    std::vector<const void*> path_;
};
