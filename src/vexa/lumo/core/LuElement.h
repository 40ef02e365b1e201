#pragma once

#include "base/object/DynValue.h"

#include <string>
#include <string_view>

// Operations on display elements, seen through their properties by name.
class LuElement {
public:
    // Moves the numeric properties named in `states` from where they stand to the values given,
    // one stored value per frame (LuNumber::getTransition over `steps` with the easing `speed`),
    // then runs `call`. The transition runs as the "enterFrame" handler "Transition_" + name in
    // the group of the option `event`; starting one under a running one's name stops that one.
    // Options, filled in place: `event` ("global"), `BlendMode` (true), `currentFrame` (0),
    // `callFrame`, `hide`, `remove`, `next`, `loop`. Without `states`, the element's bag
    // `transitionStates` may give them under `name`.
    static void applyTransition(std::string_view name, const DynValue& target, DynValue states = {},
                                DynValue steps = 10, DynValue speed = 0, DynValue call = {},
                                const DynValue& param = {});

    // Scales the element evenly so that one measure reaches a size, in its parent's units: the
    // first truthy option of `width`, `height` and `max` (the larger side), else `min` (the
    // smaller side). A size the element cannot be scaled to (no extent) leaves it unchanged.
    static void setScaleBy(const DynValue& target, const DynValue& param);

    // The bag {width, height} of the element as if unrotated; with `original`, before its scale.
    static DynValue getRealScale(const DynValue& target, bool original = false);
    // The same with `elementExcluded` out of its parent meanwhile.
    static DynValue getRealScaleWithout(const DynValue& target, const DynValue& elementExcluded,
                                        bool original = false);
    // Sets width and height as if unrotated: both to a number, or each from a bag {width,
    // height}; null leaves the size unchanged.
    static void setRealScale(const DynValue& target, const DynValue& value);
    // The same with `elementExcluded` out of its parent meanwhile, the rotation left in place.
    static void setRealScaleWithout(const DynValue& target, const DynValue& elementExcluded,
                                    const DynValue& value);

    // The bag {x, y} at `distance` from the element along the angle `rotation` (degrees, the
    // element's own by default) times `multiply` (1). The options are filled in place.
    static DynValue getDirectionTo(const DynValue& target, double distance = 1,
                                   const DynValue& param = {});
    static void setDirectionTo(const DynValue& target, double distance = 1,
                               const DynValue& param = {});
    // Stretches the element between two points: placed at their middle plus `position`, as long
    // and as high as their distance plus `size`, turned along them.
    static void applyRopeEffect(const DynValue& target, const DynValue& point1,
                                const DynValue& point2, const DynValue& param = {});
    // Moves the element by `strength` straight away from `point`.
    static void applyRepulseEffect(const DynValue& target, const DynValue& point,
                                   double strength = 50);
    // Whether two rectangles {x, y, width, height} meet; the first one's right or bottom edge
    // on the second one's left or top edge counts, the reverse does not.
    static bool checkZoneCollision(const DynValue& zone1, const DynValue& zone2);

    // The ancestor `number` levels up when it is of the kind `classType` (a name or a list of
    // names), else null. Each step that finds no parent is reported and stays where it is.
    static DynValue getParent(const DynValue& element, int number = 1,
                              const DynValue& classType = "PlaClip");
    // The name of the element's class: its kind.
    static DynValue getClass(const DynValue& element);

    // Tints the element and what it holds with a colour (a number, or a text of hexadecimal
    // digits with "#" or "0x" allowed); a falsy colour removes the tint. The colour is kept in
    // the element's `param` under `color`.
    static void setColor(const DynValue& target, const DynValue& color = DynValue::null());
    // Applies a random colour (channels as LuString::getRandomHexadecimal) whose brightness
    // meets `limit` (for example "<50"; empty: any) and gives it.
    static std::string setRandomColor(const DynValue& target, std::string_view red = "",
                                      std::string_view green = "", std::string_view blue = "",
                                      bool isDouble = false, const DynValue& limit = "");
    // Makes the colour lighter or darker by a random percentage from min to max.
    static std::string setNearColor(const DynValue& target, double min = -10, double max = 10);
    // Each digit of the colour (the element's kept one, or `target` when it is a text) moves
    // `percent` % of the digit range down (`dark`) or up. An element gets the new colour.
    static std::string setDarkerColor(const DynValue& target, double percent = 10,
                                      bool dark = true);
    // The first time, applies the colour at once; afterwards fades to it digit by digit, one
    // step per frame in the group "global".
    static void applyTransitionColor(const DynValue& target, const DynValue& color);

    // Operations on a classic animated clip, through its frames by name (`totalFrames`,
    // `currentFrame`, `currentLabels`, `gotoAndStop`, `gotoAndPlay`).
    // Sends the clip to a random frame from `min` to `max`, cut to a whole number, where it stops
    // (`action` "stop") or plays on ("play"). A `max` of -1 draws evenly from `min` (1 at least)
    // to the last frame included.
    static void setRandomFrame(const DynValue& target, std::string_view action = "stop",
                               double min = 0, double max = -1);
    // Moves the clip `value` frames on (back when negative), round its frames, and stops there.
    static void setFrameByScroll(const DynValue& target, double value = 1);
    // The names of the clip's frame labels, or their frame numbers with `mode` "frame".
    static DynValue changeLabelsToArray(const DynValue& clip, std::string_view mode = "name");
};
