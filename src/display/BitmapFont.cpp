#include "display/BitmapFont.h"

#include "vexa/lumo/core/object/Utf8Text.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

namespace display {

namespace {

// The bytes of the line break at `at` ("\n", "\r" or "\r\n"), 0 when none stands there.
std::size_t lineBreakAt(std::string_view text, std::size_t at) {
    if (text[at] == '\n') {
        return 1;
    }
    if (text[at] == '\r') {
        return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    }
    return 0;
}

// Reads a glyph's part of the page; false when it does not lie wholly inside the page.
bool readGlyph(const pugi::xml_node& node, const std::shared_ptr<Texture>& page,
               BitmapGlyph& glyph) {
    if (!node.attribute("id") || node.attribute("page").as_int(0) != 0) {
        return false;
    }
    glyph.id = static_cast<char32_t>(node.attribute("id").as_uint());
    const Rectangle region{node.attribute("x").as_double(), node.attribute("y").as_double(),
                           node.attribute("width").as_double(),
                           node.attribute("height").as_double()};
    glyph.width = region.width;
    glyph.height = region.height;
    glyph.xOffset = node.attribute("xoffset").as_double();
    glyph.yOffset = node.attribute("yoffset").as_double();
    glyph.xAdvance = node.attribute("xadvance").as_double();
    // A measure that is no finite number would carry the pen, and every glyph after it, away.
    if (region.width < 0 || region.height < 0 || !std::isfinite(glyph.xOffset) ||
        !std::isfinite(glyph.yOffset) || !std::isfinite(glyph.xAdvance)) {
        return false;
    }
    if (region.isEmpty()) {
        return true; // drawn as nothing, but it advances
    }
    const bool inside = region.x >= 0 && region.y >= 0 && region.right() <= page->width() &&
                        region.bottom() <= page->height();
    if (inside) {
        glyph.texture = Texture::fromRegion(page, region);
    }
    return inside;
}

} // namespace

std::shared_ptr<BitmapFont> BitmapFont::create(std::shared_ptr<Texture> page,
                                               std::string_view description,
                                               const ReportCall& report) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(description.data(), description.size());
    if (!parsed) {
        reportDisplayProblem(
            std::string("the font description cannot be read: ") + parsed.description(), report);
        return nullptr;
    }
    const pugi::xml_node font = document.child("font");
    const pugi::xml_node info = font.child("info");
    const pugi::xml_node common = font.child("common");
    auto result = std::make_shared<BitmapFont>();
    result->name_ = info.attribute("face").as_string();
    result->size_ = std::abs(info.attribute("size").as_double());
    result->lineHeight_ = common.attribute("lineHeight").as_double(result->size_);
    result->baseline_ = common.attribute("base").as_double(result->lineHeight_);
    if (result->size_ == 0) {
        result->size_ = result->lineHeight_;
    }
    const bool finite = std::isfinite(result->size_) && std::isfinite(result->lineHeight_) &&
                        std::isfinite(result->baseline_);
    if (result->name_.empty() || !(result->size_ > 0) || !finite) {
        reportDisplayProblem(
            "the font description declares no face, no size or measures that are no numbers",
            report);
        return nullptr;
    }
    result->page_ = page ? std::move(page) : Texture::empty();

    int skipped = 0;
    for (const pugi::xml_node node : font.child("chars").children("char")) {
        BitmapGlyph glyph;
        if (readGlyph(node, result->page_, glyph)) {
            result->glyphs_[glyph.id] = std::move(glyph);
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        reportDisplayProblem("font '" + result->name_ + "': " + std::to_string(skipped) +
                                 " glyphs lie outside the page or are malformed, left out",
                             report);
    }
    for (const pugi::xml_node node : font.child("kernings").children("kerning")) {
        auto second =
            result->glyphs_.find(static_cast<char32_t>(node.attribute("second").as_uint()));
        const double amount = node.attribute("amount").as_double();
        if (second != result->glyphs_.end() && std::isfinite(amount)) {
            second->second.kerningAfter[static_cast<char32_t>(node.attribute("first").as_uint())] =
                amount;
        }
    }
    return result;
}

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
        if (!glyph) {
            continue;
        }
        if (previous) {
            penX += glyph->kerning(previous->id);
        }
        const double line = static_cast<double>(lineWidths.size()) * lineHeight_;
        placements.push_back(
            {glyph, {penX + glyph->xOffset, line + glyph->yOffset, glyph->width, glyph->height}});
        if (glyph->width > 0) { // blanks do not widen the line
            right = std::max(right, penX + glyph->xOffset + glyph->width);
        }
        penX += glyph->xAdvance;
        previous = glyph;
    }
    endLine();

    const double textHeight = static_cast<double>(lineWidths.size()) * lineHeight_ * scale;
    const double top = (boxHeight - textHeight) * alignFraction(vertical);
    for (std::size_t line = 0; line < lineWidths.size(); ++line) {
        const double left = (boxWidth - lineWidths[line] * scale) * alignFraction(horizontal);
        for (std::size_t index = lineStarts[line]; index < lineStarts[line + 1]; ++index) {
            Rectangle& local = placements[index].local;
            local = {left + local.x * scale, top + local.y * scale, local.width * scale,
                     local.height * scale};
        }
    }
    return placements;
}

double BitmapFont::scaleFor(double fontSize) const {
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
        at += lineBreak > 0 ? lineBreak : 1;
    }
    return static_cast<double>(lines) * lineHeight_ * scaleFor(fontSize);
}

} // namespace display
