#pragma once

#include "display/DisplayObject.h"

#include <cstdint>

namespace display {

// A solid-colour rectangle of a given size, from its origin.
class Quad : public DisplayObject {
public:
    // `colour` is 0xRRGGBB. The premultiplied flag is kept for callers: the backend blends
    // straight alpha, where the two forms of a solid colour look the same.
    Quad(double width, double height, std::uint32_t colour = 0xFFFFFF,
         bool premultipliedAlpha = true);

    std::string_view kindName() const override { return "Quad"; }

    std::uint32_t color() const { return colour_; }
    void setColor(std::uint32_t colour);
    bool premultipliedAlpha() const { return premultipliedAlpha_; }
    void setPremultipliedAlpha(bool premultiplied) { premultipliedAlpha_ = premultiplied; }

    // The size before scaling.
    double quadWidth() const { return width_; }
    double quadHeight() const { return height_; }

protected:
    void setQuadSize(double width, double height);
    Rectangle boundsThrough(const Matrix& toTarget) const override;
    void paintContent(Painter& painter, const Matrix& toScreen, double alpha) const override;
    const MemberTable& members() const override;

private:
    double width_;
    double height_;
    std::uint32_t colour_;
    bool premultipliedAlpha_;
};

} // namespace display
