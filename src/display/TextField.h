#pragma once

#include "display/BitmapFont.h"
#include "display/DisplayObject.h"
#include "display/TextAlign.h"

#include <cstdint>
#include <string>
#include <vector>

namespace display {

// A text drawn with a registered bitmap font in a box, tinted, aligned in the box (centred
// both ways by default). The text is not cut at the box: a clip rectangle around it cuts it.
// A batchable field joins the batch of what is drawn around it; one that is not goes out as
// a batch of its own.
class TextField : public DisplayObject {
public:
    TextField(double boxWidth, double boxHeight, std::string text, std::string fontName,
              double fontSize = 0, std::uint32_t colour = 0xFFFFFF);

    std::string_view kindName() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& fontName() const { return fontName_; }
    void setFontName(std::string fontName);
    // 0 or less: the font's own size.
    double fontSize() const { return fontSize_; }
    void setFontSize(double fontSize);
    std::uint32_t color() const { return colour_; }
    void setColor(std::uint32_t colour);
    double boxWidth() const { return boxWidth_; }
    void setBoxWidth(double width);
    double boxHeight() const { return boxHeight_; }
    void setBoxHeight(double height);
    HorizontalAlign horizontalAlign() const { return horizontal_; }
    void setHorizontalAlign(HorizontalAlign align);
    VerticalAlign verticalAlign() const { return vertical_; }
    void setVerticalAlign(VerticalAlign align);
    bool batchable() const { return batchable_; }
    void setBatchable(bool batchable);

    // The glyphs as laid out now (none without the font), in the field's space.
    const std::vector<BitmapFont::Placement>& glyphs() const;
    // The bounds of the drawn glyphs, a point at the origin when none are drawn.
    Rectangle textBounds() const;
    // The height of the text's lines in the field's space, 0 without text or font.
    double textHeight() const;

protected:
    // The box.
    Rectangle boundsThrough(const Matrix& toTarget) const override;
    void paintContent(Painter& painter, const Matrix& toScreen, double alpha) const override;
    const MemberTable& members() const override;

private:
    // Sets a field the layout depends on.
    template <class T> void relayout(T& field, T value);
    std::string horizontalAlignName() const { return std::string(alignName(horizontal_)); }
    void setHorizontalAlignName(std::string name);
    std::string verticalAlignName() const { return std::string(alignName(vertical_)); }
    void setVerticalAlignName(std::string name);

    double boxWidth_;
    double boxHeight_;
    std::string text_;
    std::string fontName_;
    double fontSize_;
    std::uint32_t colour_;
    HorizontalAlign horizontal_ = HorizontalAlign::Center;
    VerticalAlign vertical_ = VerticalAlign::Center;
    bool batchable_ = true;

    mutable std::vector<BitmapFont::Placement> glyphs_;
    mutable std::shared_ptr<BitmapFont> font_; // keeps the glyphs pointed at alive
    mutable bool layoutValid_ = false;
    mutable std::uint64_t fontsGeneration_ = 0;
    mutable std::string missingFontReported_;
};

} // namespace display
