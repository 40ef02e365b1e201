/*
 * Compares containers by the address of the object they refer to, so two equal but separate lists
 * do not count as the same one.
 */
#include "base/object/WalkPath.h"

#include <algorithm>

const void* WalkPath::identity(const DynValue& value) {
    switch (value.kind()) {
    case DynKind::List:
        return value.listRef().get();
    case DynKind::Bag:
        return value.bagRef().get();
    case DynKind::Object:
        return value.objectRef().get();
    default:
        return nullptr; // a scalar cannot hold anything
    }
}

bool WalkPath::holds(const DynValue& value) const {
    const void* id = identity(value);
    // enter() pushes null for a scalar, so without the id test a later scalar would seem held.
    return id && std::find(path_.begin(), path_.end(), id) != path_.end();
}
