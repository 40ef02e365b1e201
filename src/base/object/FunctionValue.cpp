/*
 * Runs function values after checking the argument count, and wraps bodies that take any count.
 */
#include "base/object/FunctionValue.h"

DynValue FunctionValue::call(const dyn::List& arguments) const {
    if (!acceptsAnyCount()) {
        const int given = static_cast<int>(arguments.size());
        // With 3 declared and 1 required, an empty list fails with "expected 1 to 3, got 0".
        if (given > declared || given < required) {
            throw Failure("Argument count mismatch on " + (name.empty() ? "function" : name) +
                          ": expected " +
                          (required == declared
                               ? std::to_string(declared)
                               : std::to_string(required) + " to " + std::to_string(declared)) +
                          ", got " + std::to_string(given) + ".");
        }
    }
    // A function without a body returns undefined.
    return body ? body(arguments) : DynValue();
}

dyn::FunctionRef makeVariadicFunction(std::function<DynValue(const dyn::List&)> body,
                                      std::string name) {
    // The declared count stays at its default, ANY_COUNT, so call skips the check.
    auto value = std::make_shared<FunctionValue>();
    value->body = std::move(body);
    value->name = std::move(name);
    return value;
}
