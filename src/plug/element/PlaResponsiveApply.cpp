/*
 * Computes coordinates that set an element against an edge or the centre of the stage, and writes
 * them to the element. Each formula subtracts the parent's coordinate, because the result is
 * relative to the parent while the stage's size is not. applyFullPositionOn() splits a mode into
 * two names, looks each up in a table of these functions and sets x, then y. Def::SCREEN must be
 * set before any formula that reads the stage's size.
 */
#include "plug/element/PlaResponsiveApply.h"

#include "base/object/FrameworkObject.h"
#include "plug/Tes.h"
#include "root/Def.h"
#include "root/object/PlaScreenValue.h"

#include <string>
#include <utility>

namespace {

double coordinate(const DynValue& parent, std::string_view axis) {
    // Without a parent the offset is 0, so the result is already a stage coordinate.
    return parent.isNullish() ? 0 : parent.get(axis).toNumber();
}

// The given size, or the element's own when none is given (-1).
double sizeOr(const DynValue& element, std::string_view dimension, double given) {
    return given == -1 ? element.get(dimension).toNumber() : given;
}

double stageWidth() {
    return Def::SCREEN->stageWidth();
}
double stageHeight() {
    return Def::SCREEN->stageHeight();
}

using Placement = double (*)(const DynValue&, double, const DynValue&, double);

// The operations a mode names.
constexpr std::pair<std::string_view, Placement> PLACEMENTS[] = {
    {"right", PlaResponsiveApply::right},     {"left", PlaResponsiveApply::left},
    {"bottom", PlaResponsiveApply::bottom},   {"top", PlaResponsiveApply::top},
    {"middleX", PlaResponsiveApply::middleX}, {"middleY", PlaResponsiveApply::middleY},
};

// The match is exact, case and spaces included; null tells place() that the name is unknown.
Placement placementNamed(std::string_view name) {
    for (const auto& [placementName, placement] : PLACEMENTS) {
        if (placementName == name) {
            return placement;
        }
    }
    return nullptr;
}

void place(const DynValue& element, std::string_view axis, std::string_view name, double add,
           const DynValue& parent, double size) {
    Placement placement = placementNamed(name);
    if (!placement) {
        Tes::tError("applyFullPositionOn",
                    "Le mode de placement « " + std::string(name) + " » n'existe pas.",
                    "PlaResponsiveApply");
        return;
    }
    // An object takes the value as a property and a bag as an entry; any other kind of value is
    // passed over without a report.
    if (element.isObject()) {
        element.objectRef()->setProperty(axis, placement(element, add, parent, size));
    } else if (element.isBag()) {
        element.asBag().set(axis, placement(element, add, parent, size));
    }
}

} // namespace

double PlaResponsiveApply::right(const DynValue& element, double add, const DynValue& parent,
                                 double width) {
    // On a stage 1280 wide, with the parent at 100, a width of 200 and `add` 10, x is 970: the
    // element spans 1070 to 1270 on the stage, 10 short of the right edge.
    return stageWidth() - coordinate(parent, "x") - sizeOr(element, "width", width) - add;
}

double PlaResponsiveApply::left(const DynValue&, double add, const DynValue& parent, double width) {
    // The element's own width plays no part here. A given width is an extra shift to the right:
    // with the parent at 100 and `add` 10, x is -90, or 110 with a width of 200.
    return -coordinate(parent, "x") + (width == -1 ? 0 : width) + add;
}

double PlaResponsiveApply::bottom(const DynValue& element, double add, const DynValue& parent,
                                  double height) {
    return stageHeight() - coordinate(parent, "y") - sizeOr(element, "height", height) - add;
}

double PlaResponsiveApply::top(const DynValue&, double add, const DynValue& parent, double height) {
    // As in left(), a given height pushes the element down and -1 adds nothing.
    return -coordinate(parent, "y") + (height == -1 ? 0 : height) + add;
}

double PlaResponsiveApply::middleX(const DynValue& element, double add, const DynValue& parent,
                                   double width) {
    // `add` is subtracted, so a positive one moves the element left of the centre: 1280 / 2 - 100
    // - 200 / 2 - 10 = 430.
    return stageWidth() / 2 - coordinate(parent, "x") - sizeOr(element, "width", width) / 2 - add;
}

double PlaResponsiveApply::middleY(const DynValue& element, double add, const DynValue& parent,
                                   double height) {
    // A positive `add` moves the element up from the centre.
    return stageHeight() / 2 - coordinate(parent, "y") - sizeOr(element, "height", height) / 2 -
           add;
}

void PlaResponsiveApply::applyFullPositionOn(const DynValue& element, std::string_view mode,
                                             double addX, double addY, const DynValue& parent,
                                             double width, double height) {
    // The text is not trimmed: in "middleX, bottom" the second name starts with a space and
    // matches nothing. Without a comma the whole mode is the first name and the second is empty,
    // so x is placed, y is reported as unknown and keeps its value.
    const std::size_t comma = mode.find(',');
    const std::string_view first = mode.substr(0, comma);
    const std::string_view second =
        comma == std::string_view::npos ? std::string_view() : mode.substr(comma + 1);
    // The order of the names decides the axis; nothing checks that a name suits it, so "top,left"
    // would put a vertical result in x. A failed x does not stop y.
    place(element, "x", first, addX, parent, width);
    place(element, "y", second, addY, parent, height);
}
