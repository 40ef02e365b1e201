/*
 * Sends traces to text fields and checks which lines remain in them. A destination comes either
 * from the static LuCore::valueTraceEffect or as an argument of the trace call, and the field then
 * keeps as many of the newest lines as its height and font allow. Lines are joined by carriage
 * returns.
 */
#include "display/FontRegistry.h"
#include "display/TextField.h"
#include "support/FontDescription.h"
#include "support/PixelTextureSource.h"
#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuCore.h"
#include "vexa/lumo/core/LuMisc.h"

#include <gtest/gtest.h>

using namespace display;

namespace {

// An on-screen text field as the destination of traces, with the test font (lines of 12).
class TextFieldTraceTest : public testing::Test {
protected:
    void SetUp() override { FontRegistry::registerFont(font); }
    void TearDown() override { FontRegistry::unregisterFont("test"); }

    TestRuntime runtime;
    StaticsScope statics;
    std::shared_ptr<BitmapFont> font = BitmapFont::create(
        Texture::fromSource(PixelTextureSource::filled(64, 32, 0xFFFFFFFF)), fontDescription());
};

TEST_F(TextFieldTraceTest, TheTextHeightIsReadByName) {
    auto field = std::make_shared<TextField>(100, 36, "A\rV", "test", 20);
    // Two lines of 24 make 48, more than the box height of 36, so the height is that of the text
    // and not of the box.
    EXPECT_DOUBLE_EQ(field->getProperty("textHeight").toNumber(), 48);
    field->setText("");
    EXPECT_DOUBLE_EQ(field->getProperty("textHeight").toNumber(), 0);
    auto withoutFont = std::make_shared<TextField>(100, 36, "A\rV", "none");
    EXPECT_DOUBLE_EQ(withoutFont->textHeight(), 0);
}

TEST_F(TextFieldTraceTest, AFieldKeepsTheNewestLinesThatFitAndCleanEmptiesIt) {
    auto field = std::make_shared<TextField>(200, 36, "", "test"); // three lines
    LuCore::valueTraceEffect = field;
    for (const char* line : {"AAA", "V", "A V", "VV"}) {
        LuMisc::t(line);
    }
    // 36 / 12 leaves room for three lines, so the fourth trace pushes out the oldest, AAA.
    EXPECT_EQ(field->text(), "V\rA V\rVV");
    LuMisc::tError("LuArray", "remove", "A");
    // An error takes three lines by itself, the rule of dashes included, and so displaces
    // everything before it.
    EXPECT_EQ(field->text(),
              "Erreur dans la fonction remove() de LuArray\rA\r" + std::string(61, '-'));
    LuMisc::t("*clean*");
    EXPECT_EQ(field->text(), "");
    LuMisc::t("A");
    // A trace is appended after a separator even when the field is empty, which leaves an empty
    // first line.
    EXPECT_EQ(field->text(), "\rA");
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(TextFieldTraceTest, ALargerFontKeepsFewerLines) {
    auto field = std::make_shared<TextField>(200, 50, "", "test", 20); // lines of 24: two fit
    for (const char* line : {"A", "V", "AV"}) {
        // The field is passed with the call here, so the static destination is not set.
        LuMisc::t(line, true, field);
    }
    EXPECT_EQ(field->text(), "V\rAV");
}

TEST_F(TextFieldTraceTest, AFieldInAListOfDestinationsIsWrittenBesideTheLog) {
    auto field = std::make_shared<TextField>(200, 36, "", "test");
    LuCore::valueTraceEffect = DynValue::list({field, ""});
    LuMisc::t("VA");
    EXPECT_EQ(field->text(), "\rVA");
    // The log gets the bare line, without the separator the field puts before it.
    EXPECT_EQ(runtime.logLines(), std::vector<std::string>{"VA"});
}

} // namespace
