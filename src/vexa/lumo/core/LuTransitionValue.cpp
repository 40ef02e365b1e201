#include "vexa/lumo/core/LuTransitionValue.h"

#include <algorithm>
#include <iterator>

LuTransitionValue::LuTransitionValue(DynValue pStart, DynValue pEnd, double pStep,
                                     const DynValue& pSpeed, DynValue target)
    : start_(std::move(pStart)), end_(std::move(pEnd)), step_(pStep),
      speed_(pSpeed.truthy() ? pSpeed : DynValue::list({-100, 100})), target_(std::move(target)) {}

bool LuTransitionValue::isField(std::string_view name) {
    static constexpr std::string_view FIELDS[] = {"start", "end", "step", "speed", "target"};
    return std::find(std::begin(FIELDS), std::end(FIELDS), name) != std::end(FIELDS);
}

DynValue LuTransitionValue::getProperty(std::string_view name) const {
    if (name == "start") {
        return start_;
    }
    if (name == "end") {
        return end_;
    }
    if (name == "step") {
        return step_;
    }
    if (name == "speed") {
        return speed_;
    }
    if (name == "target") {
        return target_;
    }
    return FrameworkObject::getProperty(name);
}

void LuTransitionValue::setProperty(std::string_view name, const DynValue& value) {
    if (!isField(name)) {
        FrameworkObject::setProperty(name, value);
    }
}

bool LuTransitionValue::hasProperty(std::string_view name) const {
    return isField(name) || FrameworkObject::hasProperty(name);
}
