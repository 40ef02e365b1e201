#pragma once

#include "base/object/DynValue.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

// The one failure type that travels: raised inside a called function, caught by the frame loop.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A plain function as the framework calls it: it declares a number of parameters and requires
// some of them (the others have defaults), or it accepts any number of arguments.
struct FunctionValue {
    static constexpr int ANY_COUNT = -1;

    std::function<DynValue(const dyn::List&)> body;
    int declared = ANY_COUNT;
    int required = 0;
    std::string name;

    bool acceptsAnyCount() const { return declared == ANY_COUNT; }
    // Runs the body; a count outside [required, declared] fails before the body runs.
    DynValue call(const dyn::List& arguments) const;
};

namespace function_detail {
template <class F> struct Arity : Arity<decltype(&F::operator())> {};
template <class C, class R, class... A> struct Arity<R (C::*)(A...) const> {
    static constexpr int value = sizeof...(A);
};
template <class C, class R, class... A> struct Arity<R (C::*)(A...)> {
    static constexpr int value = sizeof...(A);
};

template <class F, std::size_t... I>
DynValue invoke(F& f, const dyn::List& arguments, std::index_sequence<I...>) {
    auto argument = [&](std::size_t index) {
        return index < arguments.size() ? arguments[index] : DynValue();
    };
    if constexpr (std::is_void_v<decltype(f(argument(I)...))>) {
        f(argument(I)...);
        return DynValue();
    } else {
        return DynValue(f(argument(I)...));
    }
}
} // namespace function_detail

// A function value from a lambda taking DynValue parameters: it declares as many parameters as
// the lambda has, of which the first `required` (all by default) must be given.
template <class F> dyn::FunctionRef makeFunction(F f, int required = -1, std::string name = {}) {
    constexpr int arity = function_detail::Arity<F>::value;
    auto value = std::make_shared<FunctionValue>();
    value->declared = arity;
    value->required = required < 0 ? arity : required;
    value->name = std::move(name);
    value->body = [f = std::move(f)](const dyn::List& arguments) mutable {
        return function_detail::invoke(f, arguments, std::make_index_sequence<arity>{});
    };
    return value;
}

// A function value that takes any number of arguments as one list.
dyn::FunctionRef makeVariadicFunction(std::function<DynValue(const dyn::List&)> body,
                                      std::string name = {});
