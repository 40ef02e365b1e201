/*
 * Colours elements and derives new colours from old ones. The other setters end in setColor, which
 * tints the element with its children and keeps the colour in the element's param bag, where
 * setDarkerColor reads it back. An element therefore needs a setColor before it can be darkened or
 * lightened, while a plain text colour can be shifted directly and is only returned.
 */
#include "vexa/lumo/core/LuCalcul.h"
#include "vexa/lumo/core/LuElement.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuNumber.h"
#include "vexa/lumo/core/LuString.h"
#include "base/object/FrameworkObject.h"
#include "base/object/ParamBag.h"
#include "base/object/Utf8Text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr std::uint32_t NO_TINT = 0xFFFFFF;
// Draws of setRandomColor before it gives up on a limit that no colour seems to meet.
constexpr int MAX_COLOUR_DRAWS = 100000;

// Wraps a number into 0 to 16777215, the range of six hexadecimal digits: -1 gives 0xFFFFFF and
// 0x1FF0000 gives 0xFF0000. The wrapping is done on the double because casting one that is out of
// range to an unsigned integer is undefined.
std::uint32_t lower24Bits(double number) {
    if (!std::isfinite(number)) {
        return 0;
    }
    double wrapped = std::fmod(std::trunc(number), 16777216.0);
    if (wrapped < 0) {
        wrapped += 16777216.0;
    }
    return static_cast<std::uint32_t>(wrapped);
}

// The element and everything it holds that has a colour take it.
void tint(FrameworkObject& element, std::uint32_t colour) {
    if (element.hasProperty("color")) {
        element.setProperty("color", colour);
    }
    for (std::size_t index = 0; index < element.numChildren(); ++index) {
        if (const dyn::ObjectRef child = element.childAt(index)) {
            tint(*child, colour);
        }
    }
}

// A text colour without "#", read as hexadecimal through the prefix "0x".
DynValue withHexadecimalPrefix(const DynValue& color) {
    if (!color.isText()) {
        return color;
    }
    std::string text = LuString::replaceAll(color.textValue(), "#", "");
    if (text.find("0x") == std::string::npos) {
        text = "0x" + text;
    }
    return text;
}

// The digits of the colour kept by setColor: a number kept as passed gives its six digits, so
// that its digits are not read from its decimal form.
DynValue keptColourText(const DynValue& target) {
    const dyn::BagRef param = holdParamBag(target);
    const DynValue kept = param ? param->get("color") : DynValue();
    if (kept.isNumber()) {
        // Six digits and the terminating zero; lower24Bits guarantees that a seventh digit is not
        // needed.
        char digits[7];
        std::snprintf(digits, sizeof digits, "%06X", lower24Bits(kept.number()));
        return std::string(digits);
    }
    return kept;
}

bool isEmptyLimit(const DynValue& limit) {
    return limit.isNullish() || (limit.isText() && limit.textValue().empty());
}

} // namespace

void LuElement::setColor(const DynValue& target, const DynValue& color) {
    const DynValue converted = withHexadecimalPrefix(color);
    if (target.isObject()) {
        // Truthiness is tested on the colour as passed, since an empty text has already become
        // "0x" in the converted one.
        tint(*target.objectRef(), color.truthy() ? lower24Bits(converted.toNumber()) : NO_TINT);
    }
    if (const dyn::BagRef param = holdParamBag(target)) {
        param->set("color", converted);
    }
}

std::string LuElement::setRandomColor(const DynValue& target, std::string_view red,
                                      std::string_view green, std::string_view blue, bool isDouble,
                                      const DynValue& limit) {
    std::string color = LuString::getRandomHexadecimal(red, green, blue, isDouble);
    int draws = 1;
    while (!isEmptyLimit(limit) &&
           !LuCalcul::checkMathForState(LuString::changeColorToPercent(color), limit)) {
        // The last colour drawn is kept and applied even though it misses the limit, so the loop
        // ends for a limit that cannot be met.
        if (draws == MAX_COLOUR_DRAWS) {
            LuMisc::tError("LuElement", "setRandomColor",
                           "Aucune couleur tirée n'atteint la limite «" + limit.text() + "».");
            break;
        }
        color = LuString::getRandomHexadecimal(red, green, blue, isDouble);
        ++draws;
    }
    setColor(target, color);
    return color;
}

std::string LuElement::setNearColor(const DynValue& target, double min, double max) {
    // A positive draw lightens, and any other darkens by its absolute value: -10 becomes 10 with
    // dark set.
    const double percent = LuNumber::getRandom(min, max);
    return percent > 0 ? setDarkerColor(target, percent, false)
                       : setDarkerColor(target, -percent, true);
}

std::string LuElement::setDarkerColor(const DynValue& target, double percent, bool dark) {
    const DynValue color = target.isText() ? target : keptColourText(target);
    if (color.isNullish()) {
        LuMisc::tError("LuElement", "setDarkerColor",
                       "L'élément n'a pas de couleur actuelle donnée via un setColor.");
        return "";
    }
    // Full scale is 15, the highest hexadecimal digit: 20 percent shifts each digit by 3, so 4
    // becomes 7, or 1 when dark.
    const double shift = percent / 100 * 15 * (dark ? -1 : 1);
    const std::string digits = color.text();
    std::string changed;
    for (std::string_view digit : Utf8Text::characters(digits)) {
        changed += LuNumber::changeToHexadecimal(LuNumber::changeHexadecimalToInt(digit) + shift);
    }
    if (!target.isText()) {
        setColor(target, changed);
    }
    return changed;
}
