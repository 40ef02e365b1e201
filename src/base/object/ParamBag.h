#pragma once

#include "base/object/DynValue.h"

enum class ParamCreation {
    // Only where the object offers a `param` property; a falsy one becomes an empty bag.
    WhereOffered,
    // Also as a new property of an object that keeps what it is given (the transitions' rule);
    // a value that is no bag is replaced.
    AsProperty,
};

// The `param` bag of a target that can hold one: the entry "param" of a bag (a falsy entry
// becomes an empty bag first), or the `param` of a framework object (its own bag, else its
// property of that name, made as `creation` says). Null for a target that cannot hold one.
dyn::BagRef holdParamBag(const DynValue& target,
                         ParamCreation creation = ParamCreation::WhereOffered);

// An option bag: `value` when it is a bag, else a new empty one.
DynValue bagOrNew(const DynValue& value);
