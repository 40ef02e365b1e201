#pragma once

#include "base/object/DynValue.h"

#include <string_view>

// Places elements against the screen's edges and centre, in logical units of Def::SCREEN.
// `parent` is any value with `x` and `y` (none: the origin); a size of -1 means "not given".
class PlaResponsiveApply {
public:
    static double right(const DynValue& element, double add = 0, const DynValue& parent = {},
                        double width = -1);
    static double left(const DynValue& element, double add = 0, const DynValue& parent = {},
                       double width = -1);
    static double bottom(const DynValue& element, double add = 0, const DynValue& parent = {},
                         double height = -1);
    static double top(const DynValue& element, double add = 0, const DynValue& parent = {},
                      double height = -1);
    static double middleX(const DynValue& element, double add = 0, const DynValue& parent = {},
                          double width = -1);
    static double middleY(const DynValue& element, double add = 0, const DynValue& parent = {},
                          double height = -1);

    // `mode` is two operation names joined by a comma ("middleX,bottom"): the first places x,
    // the second y. An unknown name is reported and leaves its coordinate alone.
    static void applyFullPositionOn(const DynValue& element, std::string_view mode, double addX = 0,
                                    double addY = 0, const DynValue& parent = {}, double width = -1,
                                    double height = -1);
};
