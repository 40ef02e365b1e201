#pragma once

#include <array>
#include <memory>
#include <string>

class PlaSpriteStr;
namespace display {
class Image;
class TextField;
} // namespace display

// A short text in capitals on a pill of the application's art ("bubble"): the pill keeps its
// round ends and stretches its middle to the text. Its origin is the pill's centre.
class ZZZBubble {
public:
    // The pill at the screen's picture scale, its text at `fontSize` logical units.
    ZZZBubble(double scale, double fontSize);

    const std::shared_ptr<PlaSpriteStr>& sprite() const { return sprite_; }
    void setText(const std::string& text);
    // The text as given, before it is put in capitals.
    const std::string& text() const { return text_; }
    double width() const { return width_; }
    double height() const { return height_; }

private:
    std::string text_;
    double width_ = 0;
    double height_ = 0;
    std::shared_ptr<PlaSpriteStr> sprite_;
    // The left end, the middle column and the right end.
    std::array<std::shared_ptr<display::Image>, 3> pill_;
    std::shared_ptr<display::TextField> field_;
};
