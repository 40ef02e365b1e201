/*
 * Computes with numbers that arrive as doubles or as dynamic values: random draws, comparisons,
 * rounding, geometry, limits and conversions to and from text. Variants that take a list or a bag
 * read their operands and hand them to the plain method, with a fallback for a missing list
 * element that suits it: NaN makes a comparison false, NO_LIMIT turns a bound off. The file keeps
 * no state of its own, but changeToStringOrNumber rewrites the bags and lists it is given.
 */
#include "vexa/lumo/core/LuNumber.h"

#include "base/object/NumberText.h"
#include "base/object/Utf8Text.h"
#include "platform/Runtime.h"
#include "vexa/lumo/core/LuCalcul.h"
#include "vexa/lumo/core/LuCore.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuObject.h"
#include "vexa/lumo/core/LuString.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <utility>

namespace {

constexpr double PI = 3.141592653589793;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Ties go up, also below zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

// The bounds in order; getRandom(5) and getRandom(5, 1) both mean from 0 to 5.
void orderBounds(double& min, double& max) {
    // A `max` of 1 under a larger `min` is read as the default; other reversed pairs are swapped,
    // so (5, 2) means from 2 to 5.
    if (min > max && max == 1) {
        max = min;
        min = 0;
    } else if (min > max) {
        std::swap(min, max);
    }
}

// A uniform number of `source` from min (included) to max (excluded).
double drawInRange(double min, double max, bool round,
                   platform::RandomSource& source = platform::runtime().randomSource()) {
    orderBounds(min, max);
    // Rounding comes after scaling, so `max` itself can then come up: from 0 to 3, an x of 2.5 or
    // more gives 3.
    const double x = source.next() * (max - min) + min;
    return round ? roundHalfUp(x) : x;
}

// Element `index` of a list read as a number; `fallback` when the list has no such element.
double numberAt(const DynValue& list, std::size_t index, double fallback) {
    if (!list.isList() || index >= list.asList().size() || list.asList()[index].isUndefined()) {
        return fallback;
    }
    return list.asList()[index].toNumber();
}

double coordinate(const DynValue& point, std::string_view axis) {
    return point.get(axis).toNumber();
}

// Scalars come back as a new value, while bags and lists are changed where they are, so every
// holder of the same one sees the result. `visiting` holds the containers being converted at the
// moment, told apart by address, not content.
DynValue convertInPlace(const DynValue& value, std::unordered_set<const void*>& visiting) {
    if (!value.isBag() && !value.isList()) {
        const double number = value.toNumber();
        return std::isnan(number) ? DynValue(value.text()) : DynValue(number);
    }
    const void* identity = value.isBag() ? static_cast<const void*>(value.bagRef().get())
                                         : static_cast<const void*>(value.listRef().get());
    // A bag that holds itself is converted once, not followed forever.
    if (!visiting.insert(identity).second) {
        return value;
    }
    auto convertEntry = [&](DynValue& entry) {
        if (entry.isText() || entry.isNumber() || entry.isList() || entry.isBag()) {
            entry = convertInPlace(entry, visiting);
        }
    };
    if (value.isBag()) {
        for (auto& entry : value.asBag()) {
            convertEntry(entry.second);
        }
    } else {
        for (DynValue& entry : value.asList()) {
            convertEntry(entry);
        }
    }
    visiting.erase(identity);
    return value;
}

} // namespace

double LuNumber::_wholeNumber(double value) {
    return std::isfinite(value) ? std::trunc(value) : 0;
}

double LuNumber::getRandom(double min, double max, const DynValue& param) {
    const DynValue options =
        LuObject::defineByDefault(param, DynValue::bag({{"round", false}, {"mode", "full"}}));
    const DynValue mode = options.get("mode");
    if (mode.isText() && mode.textValue() == "full") {
        return drawInRange(min, max, options.get("round").truthy());
    }
    if (mode.isText() && mode.textValue() == "border") {
        // The bounds are put in order first, so border mode turns (5, 1) into 0 or 5.
        // getRandomBoolean calls getRandom again, but in full mode, so it goes no deeper.
        orderBounds(min, max);
        return LuMisc::getRandomBoolean() ? min : max;
    }
    return 0;
}

double LuNumber::getRandomRounded(double min, double max) {
    return drawInRange(min, max, true);
}

double LuNumber::getRandomRounded(double min, double max, platform::RandomSource& source) {
    return drawInRange(min, max, true, source);
}

double LuNumber::getRandomWithArray(const DynValue& list, const DynValue& param) {
    // The fallbacks equal getRandom's own defaults, so a list with 5 alone becomes (5, 1) and
    // draws from 0 to 5.
    return getRandom(numberAt(list, 0, 0), numberAt(list, 1, 1), param);
}

double LuNumber::getRandomWithCalcul(const DynValue& min, const DynValue& max,
                                     const DynValue& param) {
    return getRandom(LuCalcul::convert(min), LuCalcul::convert(max), param);
}

bool LuNumber::isEven(double number) {
    // 3 halves to 1.5, which rounds to 2 and differs; 4 halves to 2 and stays. A fraction such as
    // 2.5 is not even either.
    return number / 2 == roundHalfUp(number / 2);
}

bool LuNumber::isBetween(double value, double min, double max) {
    return min < value && value < max;
}

bool LuNumber::isBetweenWithArray(double value, const DynValue& minAndMax) {
    return isBetween(value, numberAt(minAndMax, 0, NaN), numberAt(minAndMax, 1, NaN));
}

bool LuNumber::isBetweenWithObject(double value, const DynValue& minAndMax) {
    return isBetween(value, minAndMax.get("min").toNumber(), minAndMax.get("max").toNumber());
}

bool LuNumber::isNear(double valueCheck, double valueReference, double tolerance) {
    return valueReference - tolerance <= valueCheck && valueCheck <= valueReference + tolerance;
}

bool LuNumber::isInDirection(const DynValue& element, const DynValue& target, double tolerance) {
    const double angle = getAngle(element, target);
    const double rotation = element.get("rotation").toNumber();
    if (isNear(rotation, angle, tolerance)) {
        return true;
    }
    // Near the half turn the tolerance wraps around to the other side of -180/180.
    if (rotation + tolerance > 180) {
        // A rotation of 175 with tolerance 10 reaches 185, which is -175 on the other side, so an
        // angle of -178 counts as a hit.
        return angle < rotation + tolerance - 360;
    }
    if (rotation - tolerance < -180) {
        return angle > rotation - tolerance + 360;
    }
    return false;
}

double LuNumber::getBetween(double value1, double value2, double ratio) {
    const double low = std::min(value1, value2);
    const double high = std::max(value1, value2);
    return low + (high - low) * ratio / 100;
}

double LuNumber::getBetweenWithArray(const DynValue& list, double ratio) {
    return getBetween(numberAt(list, 0, NaN), numberAt(list, 1, NaN), ratio);
}

double LuNumber::getRound(double value, double numberAfterComma, std::string_view mode) {
    // Shifts the wanted decimals in front of the point: 3.14159 with 2 becomes 314.159, then 314,
    // then 3.14. A negative count works on tens, so 47 with -1 gives 50.
    const double scale = std::pow(10, numberAfterComma);
    if (mode == "round") {
        return roundHalfUp(value * scale) / scale;
    }
    if (mode == "floor") {
        return std::floor(value * scale) / scale;
    }
    if (mode == "ceil") {
        return std::ceil(value * scale) / scale;
    }
    return value;
}

double LuNumber::getNearest(double value, double min, double max) {
    return std::fabs(max - value) < std::fabs(min - value) ? max : min;
}

DynValue LuNumber::getNearestWithArray(double value, const DynValue& list) {
    DynValue nearest = 0;
    double nearestDistance = std::numeric_limits<double>::infinity();
    if (!list.isList()) {
        return nearest;
    }
    for (const DynValue& element : list.asList()) {
        const double distance = std::fabs(element.toNumber() - value);
        // A NaN distance fails this test, which is what passes over elements that are no number,
        // and the strict sign keeps the earlier of two equals. The element is returned as it
        // stands, not as the number read from it.
        if (distance < nearestDistance) {
            nearest = element;
            nearestDistance = distance;
        }
    }
    return nearest;
}

double LuNumber::getAverage(const DynValue& list) {
    if (!list.isList() || list.asList().empty()) {
        return NaN;
    }
    double sum = 0;
    for (const DynValue& element : list.asList()) {
        const double number = element.toNumber();
        if (!std::isnan(number)) {
            sum += number;
        }
    }
    // Skipped elements still count in the divisor: 2, "x" and 4 give 6 / 3 = 2.
    return sum / static_cast<double>(list.asList().size());
}

double LuNumber::getAngle(const DynValue& target1, const DynValue& target2, double shift) {
    // The direction runs from `target1` to `target2`: (0, 0) to (0, 1) is 90. `shift` is added
    // last, so the result can leave the range from -180 to 180.
    return std::atan2(coordinate(target2, "y") - coordinate(target1, "y"),
                      coordinate(target2, "x") - coordinate(target1, "x")) *
               180 / PI +
           shift;
}

double LuNumber::getDistance(const DynValue& target1, const DynValue& target2) {
    return getDistanceWithValues(coordinate(target1, "x"), coordinate(target1, "y"),
                                 coordinate(target2, "x"), coordinate(target2, "y"));
}

double LuNumber::getDistanceWithValues(double x1, double y1, double x2, double y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double LuNumber::setLimit(double value, double min, double max) {
    // The upper bound is tested first and wins when the bounds cross: 5 with `min` 10 and `max` 3
    // gives 3. NaN fails both tests and is returned unchanged.
    if (max != NO_LIMIT && value > max) {
        return max;
    }
    if (min != NO_LIMIT && value < min) {
        return min;
    }
    return value;
}

double LuNumber::setLimitWithArray(double value, const DynValue& list) {
    return setLimit(value, numberAt(list, 0, NO_LIMIT), numberAt(list, 1, NO_LIMIT));
}

std::string LuNumber::changeToString(double value, double numberDecimal) {
    const double whole = _wholeNumber(value);
    const std::string sign = whole < 0 ? "-" : "";
    const std::string digits = numberToText(std::fabs(whole));
    // The sign takes up one of the wanted characters: -5 with 3 leaves 2 for digits, giving "-05".
    const double width = _wholeNumber(numberDecimal) - static_cast<double>(sign.size());
    const std::size_t padding = width > static_cast<double>(digits.size())
                                    ? static_cast<std::size_t>(width) - digits.size()
                                    : 0;
    return sign + std::string(padding, '0') + digits;
}

std::string LuNumber::changeToStringOfThousand(double value) {
    const double whole = _wholeNumber(value);
    const std::string digits = numberToText(std::fabs(whole));
    // From 1e21 up the text form is an exponent form, which has no groups of digits.
    if (digits.find('e') != std::string::npos) {
        return numberToText(whole);
    }
    std::string grouped = whole < 0 ? "-" : "";
    return grouped.append(LuString::setLoop(digits, " ", 3, "end"));
}

DynValue LuNumber::changeToStringOrNumber(const DynValue& value) {
    std::unordered_set<const void*> visiting;
    return convertInPlace(value, visiting);
}

int LuNumber::changeHexadecimalToInt(const DynValue& value) {
    const std::vector<std::string>& digits = LuCore::listHexadecimal();
    // The position in the list is the digit's value, and the match is exact, so a lowercase letter
    // gives -1.
    const auto found = std::find(digits.begin(), digits.end(), value.text());
    return found == digits.end() ? -1 : static_cast<int>(found - digits.begin());
}

std::string LuNumber::changeToHexadecimal(double value) {
    const double whole = _wholeNumber(value);
    const std::vector<std::string>& digits = LuCore::listHexadecimal();
    // Values past either end take the nearest digit, which also keeps the index inside the list:
    // 20 gives "F" and -3 gives "0".
    if (whole >= 16) {
        return digits.back();
    }
    if (whole < 0) {
        return digits.front();
    }
    return digits[static_cast<std::size_t>(whole)];
}

int LuNumber::changeColorToPercent(std::string_view color) {
    const std::vector<std::string_view> characters = Utf8Text::characters(color);
    if (characters.empty()) {
        return 0;
    }
    int sum = 0;
    for (std::string_view character : characters) {
        sum += changeHexadecimalToInt(character);
    }
    // Averages the digits against the highest, 15, with no weight for their place: "80" gives 8 /
    // 30, so 26 after the cut.
    return static_cast<int>(
        std::trunc(static_cast<double>(sum) / (static_cast<double>(characters.size()) * 15) * 100));
}

DynValue LuNumber::changeToTimes(double value) {
    const double whole = _wholeNumber(value);
    double minutes = std::floor(whole / 60);
    const double seconds = std::fmod(whole, 60);
    // Hours come from the full minutes, so they must be taken before the minutes are reduced: 3725
    // gives 62 minutes, then 1 hour, 2 minutes and 5 seconds.
    const double hours = std::floor(minutes / 60);
    minutes = std::fmod(minutes, 60);
    return DynValue::bag({{"seconds", seconds}, {"minutes", minutes}, {"hours", hours}});
}

double LuNumber::changeFromTimes(const DynValue& seconds, double minutes, double hours) {
    if (seconds.isBag()) {
        return changeFromTimes(seconds.get("seconds"), seconds.get("minutes").toNumber(),
                               seconds.get("hours").toNumber());
    }
    // Each part is cut on its own before the sum: 1.9 seconds and 1.5 minutes make 61.
    return _wholeNumber(seconds.toNumber()) + 60 * _wholeNumber(minutes) +
           60 * 60 * _wholeNumber(hours);
}
