/*
 * Places elements by angle and distance, stretches one between two points and tests whether two
 * rectangles meet. getDirectionTo only computes a point; setDirectionTo writes it to the target,
 * and applyRepulseEffect reuses that path with an angle of its own. applyRopeEffect relies on
 * setRealScale for the size.
 */
#include "vexa/lumo/core/LuElement.h"
#include "vexa/lumo/core/LuNumber.h"
#include "vexa/lumo/core/LuObject.h"
#include "base/object/FrameworkObject.h"

#include <cmath>
#include <numbers>

namespace {

double numberOf(const DynValue& value, std::string_view name) {
    return value.get(name).toNumber();
}

void place(const DynValue& target, double x, double y) {
    if (target.isObject()) {
        target.objectRef()->setProperty("x", x);
        target.objectRef()->setProperty("y", y);
    }
}

} // namespace

DynValue LuElement::getDirectionTo(const DynValue& target, double distance, const DynValue& param) {
    const DynValue options = LuObject::defineByDefault(
        param, DynValue::bag({{"rotation", target.get("rotation")}, {"multiply", 1}}));
    // Rotations are in degrees. From (10, 20) with rotation 90 and distance 5, the point is (10,
    // 25) but for rounding; a multiply of -1 gives (10, 15).
    const double radians =
        numberOf(options, "rotation") * numberOf(options, "multiply") * std::numbers::pi / 180;
    return DynValue::bag({{"x", numberOf(target, "x") + std::cos(radians) * distance},
                          {"y", numberOf(target, "y") + std::sin(radians) * distance}});
}

void LuElement::setDirectionTo(const DynValue& target, double distance, const DynValue& param) {
    const DynValue point = getDirectionTo(target, distance, param);
    place(target, numberOf(point, "x"), numberOf(point, "y"));
}

void LuElement::applyRopeEffect(const DynValue& target, const DynValue& point1,
                                const DynValue& point2, const DynValue& param) {
    const DynValue options = LuObject::defineByDefault(
        param, DynValue::bag({{"position", DynValue::bag({{"x", 0}, {"y", 0}})}, {"size", 0}}));
    const DynValue shift = options.get("position");
    // The position is the midpoint plus the shift: points at x 0 and 30 with a shift of 5 give x
    // 20.
    place(target, (numberOf(point1, "x") + numberOf(point2, "x")) / 2 + numberOf(shift, "x"),
          (numberOf(point1, "y") + numberOf(point2, "y")) / 2 + numberOf(shift, "y"));
    // A plain number makes setRealScale set both width and height to it.
    setRealScale(target, LuNumber::getDistance(point1, point2) + numberOf(options, "size"));
    if (target.isObject()) {
        target.objectRef()->setProperty("rotation", LuNumber::getAngle(point1, point2));
    }
}

void LuElement::applyRepulseEffect(const DynValue& target, const DynValue& point, double strength) {
    // The rotation given here takes precedence over the target's own, which is left unchanged.
    setDirectionTo(target, strength,
                   DynValue::bag({{"rotation", LuNumber::getAngle(point, target)}}));
}

bool LuElement::checkZoneCollision(const DynValue& zone1, const DynValue& zone2) {
    const double x1 = numberOf(zone1, "x");
    const double y1 = numberOf(zone1, "y");
    const double x2 = numberOf(zone2, "x");
    const double y2 = numberOf(zone2, "y");
    // Touching edges count only when zone1 is on the left or above: with widths of 10, x 0 against
    // 10 passes the horizontal test, 10 against 0 does not.
    return x1 < x2 + numberOf(zone2, "width") && x1 + numberOf(zone1, "width") >= x2 &&
           y1 < y2 + numberOf(zone2, "height") && y1 + numberOf(zone1, "height") >= y2;
}
