/*
 * Finds the bag under "param" in a bag or a framework object, making an empty one where the rules
 * allow, and returns a reference through which callers can fill it.
 */
#include "base/object/ParamBag.h"

#include "base/object/FrameworkObject.h"

namespace {

constexpr std::string_view PARAM = "param";

} // namespace

dyn::BagRef holdParamBag(const DynValue& target, ParamCreation creation) {
    if (target.isBag()) {
        DynValue& param = target.asBag()[PARAM];
        if (!param.truthy()) {
            param = DynValue::bag();
        }
        return param.isBag() ? param.bagRef() : nullptr;
    }
    if (!target.isObject()) {
        return nullptr;
    }
    FrameworkObject& object = *target.objectRef();
    if (object.param()) {
        return object.param();
    }
    if (creation == ParamCreation::AsProperty) {
        if (!object.getProperty(PARAM).isBag()) {
            object.setProperty(PARAM, DynValue::bag());
        }
    } else if (!object.hasProperty(PARAM)) {
        return nullptr;
    } else if (!object.getProperty(PARAM).truthy()) {
        object.setProperty(PARAM, DynValue::bag());
    }
    // The property is read back rather than the new bag returned directly, so the result is what
    // the object really holds; a truthy value that is no bag gives null.
    const DynValue param = object.getProperty(PARAM);
    return param.isBag() ? param.bagRef() : nullptr;
}

DynValue bagOrNew(const DynValue& value) {
    return value.isBag() ? value : DynValue::bag();
}
