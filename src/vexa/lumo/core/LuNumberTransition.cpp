#include "vexa/lumo/core/LuNumber.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Far beyond any animation; keeps a corrupt count from exhausting memory.
constexpr double MAX_STEPS = 1e6;

int wholeSteps(double steps) {
    return std::isfinite(steps) ? static_cast<int>(std::clamp(std::trunc(steps), 0.0, MAX_STEPS))
                                : 0;
}

// The values from `begin` to `end` in `steps` steps whose size departs from the mean by
// +easing % at the start down to -easing % at the end; `end` closes the list whatever the
// steps added up to.
std::vector<double> easedValues(double begin, double end, int steps, double easing) {
    std::vector<double> values{begin};
    if (steps > 1) {
        const std::vector<double> ramp =
            easing == 0 ? std::vector<double>() : easedValues(easing, -easing, steps - 1, 0);
        const double mean = (end - begin) / steps;
        for (int i = 0; i <= steps - 2; ++i) {
            const double departure = ramp.empty() ? 0 : ramp[static_cast<std::size_t>(i)];
            values.push_back(values.back() + mean * (1 + departure / 100));
        }
    }
    values.push_back(end);
    return values;
}

void appendValues(dyn::List& list, const std::vector<double>& values, std::size_t from) {
    for (std::size_t i = from; i < values.size(); ++i) {
        list.emplace_back(values[i]);
    }
}

} // namespace

dyn::List LuNumber::getTransition(double valueBegin, double valueEnd, double steps,
                                  const DynValue& speed) {
    const int whole = wholeSteps(steps);
    dyn::List values;
    if (!speed.isList() || speed.asList().size() < 2) {
        const DynValue easing =
            speed.isList() && !speed.asList().empty() ? speed.asList()[0] : speed;
        appendValues(values, easedValues(valueBegin, valueEnd, whole, easing.toNumber()), 0);
        return values;
    }
    // One segment per easing, each over an equal share of the distance; the segments' start
    // values are left out, the first one's included.
    const dyn::List& easings = speed.asList();
    const double shares = static_cast<double>(easings.size());
    const int largerShare = static_cast<int>(std::ceil(whole / shares));
    const int smallerShare = static_cast<int>(std::floor(whole / shares));
    const double shareLength = (valueEnd - valueBegin) / shares;
    double segmentBegin = valueBegin;
    for (std::size_t j = 0; j < easings.size(); ++j) {
        const double segmentEnd = valueBegin + shareLength * static_cast<double>(j + 1);
        const int segmentSteps =
            static_cast<int>(values.size()) + largerShare > whole ? smallerShare : largerShare;
        appendValues(values,
                     easedValues(segmentBegin, segmentEnd, segmentSteps, easings[j].toNumber()), 1);
        segmentBegin = segmentEnd;
    }
    return values;
}

double LuNumber::setTransition(double valueStart, double valueEnd, double speed, double tolerance,
                               bool isRotation) {
    if (isRotation) {
        // Both angles in (0, 360], then the start moved by a turn so that the way to the end
        // is the short one.
        auto turned = [](double angle) {
            const double inTurn = std::fmod(angle, 360.0);
            return inTurn <= 0 ? inTurn + 360 : inTurn;
        };
        valueStart = turned(valueStart);
        valueEnd = turned(valueEnd);
        if (valueStart - valueEnd <= -180) {
            valueStart += 360;
        }
        if (valueStart - valueEnd >= 180) {
            valueStart -= 360;
        }
    }
    const double step = (valueEnd - valueStart) / speed;
    return std::abs(step) > tolerance ? valueStart + step : valueEnd;
}
