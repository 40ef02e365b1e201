#pragma once

#include "base/object/DynValue.h"

#include <string>
#include <string_view>

namespace platform {
class RandomSource;
}

// The framework's operations on numbers, and the one source of every random choice: all
// random draws go through getRandom, and through it to the runtime's uniform source or to a
// stream of it that the caller hands over. Points are any values with `x` and `y`; angles are
// in degrees. Arguments declared as whole numbers are cut toward zero (a value that is no
// finite number counts as 0).
class LuNumber {
public:
    // From min (included) to max (excluded); options `round` (false: rounded half up, so both
    // bounds come up half as often as the numbers between them) and `mode` ("full"; "border"
    // gives min or max with equal chances; any other mode gives 0), filled in place.
    // getRandom(5) draws from 0 to 5.
    static double getRandom(double min = 0, double max = 1, const DynValue& param = {});
    // getRandom(min, max, {round: true}) without an option bag.
    static double getRandomRounded(double min, double max);
    // The same drawn from `source` instead of the runtime's.
    static double getRandomRounded(double min, double max, platform::RandomSource& source);
    static double getRandomWithArray(const DynValue& list, const DynValue& param = {});
    static double getRandomWithCalcul(const DynValue& min = 0, const DynValue& max = 1,
                                      const DynValue& param = {});

    static bool isEven(double number);
    static bool isBetween(double value, double min, double max);
    static bool isBetweenWithArray(double value, const DynValue& minAndMax);
    static bool isBetweenWithObject(double value, const DynValue& minAndMax);
    static bool isNear(double valueCheck, double valueReference, double tolerance = 0.1);
    // Whether the element's rotation points at the target, within `tolerance` degrees.
    static bool isInDirection(const DynValue& element, const DynValue& target,
                              double tolerance = 10);

    // `ratio` percent of the way from the smaller value to the larger.
    static double getBetween(double value1, double value2, double ratio = 50);
    static double getBetweenWithArray(const DynValue& list, double ratio = 50);
    // `mode` "round" (half up), "floor" or "ceil"; any other mode leaves the value as it is.
    static double getRound(double value, double numberAfterComma = 0,
                           std::string_view mode = "round");
    static double getNearest(double value, double min, double max);
    // The element nearest to `value` (the earlier on a tie), passing over elements that are no
    // number; 0 for a list without any.
    static DynValue getNearestWithArray(double value, const DynValue& list);
    // The sum of the elements that read as numbers over the count of all elements.
    static double getAverage(const DynValue& list);
    static double getAngle(const DynValue& target1, const DynValue& target2, double shift = 0);
    static double getDistance(const DynValue& target1, const DynValue& target2);
    static double getDistanceWithValues(double x1, double y1, double x2, double y2);

    // A bound of exactly NO_LIMIT (the default) is no bound.
    static constexpr double NO_LIMIT = 0.066;
    static double setLimit(double value, double min = NO_LIMIT, double max = NO_LIMIT);
    static double setLimitWithArray(double value, const DynValue& list);

    // The digits padded with "0" to `numberDecimal` characters; a minus sign stays in front.
    static std::string changeToString(double value, double numberDecimal = 2);
    // The digits grouped by three from the right, separated by a blank.
    static std::string changeToStringOfThousand(double value);
    // Scalars read as numbers where they can, else their text form; bags and lists are
    // converted entry by entry in place and returned.
    static DynValue changeToStringOrNumber(const DynValue& value);
    // "0"-"9" and "A"-"F" give 0 to 15; anything else -1.
    static int changeHexadecimalToInt(const DynValue& value);
    static std::string changeToHexadecimal(double value);
    // The brightness of a text of hexadecimal digits, from 0 to 100.
    static int changeColorToPercent(std::string_view color);
    // A bag with `seconds`, `minutes` and `hours` (not wrapped).
    static DynValue changeToTimes(double value);
    // `seconds` is a number or a bag with `seconds`, `minutes` and `hours`.
    static double changeFromTimes(const DynValue& seconds, double minutes = 0, double hours = 0);

    // The values from valueBegin to valueEnd over `steps` (cut to a whole number) with the
    // easing `speed`: a number S makes the step size depart from the mean by +S % at the start
    // down to -S % at the end (steps + 1 values, the start included); a list of easings cuts
    // the distance into equal segments, one per easing (the start left out).
    static dyn::List getTransition(double valueBegin, double valueEnd, double steps = 10,
                                   const DynValue& speed = 0);
    // One step of an exponential approach: a `speed`-th of the way, or the end itself once the
    // step is within `tolerance`. With `isRotation`, angles in degrees taken the short way.
    static double setTransition(double valueStart, double valueEnd, double speed = 10,
                                double tolerance = 0.1, bool isRotation = false);

private:
    static double _wholeNumber(double value);
};
