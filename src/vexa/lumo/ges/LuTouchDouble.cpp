/*
 * Compares where two fingers are now with where they were when they were paired. The constructor
 * measures the points once and keeps the result as the baseline; refresh later replaces only the
 * current measures, from which rotation and size are derived. Lookup by id uses strong references,
 * measuring uses weak ones. Since make leaves points and pair holding each other, removeTouch must
 * be called for both ids before the pair lets go of them.
 */
#include "vexa/lumo/ges/LuTouchDouble.h"

#include "vexa/lumo/core/LuNumber.h"
#include "vexa/lumo/ges/LuTouchPoint.h"

#include <algorithm>
#include <utility>

namespace {

std::string textOf(const std::weak_ptr<LuTouchPoint>& point) {
    const std::shared_ptr<LuTouchPoint> alive = point.lock();
    return alive ? alive->textForm() : DynValue::null().text();
}

} // namespace

LuTouchDouble::LuTouchDouble(std::shared_ptr<LuTouchPoint> first,
                             std::shared_ptr<LuTouchPoint> second)
    : id_(first->id() + second->id()), points_{first, second}, first_(first), second_(second),
      data_(std::make_shared<PropertyBag>()) {
    refresh();
    // The baseline is copied from the first refresh, so rotation() begins at 0, and size() at 1
    // for points that lie apart. Later refreshes leave it alone: a start angle of 30 and a present
    // one of 75 give a rotation of 45.
    rotationActual_ = rotationInit_;
    sizeActual_ = sizeInit_;
}

std::shared_ptr<LuTouchDouble> LuTouchDouble::make(std::shared_ptr<LuTouchPoint> first,
                                                   std::shared_ptr<LuTouchPoint> second) {
    auto pair = std::make_shared<LuTouchDouble>(first, second);
    // Done here and not in the constructor, since the points take a shared_ptr and none owns the
    // pair until make_shared has returned.
    first->setDoubleTouch(pair);
    second->setDoubleTouch(pair);
    return pair;
}

std::string LuTouchDouble::textForm() const {
    return "[LuTouchDouble id=" + id_ + " TouchePoint1=" + textOf(first_) +
           " TouchePoint2=" + textOf(second_) + " size=" + DynValue(size()).text() +
           " rotation=" + DynValue(rotation()).text() + "]";
}

std::vector<std::string> LuTouchDouble::listTouch() const {
    std::vector<std::string> ids;
    for (const std::shared_ptr<LuTouchPoint>& point : points_) {
        ids.push_back(point->id());
    }
    return ids;
}

std::shared_ptr<LuTouchPoint> LuTouchDouble::getTouch(const std::string& id) const {
    const auto found = std::find_if(points_.begin(), points_.end(),
                                    [&](const auto& point) { return point->id() == id; });
    return found == points_.end() ? nullptr : *found;
}

// The order of the points does not matter: x values of 30 and 10 give 10 + 20 / 2 = 20. Once
// either point no longer exists, the result is a default Point.
display::Point LuTouchDouble::center() const {
    const std::shared_ptr<LuTouchPoint> first = first_.lock();
    const std::shared_ptr<LuTouchPoint> second = second_.lock();
    if (!first || !second) {
        return {};
    }
    // The smaller coordinate plus half the difference, on each axis.
    const auto midway = [](double a, double b) { return std::min(a, b) + std::abs(a - b) / 2; };
    return {midway(first->x(), second->x()), midway(first->y(), second->y())};
}

void LuTouchDouble::refresh() {
    const std::shared_ptr<LuTouchPoint> first = first_.lock();
    const std::shared_ptr<LuTouchPoint> second = second_.lock();
    // With one point gone there is no line to measure, so the last values stay.
    if (!first || !second) {
        return;
    }
    rotationInit_ = LuNumber::getAngle(DynValue(first), DynValue(second));
    sizeInit_ = LuNumber::getDistance(DynValue(first), DynValue(second));
}

// An id that is not in the pair removes nothing but still makes the pair inactive.
void LuTouchDouble::removeTouch(const std::string& id) {
    std::erase_if(points_, [&](const auto& point) { return point->id() == id; });
    active_ = false;
}

const MemberTable& LuTouchDouble::members() const {
    static const PropertyTable<LuTouchDouble> table =
        PropertyTable<LuTouchDouble>(&FrameworkObject::members())
            .readOnly("id", [](const LuTouchDouble& pair) { return pair.id_; })
            .readOnly("listTouch",
                      [](const LuTouchDouble& pair) {
                          // A new list is built at each read, so changing it leaves points_ as it
                          // was.
                          dyn::List ids;
                          for (const std::string& id : pair.listTouch()) {
                              ids.emplace_back(id);
                          }
                          return DynValue::list(std::move(ids));
                      })
            .member<&LuTouchDouble::active>("active")
            .member<&LuTouchDouble::rotationActual>("rotationActual")
            .member<&LuTouchDouble::sizeActual>("sizeActual")
            .member<&LuTouchDouble::rotationInit>("rotationInit")
            .member<&LuTouchDouble::sizeInit>("sizeInit")
            .member<&LuTouchDouble::rotation>("rotation")
            .member<&LuTouchDouble::size>("size")
            .readOnly("data", [](const LuTouchDouble& pair) { return DynValue(pair.data_); });
    return table;
}
