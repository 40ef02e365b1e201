/*
 * Builds a font from an XML description and a page texture, then places text with it. The text
 * form of create parses the description and hands its root to the other form, which reads the
 * measures, then the glyphs, then the kernings, each stage needing what the one before it left. A
 * fault ends creation with a report and null, whereas an unusable glyph is only counted and left
 * out. Layout walks the text once in font units, noting where lines begin and how wide they are,
 * then scales and aligns each line into the box.
 */
#include "display/BitmapFont.h"

#include "display/DescriptionAttributes.h"
#include "base/object/Utf8Text.h"
#include "base/xml/LuXMLDocument.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace display {

namespace {

// The bytes of the line break at `at` ("\n", "\r" or "\r\n"), 0 when none stands there.
std::size_t lineBreakAt(std::string_view text, std::size_t at) {
    if (text[at] == '\n') {
        return 1;
    }
    if (text[at] == '\r') {
        // The pair counts as one break: in "a\r\nb" it takes 2 bytes, so b stands on the second
        // line and not on a third.
        return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    }
    return 0;
}

// A code point from an attribute's number: none for a number outside the range.
char32_t codePoint(double value) {
    // NaN fails the comparison and also becomes 0xFFFFFFFF, which lies above the Unicode range; a
    // fraction is cut, so 65.9 gives 65.
    return value >= 0 && value <= 0x10FFFF ? static_cast<char32_t>(value) : 0xFFFFFFFF;
}

// What is wrong with the numeric attributes `names` of `element`: the first of them that is no
// number, or, among the first `required`, missing; empty when none is.
template <std::size_t N>
std::string numberFault(const LuXMLElement& element, const NumberAttributes<N>& read,
                        const std::array<std::string_view, N>& names, std::size_t required = N) {
    for (std::size_t at = 0; at < N; ++at) {
        // A present attribute is judged by its number alone, an absent one by its place. With 9
        // names and `required` 8, a missing ninth passes but a ninth of "abc" does not.
        if (read.present[at] ? read.numeric[at] : at >= required) {
            continue;
        }
        std::string where =
            "the attribute '" + std::string(names[at]) + "' of " + std::string(element.name());
        if (const std::string_view id = element.attribute("id"); !id.empty()) {
            where += " " + std::string(id);
        }
        return read.present[at]
                   ? where + " is no number: '" + std::string(element.attribute(names[at])) + "'"
                   : where + " is missing";
    }
    return {};
}

enum class GlyphRead { Kept, LeftOut, Broken };

// Reads a glyph and its part of the page. A measure that is missing or no number breaks the
// description (`fault` says where); a glyph on another page, with measures that are no finite
// numbers, or whose part does not lie wholly inside the page is left out.
GlyphRead readGlyph(const LuXMLElement& node, const std::shared_ptr<Texture>& page,
                    BitmapGlyph& glyph, std::string& fault) {
    // These follow the order of NAMES and index the values read. PAGE stands last so that its
    // value, 8, also serves as the count of required attributes.
    enum { ID, X, Y, WIDTH, HEIGHT, X_OFFSET, Y_OFFSET, X_ADVANCE, PAGE };
    static constexpr std::array<std::string_view, 9> NAMES{
        "id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance", "page"};
    const NumberAttributes<9> read(node, NAMES);
    // Without a page the glyph is on the first, the only one a font of one page has.
    fault = numberFault(node, read, NAMES, PAGE);
    if (!fault.empty()) {
        return GlyphRead::Broken;
    }
    const auto& value = read.values;
    if (value[PAGE] != 0) {
        return GlyphRead::LeftOut;
    }
    glyph.id = codePoint(value[ID]);
    const Rectangle region{value[X], value[Y], value[WIDTH], value[HEIGHT]};
    glyph.width = region.width;
    glyph.height = region.height;
    glyph.xOffset = value[X_OFFSET];
    glyph.yOffset = value[Y_OFFSET];
    glyph.xAdvance = value[X_ADVANCE];
    // A measure that is no finite number would carry the pen, and every glyph after it, away.
    if (region.width < 0 || region.height < 0 || !std::isfinite(glyph.xOffset) ||
        !std::isfinite(glyph.yOffset) || !std::isfinite(glyph.xAdvance)) {
        return GlyphRead::LeftOut;
    }
    if (region.isEmpty()) {
        return GlyphRead::Kept; // drawn as nothing, but it advances
    }
    // A NaN position makes a comparison false, so such a glyph is left out too. A part at x 250 of
    // width 10 ends at 260 and does not fit a page 256 wide.
    const bool inside = region.x >= 0 && region.y >= 0 && region.right() <= page->width() &&
                        region.bottom() <= page->height();
    if (inside) {
        glyph.texture = Texture::fromRegion(page, region);
    }
    return inside ? GlyphRead::Kept : GlyphRead::LeftOut;
}

// The description as its reports name it.
std::string describedAs(std::string_view source) {
    return source.empty() ? "the font description"
                          : "the font description '" + std::string(source) + "'";
}

} // namespace

std::shared_ptr<BitmapFont> BitmapFont::create(std::shared_ptr<Texture> page,
                                               std::string_view description,
                                               const ReportCall& report, std::string_view source) {
    std::string problem;
    const auto document = LuXMLDocument::parse(description, &problem);
    if (!document) {
        reportDisplayProblem(describedAs(source) + " cannot be read: " + problem, report);
        return nullptr;
    }
    return create(std::move(page), document->root(), report, source);
}

std::shared_ptr<BitmapFont> BitmapFont::create(std::shared_ptr<Texture> page,
                                               const LuXMLElement& root, const ReportCall& report,
                                               std::string_view source) {
    const std::string described = describedAs(source);
    auto broken = [&](const std::string& fault) {
        reportDisplayProblem(described + ": " + fault, report);
        return nullptr;
    };
    // A root of another name becomes an empty element here; the font then gets no name and is
    // refused by the face check below.
    const LuXMLElement font = root && root.name() == "font" ? root : LuXMLElement();
    const LuXMLElement info = font ? font.child("info") : LuXMLElement();
    const LuXMLElement common = font ? font.child("common") : LuXMLElement();
    auto result = std::make_shared<BitmapFont>();
    result->name_ = info ? std::string(info.attribute("face")) : std::string();
    static constexpr std::array<std::string_view, 1> INFO_NAMES{"size"};
    static constexpr std::array<std::string_view, 2> COMMON_NAMES{"lineHeight", "base"};
    if (info) {
        const NumberAttributes<1> measures(info, INFO_NAMES);
        if (std::string fault = numberFault(info, measures, INFO_NAMES); !fault.empty()) {
            return broken(fault);
        }
        // The sign is dropped: a size of -32 counts as 32.
        result->size_ = std::abs(measures.values[0]);
    }
    // Without a line height the size stands for it, and without a base the line height.
    const NumberAttributes<2> lines(common, COMMON_NAMES);
    // With `required` 0 a missing attribute, or a missing common element, passes, but a present
    // one must still be a number.
    if (std::string fault = numberFault(common, lines, COMMON_NAMES, 0); !fault.empty()) {
        return broken(fault);
    }
    // The size is replaced last, after the line height has had its chance to borrow it. A size of
    // 32 alone gives 32 for all three; a size of 0 with a line height of 40 gives 40 for all
    // three.
    result->lineHeight_ = lines.present[0] ? lines.values[0] : result->size_;
    result->baseline_ = lines.present[1] ? lines.values[1] : result->lineHeight_;
    if (result->size_ == 0) {
        result->size_ = result->lineHeight_;
    }
    // Infinities and NaN get past numberFault, since strtod reads "inf" and "nan" as numbers, so
    // they are caught here. The division in scaleFor relies on the size being above 0.
    const bool finite = std::isfinite(result->size_) && std::isfinite(result->lineHeight_) &&
                        std::isfinite(result->baseline_);
    if (result->name_.empty() || !(result->size_ > 0) || !finite) {
        reportDisplayProblem(
            described + " declares no face, no size or measures that are no numbers", report);
        return nullptr;
    }
    // Set before the glyphs are read, because readGlyph checks each part against this page and
    // cuts it from there.
    result->page_ = page ? std::move(page) : Texture::empty();

    int skipped = 0;
    std::string fault;
    // The font element is present from here on, as an empty one would have left the name empty
    // above.
    const LuXMLElement chars = font.child("chars");
    for (LuXMLElement node = chars ? chars.firstChild() : LuXMLElement(); node;
         node = node.nextSibling()) {
        if (node.name() != "char") {
            continue;
        }
        BitmapGlyph glyph;
        switch (readGlyph(node, result->page_, glyph, fault)) {
        case GlyphRead::Kept:
            // A repeated id replaces the earlier glyph. Kernings are read after this loop, so they
            // attach to the glyph that stays.
            result->glyphs_[glyph.id] = std::move(glyph);
            break;
        case GlyphRead::LeftOut:
            ++skipped;
            break;
        case GlyphRead::Broken:
            return broken(fault);
        }
    }
    if (skipped > 0) {
        reportDisplayProblem(described + ": " + std::to_string(skipped) +
                                 " glyphs lie outside the page or are malformed, left out",
                             report);
    }
    const LuXMLElement kernings = font.child("kernings");
    for (LuXMLElement node = kernings ? kernings.firstChild() : LuXMLElement(); node;
         node = node.nextSibling()) {
        if (node.name() != "kerning") {
            continue;
        }
        enum { FIRST, SECOND, AMOUNT };
        static constexpr std::array<std::string_view, 3> KERNING_NAMES{"first", "second", "amount"};
        const NumberAttributes<3> read(node, KERNING_NAMES);
        if (std::string kerningFault = numberFault(node, read, KERNING_NAMES);
            !kerningFault.empty()) {
            return broken(kerningFault);
        }
        // The pair is stored with its second glyph under the first one's id, because layout asks
        // the glyph being placed about the one before it. A pair whose second glyph is not in the
        // font, or whose amount is not finite, is passed over without a report; a repeated pair
        // keeps its last amount.
        auto second = result->glyphs_.find(codePoint(read.values[SECOND]));
        const double amount = read.values[AMOUNT];
        if (second != result->glyphs_.end() && std::isfinite(amount)) {
            second->second.kerningAfter[codePoint(read.values[FIRST])] = amount;
        }
    }
    return result;
}

// The pointer leads into glyphs_, so it, and the placements that carry it, must not outlive this
// font.
const BitmapGlyph* BitmapFont::glyph(char32_t id) const {
    auto found = glyphs_.find(id);
    return found == glyphs_.end() ? nullptr : &found->second;
}

std::vector<BitmapFont::Placement> BitmapFont::layout(std::string_view text, double boxWidth,
                                                      double boxHeight, double fontSize,
                                                      HorizontalAlign horizontal,
                                                      VerticalAlign vertical) const {
    const double scale = scaleFor(fontSize);
    std::vector<Placement> placements;
    std::vector<std::size_t> lineStarts{0}; // index in placements where each line begins
    std::vector<double> lineWidths;
    double penX = 0;
    double right = 0;
    const BitmapGlyph* previous = nullptr;
    // Each call adds one entry to both vectors, so lineStarts stays one longer than lineWidths and
    // line n covers the placements from lineStarts[n] up to lineStarts[n + 1].
    auto endLine = [&] {
        lineWidths.push_back(right);
        lineStarts.push_back(placements.size());
        penX = right = 0;
        previous = nullptr;
    };
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t lineBreak = lineBreakAt(text, at)) {
            at += lineBreak;
            endLine();
            continue;
        }
        const Utf8Text::Character character = Utf8Text::characterAt(text, at);
        at += character.bytes.size();
        const BitmapGlyph* glyph = character.valid ? this->glyph(character.codePoint) : nullptr;
        // A skipped character adds no advance and leaves `previous` as it was, so the glyphs on
        // either side of it are kerned as neighbours.
        if (!glyph) {
            continue;
        }
        // After an A of offset 1, width 18 and advance 20 the line is 19 wide and the pen at 20. A
        // B kerned by -2, with offset 1 and width 16, then starts at 19 and widens the line to 35.
        if (previous) {
            penX += glyph->kerning(previous->id);
        }
        // Only finished lines are in lineWidths, so its size is the current line's number, counted
        // from 0.
        const double line = static_cast<double>(lineWidths.size()) * lineHeight_;
        placements.push_back(
            {glyph, {penX + glyph->xOffset, line + glyph->yOffset, glyph->width, glyph->height}});
        if (glyph->width > 0) { // blanks do not widen the line
            right = std::max(right, penX + glyph->xOffset + glyph->width);
        }
        penX += glyph->xAdvance;
        previous = glyph;
    }
    // Closes the last line, which no break ends; without this the second pass would not reach its
    // glyphs.
    endLine();

    // Two lines of height 40 at scale 0.5 take 40, so in a box 100 high an align fraction of 0.5
    // puts the top at 30. Text taller than the box can give a negative top.
    const double textHeight = static_cast<double>(lineWidths.size()) * lineHeight_ * scale;
    const double top = (boxHeight - textHeight) * alignFraction(vertical);
    for (std::size_t line = 0; line < lineWidths.size(); ++line) {
        const double left = (boxWidth - lineWidths[line] * scale) * alignFraction(horizontal);
        for (std::size_t index = lineStarts[line]; index < lineStarts[line + 1]; ++index) {
            // Rewritten in place from font units to box space: with left 10 and scale 0.5, an x of
            // 19 becomes 19.5.
            Rectangle& local = placements[index].local;
            local = {left + local.x * scale, top + local.y * scale, local.width * scale,
                     local.height * scale};
        }
    }
    return placements;
}

double BitmapFont::scaleFor(double fontSize) const {
    // A fontSize of 16 for a font of size 32 gives 0.5.
    return fontSize > 0 ? fontSize / size_ : 1;
}

double BitmapFont::textHeight(std::string_view text, double fontSize) const {
    if (text.empty()) {
        return 0;
    }
    std::size_t lines = 1;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t lineBreak = lineBreakAt(text, at);
        lines += lineBreak > 0 ? 1 : 0;
        // Single bytes are enough here, as the bytes of a longer UTF-8 character are 0x80 or above
        // and cannot look like a break. The text "a\n" counts as 2 lines, as it does in layout.
        at += lineBreak > 0 ? lineBreak : 1;
    }
    return static_cast<double>(lines) * lineHeight_ * scaleFor(fontSize);
}

} // namespace display
