/*
 * Follows fingers on the stage from begin to end and passes each change to one callback. Real
 * events enter through feed and made-up ones through simulate; both scale the coordinates and run
 * the same begin, move and end steps. The steps share a map of points by id, a list of ids in
 * order of arrival, and at most one pair of fingers. A move or end whose id is not tracked is
 * ignored.
 */
#include "vexa/lumo/ges/LuTouch.h"

#include "platform/Runtime.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuObject.h"
#include "base/object/FunctionValue.h"
#include "base/object/StaticReset.h"
#include "vexa/lumo/ges/LuTouchDouble.h"
#include "vexa/lumo/ges/LuTouchMode.h"
#include "vexa/lumo/ges/LuTouchPoint.h"

#include <algorithm>
#include <map>

namespace {

// `points` and `listTouch` hold the same ids and must change together: the map finds a point, the
// list tells which finger came first. The std::less<> comparator lets the map be searched with a
// string_view.
struct TouchState {
    double sizeScene = 1;
    std::map<std::string, std::shared_ptr<LuTouchPoint>, std::less<>> points;
    std::vector<std::string> listTouch;
    std::shared_ptr<LuTouchDouble> pair;
    DynValue call;

    // A pair and the points still in it hold each other: let go of both sides.
    void forget() {
        if (pair) {
            for (const std::string& id : pair->listTouch()) {
                pair->removeTouch(id);
            }
        }
        pair.reset();
        points.clear();
        listTouch.clear();
        call = {};
        sizeScene = 1;
    }
    // Dropping the pointers alone would leave the pair and its points keeping each other alive, so
    // destruction goes through forget as well.
    ~TouchState() { forget(); }
};

TouchState& state() {
    static TouchState touch;
    return touch;
}

const StaticReset::Registration clearsTheTouches(&LuTouch::reset);

// An id of 3 becomes "_3", the key used throughout the tracking.
std::string pointId(const DynValue& event) {
    return "_" + event.get("touchPointID").text();
}

void report(const std::shared_ptr<LuTouchPoint>& point) {
    LuFunction::directCall(state().call, {DynValue(point)});
}

void end(const std::string& id, double x, double y);

// When an id is already tracked, its old point first goes through a full end at its last position,
// report included. The new point then joins the back of the arrival list.
void begin(const std::string& id, double x, double y) {
    TouchState& touch = state();
    if (touch.points.contains(id)) {
        // The same id again without its end: the finger it named is over.
        end(id, touch.points[id]->x(), touch.points[id]->y());
    }
    auto point = std::make_shared<LuTouchPoint>(id, x, y);
    touch.points[id] = point;
    touch.listTouch.push_back(id);
    // The pair takes the two earliest fingers still down. It is not remade while one exists, even
    // if only one of its fingers remains: with _1 and _2 paired, once _1 ends a new _3 stays
    // outside. After _2 ends too, a pair can form again at the next begin that finds two fingers
    // down.
    if (!touch.pair && touch.listTouch.size() >= 2) {
        touch.pair =
            LuTouchDouble::make(touch.points[touch.listTouch[0]], touch.points[touch.listTouch[1]]);
    }
    report(point);
}

// The tracked point of `id` at its new position and phase, or null when the finger is not
// followed (it began before the tracking).
std::shared_ptr<LuTouchPoint> place(const std::string& id, double x, double y, int mode) {
    const std::shared_ptr<LuTouchPoint> point = LuTouch::getTouch(id);
    if (point) {
        point->place(x, y, mode);
    }
    return point;
}

void move(const std::string& id, double x, double y) {
    const std::shared_ptr<LuTouchPoint> point = place(id, x, y, LuTouchMode::MOVE);
    if (!point) {
        return;
    }
    TouchState& touch = state();
    // The point has already been placed, so the refresh comes after the new position is stored. A
    // finger outside the pair does not trigger it.
    if (touch.pair && touch.pair->active() && touch.pair->getTouch(id)) {
        touch.pair->refresh();
    }
    report(point);
}

void end(const std::string& id, double x, double y) {
    const std::shared_ptr<LuTouchPoint> point = place(id, x, y, LuTouchMode::END);
    if (!point) {
        return;
    }
    TouchState& touch = state();
    if (touch.pair && touch.pair->getTouch(id)) {
        touch.pair->removeTouch(id);
        // The pair is let go only when its last finger leaves; until then doubleTouch still
        // returns it.
        if (touch.pair->listTouch().empty()) {
            touch.pair.reset();
        }
    }
    // Reported before the id is erased, so the callback can still find the point with getTouch,
    // although the pair has already released it.
    report(point);
    std::erase(touch.listTouch, id);
    touch.points.erase(id);
}

using Step = void (*)(const std::string& id, double x, double y);

// With a scene factor of 0.5, a stageX of 200 reaches the step as 100.
void feed(Step step, const DynValue& event) {
    const double size = state().sizeScene;
    step(pointId(event), event.get("stageX").toNumber() * size,
         event.get("stageY").toNumber() * size);
}

struct Subscription {
    std::string_view event;
    std::string_view id;
    Step step;
};

constexpr Subscription SUBSCRIPTIONS[] = {{"touchBegin", "LuTouch_begin", &begin},
                                          {"touchEnd", "LuTouch_up", &end},
                                          {"touchMove", "LuTouch_move", &move}};

// A coordinate of a made-up report: `x` unless absent or 0, else `stageX`; 0 when both are
// absent, so that a report without a position cannot spoil a pair's measures.
double simulated(const DynValue& value, std::string_view key, std::string_view stageKey) {
    const DynValue given = value.get(key);
    // {x: 0, stageX: 40} gives 40, because a 0 is not truthy; {x: 0} alone gives 0.
    const DynValue chosen = given.truthy() ? given : value.get(stageKey);
    return chosen.isNullish() ? 0 : chosen.toNumber();
}

} // namespace

void LuTouch::defineGlobalEvent(const DynValue& stage) {
    platform::runtime().touchPoints().setEnabled(true);
    for (const Subscription& subscription : SUBSCRIPTIONS) {
        LuEvent::addEvent(stage, DynValue(makeFunction([step = subscription.step](DynValue event) {
                              feed(step, event);
                          })),
                          subscription.event, subscription.id);
    }
}

// Listeners are removed by event and id, so the stage argument is not needed. Points still tracked
// are left in place, and reset lets go of them.
void LuTouch::removeGlobalEvent(const DynValue&) {
    platform::runtime().touchPoints().setEnabled(false);
    for (const Subscription& subscription : SUBSCRIPTIONS) {
        LuEvent::removeEventById(subscription.event, subscription.id);
    }
}

std::shared_ptr<LuTouchPoint> LuTouch::getTouch(std::string_view id) {
    const auto found = state().points.find(id);
    return found == state().points.end() ? nullptr : found->second;
}

void LuTouch::simulate(std::string_view stateName, const DynValue& value) {
    // Without a touchPointID the report gets a fixed one, so successive simulated calls act on the
    // same finger.
    const DynValue report =
        LuObject::defineByDefault(value, DynValue::bag({{"touchPointID", "touchSimulate"}}));
    const std::string id = pointId(report);
    if (stateName != "begin" && !getTouch(id)) {
        return;
    }
    const Step step = stateName == "begin"  ? &begin
                      : stateName == "end"  ? &end
                      : stateName == "move" ? &move
                                            : nullptr;
    // An unknown state name leaves the step null and nothing happens.
    if (step) {
        const double size = state().sizeScene;
        step(id, simulated(report, "x", "stageX") * size, simulated(report, "y", "stageY") * size);
    }
}

double LuTouch::sizeScene() {
    return state().sizeScene;
}
void LuTouch::setSizeScene(double size) {
    state().sizeScene = size;
}
void LuTouch::setCall(const DynValue& call) {
    state().call = call;
}
// A reference to the live list: a begin or end changes it while the caller holds it, so copy it
// before doing anything that may feed touches.
const std::vector<std::string>& LuTouch::listTouch() {
    return state().listTouch;
}
// Also a live reference, which becomes null when the pair is released; copy the pointer to keep
// the pair.
const std::shared_ptr<LuTouchDouble>& LuTouch::doubleTouch() {
    return state().pair;
}

// Fingers are dropped without an end report, and the callback and scene factor go too. The event
// listeners stay registered.
void LuTouch::reset() {
    state().forget();
}
