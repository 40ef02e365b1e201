#pragma once

#include "base/object/DynValue.h"

#include <gtest/gtest.h>

// Deep comparison of two values for tests: lists element by element, bags key by key,
// numbers by value (NaN equal to NaN), other references by identity. The failure message
// names the path of the first difference.
testing::AssertionResult sameValue(const DynValue& actual, const DynValue& expected);
