/*
 * Keeps the identity, latest position and phase of one finger as plain state, with nothing
 * computed from it. The start position is set once at construction, while place, the setters and
 * the values property overwrite the rest.
 */
#include "vexa/lumo/ges/LuTouchPoint.h"

#include "vexa/lumo/ges/LuTouchDouble.h"
#include "vexa/lumo/ges/LuTouchMode.h"

#include <utility>

LuTouchPoint::LuTouchPoint(std::string id, double x, double y)
    : id_(std::move(id)), x_(x), y_(y), init_{x, y}, mode_(LuTouchMode::BEGIN),
      data_(std::make_shared<PropertyBag>()) {}

std::string LuTouchPoint::textForm() const {
    return "[LuTouchPoint id=" + id_ + " x=" + DynValue(x_).text() + " y=" + DynValue(y_).text() +
           " mode=" + DynValue(mode_).text() + "]";
}

void LuTouchPoint::place(double x, double y, int mode) {
    x_ = x;
    y_ = y;
    mode_ = mode;
}

// All three keys are needed: an absent one is not skipped but converted like the others, replacing
// the old value. The mode loses any fraction (2.9 becomes 2) and must fit an int.
void LuTouchPoint::setValues(const DynValue& values) {
    place(values.get("x").toNumber(), values.get("y").toNumber(),
          static_cast<int>(values.get("mode").toNumber()));
}

const MemberTable& LuTouchPoint::members() const {
    // Built at the first call and shared by all points. The values entry is there for writing;
    // reading it gives an empty DynValue.
    static const PropertyTable<LuTouchPoint> table =
        PropertyTable<LuTouchPoint>(&FrameworkObject::members())
            .readOnly("id", [](const LuTouchPoint& point) { return point.id_; })
            .member<&LuTouchPoint::x, &LuTouchPoint::setX>("x")
            .member<&LuTouchPoint::y, &LuTouchPoint::setY>("y")
            .member<&LuTouchPoint::mode, &LuTouchPoint::setMode>("mode")
            .readOnly("data", [](const LuTouchPoint& point) { return DynValue(point.data_); })
            .readOnly("doubleTouch",
                      [](const LuTouchPoint& point) {
                          return point.doubleTouch_ ? DynValue(point.doubleTouch_)
                                                    : DynValue::null();
                      })
            .property(
                "values", [](const LuTouchPoint&) { return DynValue(); },
                [](LuTouchPoint& point, const DynValue& values) { point.setValues(values); });
    return table;
}
