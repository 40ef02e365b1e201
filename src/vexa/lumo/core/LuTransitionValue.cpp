/*
 * Holds the values of a transition and offers them by name through one table, built on first use
 * and shared by the instances.
 */
#include "vexa/lumo/core/LuTransitionValue.h"

#include <algorithm>
#include <iterator>

// Only a falsy speed is replaced: 0 or null gives a new list [-100, 100], while an empty list is
// truthy and is kept.
LuTransitionValue::LuTransitionValue(DynValue pStart, DynValue pEnd, double pStep,
                                     const DynValue& pSpeed, DynValue target)
    : start_(std::move(pStart)), end_(std::move(pEnd)), step_(pStep),
      speed_(pSpeed.truthy() ? pSpeed : DynValue::list({-100, 100})), target_(std::move(target)) {}

const MemberTable& LuTransitionValue::members() const {
    static const PropertyTable<LuTransitionValue> table =
        PropertyTable<LuTransitionValue>()
            .member<&LuTransitionValue::start>("start")
            .member<&LuTransitionValue::end>("end")
            .member<&LuTransitionValue::step>("step")
            .member<&LuTransitionValue::speed>("speed")
            .member<&LuTransitionValue::target>("target");
    return table;
}
