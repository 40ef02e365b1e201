/*
 * Turns the event hub's pointer events into one shared state that the accessors read. Presses and
 * releases get their stage position by walking from the target up to the stage, whereas moves take
 * the event's stage coordinates directly. All three pass through update, which shifts the old
 * position into the memo before storing the new one. A press opens a click, and a later move that
 * goes too far from the press point ends it.
 */
#include "vexa/lumo/ges/LuMouse.h"

#include "vexa/lumo/core/LuCore.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuNumber.h"
#include "base/object/FunctionValue.h"
#include "base/object/StaticReset.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view CLASS_NAME = "LuMouse";
constexpr std::string_view GROUP = "LuMouse";

using display::Point;

// The initial values here are also what reset restores, since it assigns a fresh MouseState.
struct MouseState {
    Point position;
    Point positionBySize;
    Point memo;
    Point memoBySize;
    Point down;
    Point up;
    bool isDown = false;
    bool isMoving = false;
    bool isClick = false;
    double distanceClick = 25;
    double sizeScene = 1;
    bool hasToCheckParent = true;
};

MouseState& state() {
    static MouseState mouse;
    return mouse;
}

const StaticReset::Registration clearsTheMouse(&LuMouse::reset);

// `reached` is in stage pixels. The old values must be saved before they are overwritten. With a
// scene factor of 2, a report at (230, 50) gives positionBySize (115, 25).
void update(Point reached) {
    MouseState& mouse = state();
    mouse.memo = mouse.position;
    mouse.position = reached;
    mouse.memoBySize = mouse.positionBySize;
    mouse.positionBySize = {reached.x / mouse.sizeScene, reached.y / mouse.sizeScene};
}

// Only writes the report; the caller still records a position afterwards.
void reportUnplaced(std::string_view operation, const DynValue& target) {
    LuMisc::tError(
        CLASS_NAME, operation,
        DynValue::list(
            {"Attention ! En raison de bug relatif à la position dela souris par "
             "rapport aux éléments,",
             "ce dernier a besoin de les sonder pour donner la valeur x,y absolue.",
             "L'élément " + target.text() +
                 " concerné a besoin d'être dans un parent ou d'avoir un objet param qui",
             "contient le paramètre «parent».",
             "( Ce bug arrive surtout si l'élément concerné est removeChild() en "
             "réaction au mouse down ou up )"}));
}

// The element above `element`: its parent or, once taken off the display, its param's parent.
DynValue above(const DynValue& element) {
    const DynValue parent = element.get("parent");
    return parent.isNullish() ? element.get("param").get("parent") : parent;
}

// False for everything while there is no stage, in which case a walk ends by running out of
// parents.
bool isStage(const DynValue& element) {
    const dyn::ObjectRef& stage = LuCore::stage();
    return stage && element.isObject() && element.objectRef() == stage;
}

// `placeable` tells whether the target has anything above it; `broken` tells that the chain ended
// before reaching the stage.
struct Walk {
    Point position;
    bool placeable = false;
    bool broken = false;
};

// The stage position of a press or release: the local position plus the translations of the
// target and every element above it, times the scene factor. Scale and rotation are ignored.
Walk walk(const DynValue& event) {
    const DynValue target = event.get("target");
    Walk result{{event.get("localX").toNumber(), event.get("localY").toNumber()}};
    result.placeable = !above(target).isNullish();
    // With nothing to climb, the local position is returned as it is, without the scene factor.
    if (!result.placeable) {
        return result;
    }
    // The stage test comes before the addition, so the stage's own offset is not counted. Local
    // (5, 5) in a target at (10, 20), inside a parent at (100, 0) on the stage, sums to (115, 25);
    // a factor of 2 makes it (230, 50).
    for (DynValue element = target; !isStage(element);) {
        result.position.x += element.get("x").toNumber();
        result.position.y += element.get("y").toNumber();
        element = above(element);
        if (element.isNullish()) {
            // The sum gathered so far is kept and still scaled, so a broken walk yields a partial
            // position.
            result.broken = true;
            break;
        }
    }
    result.position.x *= state().sizeScene;
    result.position.y *= state().sizeScene;
    return result;
}

void down(const DynValue& event) {
    MouseState& mouse = state();
    mouse.isDown = true;
    mouse.isClick = true;
    mouse.isMoving = false;
    const DynValue target = event.get("target");
    if (mouse.hasToCheckParent && isStage(target)) {
        reportUnplaced("down", target);
    }
    update(walk(event).position);
    // Read after update, so it is the new position; move measures the click distance from this
    // point.
    mouse.down = mouse.position;
}

// Leaves isClick alone, so code running after the release can still ask whether the press was a
// click.
void up(const DynValue& event) {
    MouseState& mouse = state();
    mouse.isDown = false;
    mouse.isMoving = false;
    const Walk reached = walk(event);
    // An unplaceable target returns from walk before `broken` can be set, so at most one of these
    // two reports is written. Turning the check off silences them without changing the position.
    if (mouse.hasToCheckParent && !reached.placeable) {
        reportUnplaced("up", event.get("target"));
    }
    if (mouse.hasToCheckParent && reached.broken) {
        LuMisc::tError(CLASS_NAME, "up", "Relachement hors-écran");
    }
    update(reached.position);
    mouse.up = mouse.position;
}

// isMoving becomes true even with no button pressed and stays so until the next press or release;
// a pointer at rest does not clear it.
void move(const DynValue& event) {
    MouseState& mouse = state();
    mouse.isMoving = true;
    update({event.get("stageX").toNumber(), event.get("stageY").toNumber()});
    // The comparison is strict: with the threshold at 25, a distance of 25 keeps the click and 26
    // ends it. Coming back near the press point does not restore it; that takes a new press.
    if (mouse.isClick &&
        LuNumber::getDistanceWithValues(mouse.position.x, mouse.position.y, mouse.down.x,
                                        mouse.down.y) > mouse.distanceClick) {
        mouse.isClick = false;
    }
}

struct Subscription {
    std::string_view event;
    std::string_view id;
    void (*handler)(const DynValue&);
};

// Registration and removal both loop over this table, so their events and ids stay matched.
constexpr Subscription SUBSCRIPTIONS[] = {
    {"mouseDown", "down", &down}, {"mouseUp", "up", &up}, {"mouseMove", "move", &move}};

} // namespace

void LuMouse::defineGlobalEvent() {
    for (const Subscription& subscription : SUBSCRIPTIONS) {
        LuEvent::addGlobalEvent(
            DynValue(
                makeFunction([handler = subscription.handler](DynValue event) { handler(event); })),
            subscription.event, GROUP, subscription.id, DynValue::bag({{"hasEvent", true}}));
    }
}

void LuMouse::removeGlobalEvent() {
    for (const Subscription& subscription : SUBSCRIPTIONS) {
        LuEvent::removeGlobalEvent(subscription.event, {}, subscription.id, GROUP);
    }
}

double LuMouse::x() {
    return state().position.x;
}
double LuMouse::y() {
    return state().position.y;
}
display::Point LuMouse::position() {
    return state().position;
}
display::Point LuMouse::positionBySize() {
    return state().positionBySize;
}
display::Point LuMouse::positionMemo() {
    return state().memo;
}
display::Point LuMouse::positionMemoBySize() {
    return state().memoBySize;
}
display::Point LuMouse::positionDown() {
    return state().down;
}
display::Point LuMouse::positionUp() {
    return state().up;
}
bool LuMouse::isDown() {
    return state().isDown;
}
bool LuMouse::isMoving() {
    return state().isMoving;
}
bool LuMouse::isClick() {
    return state().isClick;
}
double LuMouse::distanceClick() {
    return state().distanceClick;
}
// The threshold is read at each move, so a change also applies to a press in progress.
void LuMouse::setDistanceClick(double distance) {
    state().distanceClick = distance;
}
double LuMouse::sizeScene() {
    return state().sizeScene;
}
// positionBySize is not recomputed here; the new factor takes effect from the next report.
void LuMouse::setSizeScene(double size) {
    state().sizeScene = size;
}
void LuMouse::setHasToCheckParent(bool check) {
    state().hasToCheckParent = check;
}

void LuMouse::reset() {
    state() = MouseState{};
}
