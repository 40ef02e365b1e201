/*
 * Checks how addBitmapFont of Lu2StrText turns a font description and a page texture into a font
 * in the display font registry. The shared fixture supplies the runtime whose log is searched for
 * reports, blank pages, and one face name that it unregisters after each test. The cases go from a
 * complete description, through glyphs that do not fit the page, to descriptions that give no
 * font.
 */
#include "vexa/bilumoStr/Lu2StrText.h"

#include "display/FontRegistry.h"
#include "support/FontDescription.h"
#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "base/xml/LuXMLDocument.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class Lu2StrTextTest : public testing::Test {
protected:
    // Runs after the broken cases too, where the face was never registered.
    void TearDown() override { display::FontRegistry::unregisterFont(face); }

    std::shared_ptr<display::Texture> page(int width = 64, int height = 32) {
        return display::Texture::fromSource(
            runtime.gpu().createTexture(display::PixelBuffer(width, height)));
    }

    bool reported(const std::string& fragment) const {
        return runtime.logContains("Erreur dans la fonction addBitmapFont() de Lu2StrText") &&
               runtime.logContains(fragment);
    }

    // Declared before the statics scope, so it is destroyed after it.
    TestRuntime runtime;
    StaticsScope statics;
    const std::string face = "lu2StrTextFace";
};

struct DescriptionCase {
    const char* label;
    bool parsed; // given as the parsed document rather than its text
};

class Lu2StrTextFormTest : public Lu2StrTextTest,
                           public testing::WithParamInterface<DescriptionCase> {};

TEST_P(Lu2StrTextFormTest, RegistersTheFontUnderTheFaceItsDescriptionDeclares) {
    const std::string text = fontDescription(face);
    const DynValue description =
        GetParam().parsed ? DynValue(LuXMLDocument::parse(text)) : DynValue(text);
    std::shared_ptr<display::Texture> texture = page();
    auto font = Lu2StrText::addBitmapFont(texture, description);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(display::FontRegistry::find(face), font);
    EXPECT_EQ(font->name(), face);
    EXPECT_EQ(font->page(), texture);
    ASSERT_NE(font->glyph(U'V'), nullptr);
    // The glyph has a texture of its own, so it is matched with the page by the source both share.
    EXPECT_EQ(font->glyph(U'V')->texture->source(), texture->source());
    EXPECT_EQ(font->glyph(U'V')->kerning(U'A'), -2);
    EXPECT_TRUE(runtime.logLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Forms, Lu2StrTextFormTest,
                         testing::Values(DescriptionCase{"text", false},
                                         DescriptionCase{"document", true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Lu2StrTextTest, GlyphsOutsideThePageAreReportedAndTheOthersKept) {
    // On the 64 wide page this glyph, id 66 or 'B', would span x = 60 to 68, so it is dropped
    // while the rest of the font is still registered.
    const std::string outside = R"(<char id="66" x="60" y="0" width="8" height="10" xoffset="0"
        yoffset="0" xadvance="9" page="0"/>)";
    auto font = Lu2StrText::addBitmapFont(page(), DynValue(fontDescription(face, outside)));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->glyph(U'B'), nullptr);
    EXPECT_NE(font->glyph(U'A'), nullptr);
    EXPECT_TRUE(reported("glyphs lie outside the page"));
    EXPECT_EQ(display::FontRegistry::find(face), font);
}

struct BrokenCase {
    const char* label;
    DynValue description;
    const char* reportFragment;
};

class Lu2StrTextBrokenTest : public Lu2StrTextTest,
                             public testing::WithParamInterface<BrokenCase> {};

TEST_P(Lu2StrTextBrokenTest, IsReportedAndRegistersNothing) {
    // A lookup by face would prove little here, since no broken description declares the fixture's
    // face; an unchanged generation covers a registration under another name.
    const auto before = display::FontRegistry::generation();
    EXPECT_EQ(Lu2StrText::addBitmapFont(page(), GetParam().description), nullptr);
    EXPECT_TRUE(reported(GetParam().reportFragment));
    EXPECT_EQ(display::FontRegistry::generation(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lu2StrTextBrokenTest,
    testing::Values(BrokenCase{"notXml", DynValue("<font><info face=\"x\""), "cannot be read"},
                    BrokenCase{"noFace", DynValue("<font><info size=\"10\"/></font>"), "no face"},
                    BrokenCase{"number", DynValue(12), "cannot be read"},
                    BrokenCase{"absent", DynValue(), "cannot be read"}),
    [](const auto& info) { return std::string(info.param.label); });

// Without a page there is no area for 'A' to lie in, so it is dropped and reported. The space
// survives, and the caller still gets a font rather than null.
TEST_F(Lu2StrTextTest, AFontWithoutItsPageKeepsOnlyItsBlanks) {
    auto font = Lu2StrText::addBitmapFont(nullptr, DynValue(fontDescription(face)));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->glyph(U'A'), nullptr);
    EXPECT_NE(font->glyph(U' '), nullptr);
    EXPECT_TRUE(reported("glyphs lie outside the page"));
}

} // namespace
