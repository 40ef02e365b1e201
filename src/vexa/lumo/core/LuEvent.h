#pragma once

#include "base/object/DynValue.h"

#include <cstddef>
#include <string>
#include <string_view>

// The event hub. Global events: the stage's frame and pointer events, taken over once and
// forwarded to handlers kept in named groups that can be switched off and on as a whole; the
// frame event is the application's only clock. Local events: a registry of the listeners
// placed on objects, so that they can be found again by target, call or id and removed.
class LuEvent {
public:
    // Creates the record of a global event and, for one of the stage's events, subscribes to
    // it once on `stage`.
    static void defineGlobalEvent(std::string_view event, const DynValue& stage,
                                  const DynValue& param = {});
    // "enterFrame", "mouseDown", "mouseUp" and "mouseMove", in this order.
    static void defineGlobalEventDefault(const DynValue& stage);
    // Creates a group (appended to the forwarding order) or merges new options into one.
    static void addGlobalEventGroup(std::string_view name, std::string_view event,
                                    const DynValue& param = {});
    // Appends a handler to a group (created when missing). An empty id is generated ("_0",
    // "_1", ... per group). `param` is filled in place with `active` and `conditional`.
    // Returns the id, or the empty text when the event is not defined.
    static std::string addGlobalEvent(const DynValue& call, std::string_view event,
                                      std::string_view group = "global", std::string_view id = "",
                                      const DynValue& param = {});
    // Removes every handler of the group matching `id` (unless empty) and `call` (unless null,
    // compared by identity).
    static void removeGlobalEvent(std::string_view event, const DynValue& call = {},
                                  std::string_view id = "", std::string_view group = "global");
    static void removeAllGlobalEvents(std::string_view event, std::string_view group = "global");
    // Switches a group; a `position` other than -1 also moves it in the forwarding order.
    static void changeEventGlobalGroup(std::string_view event, std::string_view group = "global",
                                       bool active = true, int position = -1);
    // Switches every handler of the group matching `id` and `call`, as removeGlobalEvent.
    static void changeEventGlobal(std::string_view event, const DynValue& call = {},
                                  std::string_view id = "", std::string_view group = "global",
                                  bool active = true);
    static bool isGlobalEvent(std::string_view event, std::string_view id,
                              std::string_view group = "global");
    // Switches all forwarding of global events.
    static void isActive(bool active);

    // Subscribes the plain function `call` to `target`'s event; an explicit id replaces the
    // listener registered under it. The platform calls `call` with its event object.
    static void addEvent(const DynValue& target, const DynValue& call, std::string_view event,
                         std::string_view id = "", const DynValue& param = {});
    // As addEvent for a LuFunction, run with its bound arguments only; the entry is also kept
    // in the bag `localEvents` of the target.
    static void addEventForCall(const DynValue& target, const DynValue& call,
                                std::string_view event, std::string_view id = "");
    // Removes the first entry of `event` on `target` whose call (or `callTest`) is `call`.
    static void removeEvent(const DynValue& target, const DynValue& call, std::string_view event);
    static void removeEventById(std::string_view event, std::string_view id);
    // Removes every local entry on `target` and every global handler whose `target` option is
    // it; an empty `event` means all events.
    static void removeAllEvents(const DynValue& target, std::string_view event = "");
    static void removeAllEventsForAllTargets();
    static bool isLocalEvent(std::string_view event, std::string_view id);
    // The number of live local entries.
    static std::size_t lengthEvents();

    // Forgets every global event, group, handler and local entry, and leaves the stages it
    // listened to: the hub as before start-up (a new stage, a test).
    static void reset();

private:
    // The global side of removeAllEvents.
    static void removeGlobalEventsOfTarget(const DynValue& target, std::string_view event);
    static void resetGlobalEvents();
};
