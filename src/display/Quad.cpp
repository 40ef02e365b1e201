/*
 * Holds the size and colour of a rectangle at the local origin, and asks for a redraw when a
 * setter really changes either of them.
 */
#include "display/Quad.h"

#include "display/Painter.h"

namespace display {

Quad::Quad(double width, double height, std::uint32_t colour, bool premultipliedAlpha)
    : width_(width), height_(height), colour_(colour & 0xFFFFFF),
      premultipliedAlpha_(premultipliedAlpha) {}

const MemberTable& Quad::members() const {
    // Built on the first call and shared by all quads; the base class's table is passed in by
    // address, so it must live as long as this one.
    static const PropertyTable<Quad> table =
        PropertyTable<Quad>(&DisplayObject::members())
            .member<&Quad::color, &Quad::setColor>("color")
            .member<&Quad::premultipliedAlpha, &Quad::setPremultipliedAlpha>("premultipliedAlpha");
    return table;
}

void Quad::setColor(std::uint32_t colour) {
    // Masking comes before comparing, so 0xFF00FF00 counts as the same colour as 0x00FF00 and
    // causes no redraw.
    colour &= 0xFFFFFF;
    if (colour != colour_) {
        colour_ = colour;
        requestRedraw();
    }
}

void Quad::setQuadSize(double width, double height) {
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        requestRedraw();
    }
}

Rectangle Quad::boundsThrough(const Matrix& toTarget) const {
    return toTarget.transformBounds({0, 0, width_, height_});
}

void Quad::paintContent(Painter& painter, const Matrix& toScreen, double alpha) const {
    // The null source marks a solid colour, so the region stays empty.
    painter.drawRectangle({0, 0, width_, height_}, toScreen, nullptr, {}, colour_, alpha);
}

} // namespace display
