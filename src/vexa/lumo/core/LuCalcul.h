#pragma once

#include "base/object/DynValue.h"

#include <string_view>

// Small calculations written as text: an operator character in front of a number, such as
// "<50" or "+10". With an empty operator, the operator is read from the front of `value2`.
class LuCalcul {
public:
    // The value read as a number.
    static double convert(const DynValue& value);
    // "=" (or none): loosely equal; ">": greater; "<": at most; "!": not loosely equal; any
    // other operator: false.
    static bool checkMathForState(double value1, const DynValue& value2,
                                  std::string_view operatorText = "");
    // "=": value2; "+", "-", "/", "*": that operation; any other operator: value1 unchanged.
    static double applyMathByOperator(double value1, const DynValue& value2,
                                      std::string_view operatorText = "");
};
