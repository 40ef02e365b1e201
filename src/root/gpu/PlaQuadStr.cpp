/*
 * Builds a coloured rectangle and switches on its `param` bag.
 */
#include "root/gpu/PlaQuadStr.h"

PlaQuadStr::PlaQuadStr(double width, double height, std::uint32_t colour, bool premultipliedAlpha)
    : Quad(width, height, colour, premultipliedAlpha) {
    enableParam();
}
