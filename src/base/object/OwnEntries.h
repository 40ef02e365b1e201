#pragma once

#include "base/object/DynValue.h"

#include <string>
#include <utility>
#include <vector>

// A snapshot of the own entries of a bag (in its iteration order) or of a list (its indices
// as texts, in order); nothing for any other value. Being a copy, it stays valid while the
// caller changes the container.
std::vector<PropertyBag::Entry> ownEntries(const DynValue& container);

// Writes `value` under `key` in a bag, at the index `key` of a list (when it is one), or as
// the property `key` of a framework object; other values are left alone.
void setOwnEntry(const DynValue& container, const std::string& key, const DynValue& value);
