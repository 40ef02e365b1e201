#include "vexa/lumo/core/LuCalcul.h"

#include "base/object/NumberText.h"
#include "base/object/Utf8Text.h"

#include <cmath>
#include <string>

namespace {

struct Operation {
    std::string operatorText;
    DynValue operand;
};

// An empty operator is read from the front of the operand's text form, unless that first
// character reads as a number (a digit or a blank), in which case the operand is compared as
// it stands.
Operation readOperation(const DynValue& value2, std::string_view operatorText) {
    // A given operator leaves value2 whole, even if its text begins with an operator character.
    if (!operatorText.empty()) {
        return {std::string(operatorText), value2};
    }
    const std::string text = value2.text();
    const std::string first = Utf8Text::substring(text, 0, 1);
    if (!std::isnan(textToNumber(first))) {
        return {"=", value2};
    }
    // "<50" splits into "<" and 50. A minus sign counts as an operator too: "-5" means subtract 5,
    // not the number -5. The size in bytes is skipped, since the first character may take several.
    return {first, DynValue(textToNumber(std::string_view(text).substr(first.size())))};
}

} // namespace

double LuCalcul::convert(const DynValue& value) {
    return value.toNumber();
}

bool LuCalcul::checkMathForState(double value1, const DynValue& value2,
                                 std::string_view operatorText) {
    const Operation operation = readOperation(value2, operatorText);
    const std::string& op = operation.operatorText;
    if (op == "=") {
        return DynValue(value1).looseEquals(operation.operand);
    }
    if (op == "!") {
        return !DynValue(value1).looseEquals(operation.operand);
    }
    if (op == ">") {
        return value1 > operation.operand.toNumber();
    }
    // The bound belongs to this side: 50 passes "<50" and fails ">50".
    if (op == "<") {
        return value1 <= operation.operand.toNumber();
    }
    return false;
}

double LuCalcul::applyMathByOperator(double value1, const DynValue& value2,
                                     std::string_view operatorText) {
    const Operation operation = readOperation(value2, operatorText);
    const std::string& op = operation.operatorText;
    // Converted up front because every known operator needs a number, "=" included.
    const double operand = operation.operand.toNumber();
    if (op == "=") {
        return operand;
    }
    if (op == "+") {
        return value1 + operand;
    }
    if (op == "-") {
        return value1 - operand;
    }
    if (op == "*") {
        return value1 * operand;
    }
    if (op == "/") {
        return value1 / operand;
    }
    return value1;
}
