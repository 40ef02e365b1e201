#pragma once

#include "base/object/DynValue.h"
#include "base/object/FrameworkObject.h"
#include "base/object/FunctionValue.h"
#include "base/object/WalkPath.h"

#include <memory>
#include <string_view>

// The framework's stored call: a function with arguments bound in advance and, optionally, a
// target on which the function is looked up by name at the moment of the call. Every callback
// the framework takes is a call value (a plain function or a LuFunction) run by directCall.
class LuFunction : public FrameworkObject {
public:
    LuFunction(DynValue callValue, const DynValue& argumentValue = {}, DynValue targetValue = {});
    static std::shared_ptr<LuFunction> create(DynValue call, DynValue argument = {},
                                              DynValue target = {});

    std::string_view kindName() const override { return "LuFunction"; }

    const MemberTable& members() const override;
    // `call`, `argument` and `target` read and write the fields; `callFunction` only reads.

    // Without a target, the function to run; with one, the name of its operation to run.
    const DynValue& call() const { return call_; }
    void setCall(DynValue call) { call_ = std::move(call); }
    // The bound arguments: a list is kept as it is (shared), another truthy value becomes a
    // one-element list, a falsy one the empty list.
    const dyn::ListRef& argument() const { return argument_; }
    void setArgument(const DynValue& argument);
    const DynValue& target() const { return target_; }
    void setTarget(DynValue target) { target_ = std::move(target); }
    // The function to run: `call` itself, or the target's operation named `call`, found now.
    // Null, after a report, when the target has no such operation.
    dyn::FunctionRef callFunction() const;

    // Runs a call value with the caller's leading arguments, then the bound ones, then the
    // caller's trailing ones. A falsy call value does nothing; any other kind is reported.
    static void directCall(const DynValue& callValue, const dyn::List& argumentsBegin = {},
                           const dyn::List& argumentsEnd = {});
    // Runs `function`; a failure is reported, and when the function declares exactly as many
    // parameters as it was given, it runs once more unprotected so a second failure travels.
    static void callWithArguments(const dyn::FunctionRef& function, const dyn::List& arguments);

    // A copy of `initFunction` whose bound arguments are followed by `arguments`.
    static std::shared_ptr<LuFunction> getFunctionFrom(const LuFunction& initFunction,
                                                       const dyn::List& arguments = {});
    // A copy of `initFunction` with each of `arguments` in turn put before the bound ones, so
    // they end up in reverse order ahead of them.
    static std::shared_ptr<LuFunction> getFunctionWith(const LuFunction& initFunction,
                                                       const dyn::List& arguments = {});

    // Calls `call` with each entry value of a bag (with `recursive`, with each leaf of the
    // nested bags); any other value is passed whole, once.
    static void forEachKeyCall(const DynValue& object, const DynValue& call,
                               bool recursive = false);
    // Calls `call` with each display child of `target` that is not a vector shape, each
    // before its own children; `recursive` false stops at the direct children.
    static void forEachChildCall(const DynValue& call, const DynValue& target,
                                 bool recursive = false);
    // Runs the operation named by `call` on `target`, then on its children the same way, with
    // one reference re-targeted at every element; `recursive` false stops at the direct ones.
    static void forEachChildCallBy(const DynValue& call, const DynValue& target,
                                   bool recursive = false);

    // Frame-timed calls, each an "enterFrame" handler of `group` under `id` (by default
    // "timeCall" and a random key). Scheduling under the id of a pending one replaces it.
    // Runs `call` once, on the (frames + 1)-th visit of its handler.
    static void timeCall(const DynValue& call, double frames = 1, std::string_view id = "",
                         std::string_view group = "global");
    // Runs `call` on each of the first frames + 1 visits, starting with the first.
    static void instantCall(const DynValue& call, double frames = 1, std::string_view id = "",
                            std::string_view group = "global");
    // Runs `call` once, on the first visit at which the properties of `element` match the bag
    // `value`: a value awaits an equal one, "*" any but null, ["not", v] any but v.
    static void checkCall(const DynValue& call, const DynValue& element, const DynValue& value,
                          std::string_view id = "", std::string_view group = "global");
    // Forgets every pending frame-timed call (with LuEvent::reset, for a new stage).
    static void resetTimedCalls();

private:
    static void forEachKeyCallGuarded(const DynValue& object, const DynValue& call, bool recursive,
                                      WalkPath& path);

    DynValue call_;
    dyn::ListRef argument_;
    DynValue target_;
};
