#pragma once

#include "display/BitmapGlyph.h"
#include "display/DisplayReport.h"
#include "display/Rectangle.h"
#include "display/TextAlign.h"
#include "display/Texture.h"
#include "base/xml/LuXMLElement.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace display {

// A font drawn from one page texture, described by the XML form of bitmap-font descriptions
// (info face and size; common lineHeight and base; chars; kernings).
class BitmapFont {
public:
    struct Placement {
        const BitmapGlyph* glyph;
        Rectangle local; // in the text field's space
    };

    // The font, or null after a report when the description cannot give one (not XML, no
    // face, no size, a size, line height or base that is no finite number, a numeric attribute
    // that is no number, or a glyph's or kerning's that is missing). Glyphs outside the page, on
    // another page, or with measures that are no finite numbers are reported and skipped. The
    // reports name the description by `source`, its file.
    static std::shared_ptr<BitmapFont> create(std::shared_ptr<Texture> page,
                                              std::string_view description,
                                              const ReportCall& report = {},
                                              std::string_view source = {});
    // The same from a description already parsed: `root` is its root element.
    static std::shared_ptr<BitmapFont> create(std::shared_ptr<Texture> page,
                                              const LuXMLElement& root,
                                              const ReportCall& report = {},
                                              std::string_view source = {});

    const std::string& name() const { return name_; }
    double size() const { return size_; }
    double lineHeight() const { return lineHeight_; }
    double baseline() const { return baseline_; }
    const std::shared_ptr<Texture>& page() const { return page_; }
    // Null when the font has no such character.
    const BitmapGlyph* glyph(char32_t id) const;

    // Lays `text` (UTF-8; lines end at "\n", "\r" or "\r\n") out in a box, at `fontSize` (0 or
    // less: the font's own size), with kerning. Characters the font lacks are left out; the others
    // keep their places. Lines wider than the box overflow it on both sides when centred.
    std::vector<Placement> layout(std::string_view text, double boxWidth, double boxHeight,
                                  double fontSize, HorizontalAlign horizontal,
                                  VerticalAlign vertical) const;
    // The height of the lines of `text` at `fontSize` as layout places them; 0 for no text.
    double textHeight(std::string_view text, double fontSize) const;

private:
    double scaleFor(double fontSize) const;

    std::string name_;
    double size_ = 0;
    double lineHeight_ = 0;
    double baseline_ = 0;
    std::shared_ptr<Texture> page_;
    std::unordered_map<char32_t, BitmapGlyph> glyphs_;
};

} // namespace display
