/*
 * Checks how BitmapFont turns an XML description and one page texture into glyphs, and how it
 * places them for a text in a box. The fixture builds a good font and collects what is reported,
 * and tests that build another font clear those reports first. Expected places follow from the
 * description's measures: the line is aligned in the box first, then each glyph is put at the pen
 * plus its own offset, all scaled by the asked size over the font's size. The remaining tests feed
 * in faulty descriptions, where either single glyphs are dropped or no font is made, with one
 * report in both cases.
 */
#include "display/BitmapFont.h"

#include "support/FontDescription.h"
#include "support/PixelTextureSource.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace display;

namespace {

// The page is 64 x 32, which decides which glyph regions count as outside it in the tests below.
std::shared_ptr<Texture> page() {
    return Texture::fromSource(PixelTextureSource::filled(64, 32, 0xFFFFFFFF));
}

// Keeps the rectangles and drops the glyph pointers, so that two layouts can be compared by
// geometry alone.
std::vector<Rectangle> placesOf(const std::vector<BitmapFont::Placement>& placements) {
    std::vector<Rectangle> places;
    for (const BitmapFont::Placement& placement : placements) {
        places.push_back(placement.local);
    }
    return places;
}

class BitmapFontTest : public testing::Test {
protected:
    // Members are initialised in the order of declaration: the report call writes into this vector
    // and is handed to the font's creation, so the vector has to come first and the font last.
    std::vector<std::string> reports;
    ReportCall report = [this](std::string_view message) { reports.emplace_back(message); };
    std::shared_ptr<BitmapFont> font = BitmapFont::create(page(), fontDescription(), report);
};

TEST_F(BitmapFontTest, ReadsTheDescription) {
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name(), "test");
    EXPECT_DOUBLE_EQ(font->size(), 10);
    EXPECT_DOUBLE_EQ(font->lineHeight(), 12);
    EXPECT_DOUBLE_EQ(font->baseline(), 10);
    const BitmapGlyph* v = font->glyph(U'V');
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->texture->region(), (Rectangle{10, 0, 8, 10}));
    // A glyph holds its kerning by the character before it, so V answers -2 for a preceding A. A
    // pair that is not listed gives 0.
    EXPECT_DOUBLE_EQ(v->kerning(U'A'), -2);
    EXPECT_DOUBLE_EQ(v->kerning(U'V'), 0);
    // The space is a glyph without a texture, while a character the font lacks gives a null glyph.
    // Callers have to tell the two apart, since the space still moves the pen.
    EXPECT_EQ(font->glyph(U' ')->texture, nullptr);
    EXPECT_EQ(font->glyph(U'Z'), nullptr);
    EXPECT_TRUE(reports.empty());
}

TEST_F(BitmapFontTest, LaysOutWithKerningCentredBothWays) {
    // Unscaled: A at 1..9, V after a kerning of -2 at 8..16; at size 20 the line is 32 wide and
    // 24 high, centred in 100 x 40.
    const auto placed =
        font->layout("AV", 100, 40, 20, HorizontalAlign::Center, VerticalAlign::Center);
    // The line starts at (100 - 32) / 2 = 34, so A with its offset of 1 stands at 34 + 2 = 36 and
    // V at 34 + 16 = 50. Vertically the line starts at (40 - 24) / 2 = 8, and the offset of 2,
    // doubled, gives 12.
    EXPECT_EQ(placesOf(placed), (std::vector<Rectangle>{{36, 12, 16, 20}, {50, 12, 16, 20}}));
    EXPECT_EQ(placed[1].glyph, font->glyph(U'V'));
}

TEST_F(BitmapFontTest, CharactersTheFontLacksAreLeftOutAndTheOthersKeepTheirPlaces) {
    const auto withMissing =
        font->layout("A\xC3\xA9?V", 100, 40, 20, HorizontalAlign::Center, VerticalAlign::Center);
    const auto without =
        font->layout("AV", 100, 40, 20, HorizontalAlign::Center, VerticalAlign::Center);
    // Equal places mean that the kerning between A and V still applies although two unknown
    // characters stand between them.
    EXPECT_EQ(placesOf(withMissing), placesOf(without));
    // Bytes that are not valid UTF-8 give no placements. A size of 0 asks for the font's own size.
    EXPECT_TRUE(
        font->layout("\xFF\xFE", 10, 10, 0, HorizontalAlign::Left, VerticalAlign::Top).empty());
}

struct AlignCase {
    const char* label;
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    Rectangle firstGlyph; // "A" of "AV" at the font's size in a 50 x 30 box
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class BitmapFontAlignTest : public BitmapFontTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(BitmapFontAlignTest, PlacesTheLineInTheBox) {
    const auto placed = font->layout("AV", 50, 30, 0, GetParam().horizontal, GetParam().vertical);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].local, GetParam().firstGlyph);
}

// "AV" is 16 wide and 12 high here. Centred it starts at (50 - 16) / 2 = 17 and (30 - 12) / 2 = 9,
// and A's offsets of 1 and 2 make that 18 and 11. At the bottom right it starts at 34 and 18,
// which gives 35 and 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapFontAlignTest,
    testing::Values(
        AlignCase{"topLeft", HorizontalAlign::Left, VerticalAlign::Top, {1, 2, 8, 10}},
        AlignCase{"centre", HorizontalAlign::Center, VerticalAlign::Center, {18, 11, 8, 10}},
        AlignCase{"bottomRight", HorizontalAlign::Right, VerticalAlign::Bottom, {35, 20, 8, 10}}),
    [](const testing::TestParamInfo<AlignCase>& info) { return info.param.label; });

TEST_F(BitmapFontTest, LinesAreCentredEachOnItsOwnAndStacked) {
    // "A" is 9 wide; "A V" 23 (the space advances 5, no kerning across it); lines of 12.
    const auto placed =
        font->layout("A\nA V", 41, 24, 0, HorizontalAlign::Center, VerticalAlign::Center);
    // The space gets a placement of its own, at index 2, and the line feed gets none.
    ASSERT_EQ(placed.size(), 4u);
    // The first line starts at (41 - 9) / 2 = 16 and the second at (41 - 23) / 2 = 9. A's offset
    // of 1 gives 17 and 10, and V stands 10 + 5 further along than the second start, at 24. The
    // second line lies 12 lower.
    EXPECT_EQ(placed[0].local, (Rectangle{17, 2, 8, 10}));
    EXPECT_EQ(placed[1].local, (Rectangle{10, 14, 8, 10}));
    EXPECT_EQ(placed[3].local, (Rectangle{24, 14, 8, 10}));
}

TEST_F(BitmapFontTest, CarriageReturnsEndLinesAsLineFeedsDo) {
    const auto withFeed =
        placesOf(font->layout("A\nA V", 41, 24, 0, HorizontalAlign::Center, VerticalAlign::Center));
    // The pair \r\n has to count as one break; taken as two it would put an empty line in between
    // and move the second line down.
    for (const char* text : {"A\rA V", "A\r\nA V"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(
            placesOf(font->layout(text, 41, 24, 0, HorizontalAlign::Center, VerticalAlign::Center)),
            withFeed);
    }
}

TEST_F(BitmapFontTest, TextHeightCountsTheLinesAtTheAskedSize) {
    struct Case {
        const char* text;
        double fontSize;
        double height;
    };
    // Each break adds a line, even at the start or the end: "A\rV\r\nA\n" has four lines, the last
    // one empty, so 4 x 12 = 48. An empty text has no line at all. At size 5 the two lines of
    // "A\rA" are halved to 6 each.
    for (const Case& measured :
         {Case{"", 0, 0}, Case{"A", 0, 12}, Case{"\rA", 0, 24}, Case{"A\rV\r\nA\n", 0, 48},
          Case{"AV", 20, 24}, Case{"A\rA", 5, 12}}) {
        SCOPED_TRACE(measured.text);
        EXPECT_DOUBLE_EQ(font->textHeight(measured.text, measured.fontSize), measured.height);
    }
}

TEST_F(BitmapFontTest, TrailingSpacesDoNotMoveACentredLine) {
    // A line's width runs to the right edge of its last visible glyph, so spaces after it add
    // nothing to the width that is centred.
    EXPECT_EQ(
        placesOf(font->layout("A  ", 41, 12, 0, HorizontalAlign::Center, VerticalAlign::Top))[0],
        placesOf(font->layout("A", 41, 12, 0, HorizontalAlign::Center, VerticalAlign::Top))[0]);
}

TEST_F(BitmapFontTest, ATextWiderThanItsBoxOverflowsBothSidesWhenCentred) {
    const auto placed =
        font->layout("AVAVAV", 10, 12, 0, HorizontalAlign::Center, VerticalAlign::Center);
    EXPECT_LT(placed.front().local.x, 0);
    EXPECT_GT(placed.back().local.right(), 10);
    // Centred on the box's middle, from the pen's start (the first glyph's bearing is 1).
    EXPECT_NEAR(placed.front().local.x - 1 + placed.back().local.right(), 10, 1e-9);
}

// B spans 60 to 68 on a page 64 wide, and C names page 1 while the font is given a single page.
// Both faults are counted together in one report, and A is still usable.
TEST_F(BitmapFontTest, GlyphsOutsideThePageAreReportedAndLeftOut) {
    reports.clear();
    auto partial = BitmapFont::create(
        page(),
        fontDescription(
            "partial",
            R"(<char id="66" x="60" y="0" width="8" height="10" xoffset="0" yoffset="0" xadvance="9"/>
            <char id="67" x="0" y="0" width="4" height="4" xoffset="0" yoffset="0" xadvance="5" page="1"/>)"),
        report);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->glyph(U'B'), nullptr);
    EXPECT_EQ(partial->glyph(U'C'), nullptr);
    EXPECT_NE(partial->glyph(U'A'), nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("2 glyphs"), std::string::npos);
}

// Texts such as "nan" and "inf" read as numbers, so they do not refuse the whole font as "abc"
// does; they cost only the glyph that carries them. "1e999" overflows to infinity, and E is
// dropped for it even though it has no area to draw.
TEST_F(BitmapFontTest, GlyphsWithMeasuresThatAreNoNumbersAreReportedAndLeftOut) {
    reports.clear();
    std::string description = fontDescription(
        "odd",
        R"(<char id="66" x="20" y="0" width="8" height="10" xoffset="0" yoffset="0" xadvance="nan"/>
            <char id="67" x="30" y="0" width="8" height="10" xoffset="inf" yoffset="0" xadvance="9"/>
            <char id="68" x="40" y="0" width="8" height="10" xoffset="0" yoffset="-inf" xadvance="9"/>
            <char id="69" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="1e999"/>)");
    // A pair of A with itself is added at the end of the kernings. Were the closing tag not found,
    // insert would throw out_of_range.
    description.insert(description.rfind("</kernings>"),
                       R"(<kerning first="65" second="65" amount="nan"/>)");
    auto odd = BitmapFont::create(page(), description, report);
    ASSERT_NE(odd, nullptr);
    for (char32_t id : {U'B', U'C', U'D', U'E'}) {
        EXPECT_EQ(odd->glyph(id), nullptr) << static_cast<int>(id);
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("4 glyphs"), std::string::npos);
    // The kerning that is no number counts as 0. The layout below ends in "AA" to use that pair,
    // because a NaN there would spread through the pen to the places after it.
    EXPECT_DOUBLE_EQ(odd->glyph(U'A')->kerning(U'A'), 0);
    for (const BitmapFont::Placement& placed :
         odd->layout("ABCDEAA", 100, 40, 20, HorizontalAlign::Center, VerticalAlign::Center)) {
        EXPECT_TRUE(std::isfinite(placed.local.x) && std::isfinite(placed.local.y));
    }
}

// With no page area A cannot lie inside it, but the space needs no pixels and stays, so the font
// is still made.
TEST_F(BitmapFontTest, AFontOnAnEmptyPageKeepsOnlyItsEmptyGlyphs) {
    reports.clear();
    auto blank = BitmapFont::create(Texture::empty(), fontDescription(), report);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->glyph(U'A'), nullptr);
    EXPECT_NE(blank->glyph(U' '), nullptr);
    EXPECT_EQ(reports.size(), 1u);
}

// A numeric attribute that is no number, or a glyph's or kerning's that is missing, would be
// read as 0 and draw garbled text: the font is refused, and the report names the file, the
// element and the attribute.
struct BrokenNumberCase {
    const char* label;
    std::string from; // in the font description
    std::string to;
    std::string fault;
};

class BrokenNumberTest : public BitmapFontTest,
                         public testing::WithParamInterface<BrokenNumberCase> {};

TEST_P(BrokenNumberTest, IsReportedByFileAndAttributeAndGivesNoFont) {
    reports.clear();
    std::string description = fontDescription();
    const std::size_t at = description.find(GetParam().from);
    // Stops a case whose text no longer occurs in the shared description, which would otherwise
    // make replace throw. Only the first occurrence is changed, and the expected fault names the
    // element it belongs to.
    ASSERT_NE(at, std::string::npos);
    description.replace(at, GetParam().from.size(), GetParam().to);
    EXPECT_EQ(BitmapFont::create(page(), description, report, "ZZZ/font/test.fnt"), nullptr);
    EXPECT_EQ(reports, std::vector<std::string>{"the font description 'ZZZ/font/test.fnt': " +
                                                GetParam().fault});
}

// Several values start with a number, such as '12px', '1a0' and '-2,5', so reading only the
// leading part would accept them as 12, 1 and -2. A char is named by its id in the report, except
// when the id itself is missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenNumberTest,
    testing::Values(
        BrokenNumberCase{"sizeNoNumber", R"(size="10")", R"(size="ten")",
                         "the attribute 'size' of info is no number: 'ten'"},
        BrokenNumberCase{"lineHeightTrailing", R"(lineHeight="12")", R"(lineHeight="12px")",
                         "the attribute 'lineHeight' of common is no number: '12px'"},
        BrokenNumberCase{"baseEmpty", R"(base="10")", R"(base="")",
                         "the attribute 'base' of common is no number: ''"},
        BrokenNumberCase{"glyphNoNumber", R"(xadvance="9")", R"(xadvance="abc")",
                         "the attribute 'xadvance' of char 86 is no number: 'abc'"},
        BrokenNumberCase{"glyphPartNumber", R"(x="10")", R"(x="1a0")",
                         "the attribute 'x' of char 86 is no number: '1a0'"},
        BrokenNumberCase{"glyphMissing", R"(yoffset="2" xadvance="10")", R"(xadvance="10")",
                         "the attribute 'yoffset' of char 65 is missing"},
        BrokenNumberCase{"glyphIdMissing", R"(<char id="32")", R"(<char)",
                         "the attribute 'id' of char is missing"},
        BrokenNumberCase{"pageNoNumber", R"(xadvance="5" page="0")", R"(xadvance="5" page="#")",
                         "the attribute 'page' of char 32 is no number: '#'"},
        BrokenNumberCase{"kerningNoNumber", R"(amount="-2")", R"(amount="-2,5")",
                         "the attribute 'amount' of kerning is no number: '-2,5'"},
        BrokenNumberCase{"kerningMissing", R"(second="86" )", "",
                         "the attribute 'second' of kerning is missing"}),
    [](const testing::TestParamInfo<BrokenNumberCase>& info) { return info.param.label; });

TEST_F(BitmapFontTest, NumbersWithBlanksAroundThemAndFontsWithoutPagesOrLineMeasuresRead) {
    reports.clear();
    std::string description = fontDescription();
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {R"(size="10")", R"(size=" 10 ")"},
             {R"(lineHeight="12" base="10")", ""},
             {R"( page="0")", ""},
             {R"(xadvance="9")", R"(xadvance="9.0")"}}) {
        // Each replacement touches the first occurrence only, and a text that is not found makes
        // replace throw, so an outdated pattern cannot go unnoticed.
        description.replace(description.find(from), from.size(), to);
    }
    const auto read = BitmapFont::create(page(), description, report, "ZZZ/font/test.fnt");
    ASSERT_NE(read, nullptr);
    // With the line measures removed, the line height is 10 like the font's size, and no longer
    // the 12 of the description.
    EXPECT_DOUBLE_EQ(read->lineHeight(), 10);
    EXPECT_DOUBLE_EQ(read->baseline(), 10);
    EXPECT_DOUBLE_EQ(read->glyph(U'V')->xAdvance, 9);
    EXPECT_TRUE(reports.empty());
}

TEST_F(BitmapFontTest, LeftOutGlyphsAreReportedByTheirFile) {
    reports.clear();
    const auto partial = BitmapFont::create(
        page(),
        fontDescription("partial", R"(<char id="66" x="60" y="0" width="8" height="10" xoffset="0"
            yoffset="0" xadvance="9"/>)"),
        report, "ZZZ/font/partial.fnt");
    ASSERT_NE(partial, nullptr);
    // The whole message is compared, so its wording is fixed here, including the plural after a
    // count of 1.
    EXPECT_EQ(reports, std::vector<std::string>{"the font description 'ZZZ/font/partial.fnt': 1 "
                                                "glyphs lie outside the page or are malformed, "
                                                "left out"});
}

struct BrokenCase {
    const char* label;
    std::string description;
};

class BrokenFontTest : public BitmapFontTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFontTest, IsReportedAndGivesNoFont) {
    reports.clear();
    EXPECT_EQ(BitmapFont::create(page(), GetParam().description, report), nullptr);
    EXPECT_EQ(reports.size(), 1u);
}

// Face and size are required, whereas the line measures may be absent but must be finite when
// given: "-1e400" overflows to minus infinity and refuses the font.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFontTest,
    testing::Values(BrokenCase{"notXml", "<font><info face=\"x\""},
                    BrokenCase{"noFace",
                               "<font><info size=\"10\"/><common lineHeight=\"12\"/></font>"},
                    BrokenCase{"noSize", "<font><info face=\"x\"/></font>"},
                    BrokenCase{"infiniteSize", "<font><info face=\"x\" size=\"inf\"/></font>"},
                    BrokenCase{"lineHeightNoNumber", "<font><info face=\"x\" size=\"10\"/>"
                                                     "<common lineHeight=\"nan\"/></font>"},
                    BrokenCase{"infiniteBase", "<font><info face=\"x\" size=\"10\"/>"
                                               "<common base=\"-1e400\"/></font>"},
                    BrokenCase{"empty", ""}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.label; });

} // namespace
