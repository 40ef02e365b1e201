#pragma once

#include "vexa/lumo/core/object/DynValue.h"

// The `param` bag of a target that can hold one: the entry "param" of a bag, or the `param` of
// a framework object (its own bag, or a property it offers under that name). A falsy entry
// becomes an empty bag first. Null for a target that cannot hold one.
BagRef holdParamBag(const DynValue& target);
