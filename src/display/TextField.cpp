/*
 * Lays text out as bitmap font glyphs in a box and paints one tinted rectangle per glyph. Setters
 * of what the layout depends on mark it stale and ask for a redraw; the glyphs are placed again on
 * the next call that needs them, and kept until such a setter or a change in the font registry.
 * Painting, text bounds and text height all go through that one cached layout.
 */
#include "display/TextField.h"

#include "display/FontRegistry.h"
#include "display/Painter.h"

namespace display {

TextField::TextField(double boxWidth, double boxHeight, std::string text, std::string fontName,
                     double fontSize, std::uint32_t colour)
    : boxWidth_(boxWidth), boxHeight_(boxHeight), text_(std::move(text)),
      fontName_(std::move(fontName)), fontSize_(fontSize), colour_(colour & 0xFFFFFF) {}

// The table is built once and shared by all fields, on top of the display object's own members.
// The alignments go by name, as strings, and textHeight has no setter.
const MemberTable& TextField::members() const {
    static const PropertyTable<TextField> table =
        PropertyTable<TextField>(&DisplayObject::members())
            .member<&TextField::text, &TextField::setText>("text")
            .member<&TextField::fontName, &TextField::setFontName>("fontName")
            .member<&TextField::fontSize, &TextField::setFontSize>("fontSize")
            .member<&TextField::color, &TextField::setColor>("color")
            .member<&TextField::boxWidth, &TextField::setBoxWidth>("boxWidth")
            .member<&TextField::boxHeight, &TextField::setBoxHeight>("boxHeight")
            .member<&TextField::batchable, &TextField::setBatchable>("batchable")
            .member<&TextField::textHeight>("textHeight")
            .member<&TextField::horizontalAlignName, &TextField::setHorizontalAlignName>("hAlign")
            .member<&TextField::verticalAlignName, &TextField::setVerticalAlignName>("vAlign");
    return table;
}

// Setting an equal value keeps the layout and asks for no redraw.
template <class T> void TextField::relayout(T& field, T value) {
    if (field != value) {
        field = std::move(value);
        layoutValid_ = false;
        requestRedraw();
    }
}

void TextField::setText(std::string text) {
    relayout(text_, std::move(text));
}

void TextField::setFontName(std::string fontName) {
    relayout(fontName_, std::move(fontName));
}

void TextField::setFontSize(double fontSize) {
    relayout(fontSize_, std::move(fontSize));
}

void TextField::setColor(std::uint32_t colour) {
    // Masked before comparing, so 0xFF00FF00 and 0x00FF00 count as the same colour. The tint is
    // applied on painting, so the layout stays valid.
    colour &= 0xFFFFFF;
    if (colour != colour_) {
        colour_ = colour;
        requestRedraw();
    }
}

void TextField::setBoxWidth(double width) {
    relayout(boxWidth_, std::move(width));
}

void TextField::setBoxHeight(double height) {
    relayout(boxHeight_, std::move(height));
}

void TextField::setHorizontalAlign(HorizontalAlign align) {
    relayout(horizontal_, std::move(align));
}

void TextField::setVerticalAlign(VerticalAlign align) {
    relayout(vertical_, std::move(align));
}

// A name that matches none of the three leaves the alignment as it is.
void TextField::setHorizontalAlignName(std::string name) {
    for (HorizontalAlign align :
         {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right}) {
        if (alignName(align) == name) {
            setHorizontalAlign(align);
        }
    }
}

void TextField::setVerticalAlignName(std::string name) {
    for (VerticalAlign align : {VerticalAlign::Top, VerticalAlign::Center, VerticalAlign::Bottom}) {
        if (alignName(align) == name) {
            setVerticalAlign(align);
        }
    }
}

void TextField::setBatchable(bool batchable) {
    batchable_ = batchable;
}

const std::vector<BitmapFont::Placement>& TextField::glyphs() const {
    if (layoutValid_ && fontsGeneration_ == FontRegistry::generation()) {
        return glyphs_;
    }
    font_ = FontRegistry::find(fontName_);
    // Emptied whether or not a font was found, so a missing font leaves no glyphs of the earlier
    // one behind.
    glyphs_.clear();
    if (font_) {
        glyphs_ = font_->layout(text_, boxWidth_, boxHeight_, fontSize_, horizontal_, vertical_);
        // Once a font is found, losing it later is reported again.
        missingFontReported_.clear();
    } else if (missingFontReported_ != fontName_) {
        reportDisplayProblem("no bitmap font is registered as '" + fontName_ + "'");
        missingFontReported_ = fontName_;
    }
    // Valid even without a font, so the lookup is not repeated until a setter or the registry's
    // generation changes that.
    layoutValid_ = true;
    fontsGeneration_ = FontRegistry::generation();
    return glyphs_;
}

Rectangle TextField::textBounds() const {
    std::optional<Rectangle> bounds;
    for (const BitmapFont::Placement& placement : glyphs()) {
        // Placements without area are passed over, so they cannot stretch the bounds.
        if (!placement.local.isEmpty()) {
            bounds = bounds ? bounds->unionWith(placement.local) : placement.local;
        }
    }
    return bounds.value_or(Rectangle{});
}

double TextField::textHeight() const {
    glyphs(); // finds the font
    return font_ ? font_->textHeight(text_, fontSize_) : 0;
}

Rectangle TextField::boundsThrough(const Matrix& toTarget) const {
    // The box counts, not the glyphs, so text running over it lies outside these bounds.
    return toTarget.transformBounds({0, 0, boxWidth_, boxHeight_});
}

void TextField::paintContent(Painter& painter, const Matrix& toScreen, double alpha) const {
    if (!batchable_) {
        // Ends the batch of what came before; the call after the loop keeps later quads out of
        // this field's batch.
        painter.endBatch();
    }
    for (const BitmapFont::Placement& placement : glyphs()) {
        const std::shared_ptr<Texture>& texture = placement.glyph->texture;
        if (texture && texture->isDrawable()) {
            painter.drawRectangle(placement.local, toScreen, texture->source().get(),
                                  texture->region(), colour_, alpha);
        }
    }
    if (!batchable_) {
        painter.endBatch();
    }
}

} // namespace display
