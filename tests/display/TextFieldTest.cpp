/*
 * Paints text fields into a recording painter and checks the glyph quads that come out, along with
 * the layout, hit area, redraw requests and batching behind them. The fixture registers one bitmap
 * font under a name, and fields look their font up by that name, so registration has to come
 * before a field can show text. Property changes are made by name, the way outside callers set
 * them, and are followed by a look at the new glyph layout.
 */
#include "display/TextField.h"

#include "display/FontRegistry.h"
#include "display/Sprite.h"
#include "support/FontDescription.h"
#include "support/PixelTextureSource.h"
#include "support/RecordingPainter.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace display;

namespace {

class TextFieldTest : public testing::Test {
protected:
    void SetUp() override { FontRegistry::registerFont(font); }
    // The registry is static and would carry a font into the next test, so both names used here
    // are taken out again.
    void TearDown() override {
        FontRegistry::unregisterFont("test");
        FontRegistry::unregisterFont("later");
    }

    TestRuntime runtime;
    std::shared_ptr<PixelTextureSource> pageSource = PixelTextureSource::filled(64, 32, 0xFFFFFFFF);
    std::shared_ptr<BitmapFont> font =
        BitmapFont::create(Texture::fromSource(pageSource), fontDescription());
};

TEST_F(TextFieldTest, DrawsItsGlyphsTintedFromTheFontPage) {
    auto field = std::make_shared<TextField>(100, 40, "AV", "test", 20, 0x00FF00);
    field->setX(10);
    field->setAlpha(0.5);
    RecordingPainter painter;
    field->paint(painter, Matrix(), 1);
    ASSERT_EQ(painter.drawn().size(), 2u);
    // At size 20 a line is 24 high and glyphs start 4 below its top, so centring in a box of 40
    // gives (40 - 24) / 2 + 4 = 12. Across, the text starts at 36 and the field's own x of 10
    // makes it 46.
    EXPECT_EQ(painter.boundsOf(0), (Rectangle{46, 12, 16, 20}));
    EXPECT_EQ(painter.drawn()[1].quad.region, (Rectangle{10, 0, 8, 10}));
    EXPECT_EQ(painter.drawn()[1].quad.source, pageSource.get());
    EXPECT_EQ(painter.drawn()[1].quad.colour, 0x00FF00u);
    EXPECT_DOUBLE_EQ(painter.drawn()[1].quad.alpha, 0.5);
    // The text bounds are in the field's own coordinates, so x stays 36 here.
    EXPECT_EQ(field->textBounds(), (Rectangle{36, 12, 30, 20}));
}

TEST_F(TextFieldTest, ItsBoundsAreTheBox) {
    // The text is long on purpose: neither the size nor the hit area may follow the glyphs instead
    // of the box.
    auto field = std::make_shared<TextField>(100, 40, "AVAVAVAVAVAVAVAV", "test");
    EXPECT_DOUBLE_EQ(field->width(), 100);
    EXPECT_DOUBLE_EQ(field->height(), 40);
    EXPECT_EQ(field->hitTest({99, 39}), field.get());
    EXPECT_EQ(field->hitTest({101, 5}), nullptr);
}

TEST_F(TextFieldTest, ChangesLayTheTextOutAgainAndAskForARedraw) {
    auto root = std::make_shared<Sprite>();
    auto field = std::make_shared<TextField>(100, 40, "A", "test");
    root->addChild(field);
    ASSERT_EQ(field->glyphs().size(), 1u);

    // Adding the child may already have asked for a redraw, so the request is cleared to show that
    // the text change makes one.
    root->clearRedrawRequest();
    field->setProperty("text", "AVA");
    EXPECT_TRUE(root->redrawRequested());
    EXPECT_EQ(field->glyphs().size(), 3u);

    const double before = field->glyphs()[0].local.x;
    field->setProperty("hAlign", "left");
    EXPECT_EQ(field->getProperty("hAlign").text(), "left");
    EXPECT_DOUBLE_EQ(field->glyphs()[0].local.x, 1);
    // Shows that the default alignment gave another position, without which the check for 1 would
    // prove nothing.
    EXPECT_NE(before, 1);

    field->setProperty("fontSize", 20);
    EXPECT_DOUBLE_EQ(field->glyphs()[0].local.width, 16);
    field->setProperty("boxHeight", 100);
    // The taller box moves the line down: (100 - 24) / 2 + 4 = 42.
    EXPECT_DOUBLE_EQ(field->glyphs()[0].local.y, (100 - 24) / 2.0 + 4);

    root->clearRedrawRequest();
    field->setProperty("color", 0xFF0000);
    EXPECT_TRUE(root->redrawRequested());
    EXPECT_EQ(field->color(), 0xFF0000u);
}

TEST_F(TextFieldTest, AMissingFontDrawsNothingAndIsReportedOnce) {
    auto field = std::make_shared<TextField>(100, 40, "AV", "later");
    RecordingPainter painter;
    field->paint(painter, Matrix(), 1);
    // The second paint would log the missing font again if the field did not remember having
    // reported it.
    field->paint(painter, Matrix(), 1);
    EXPECT_TRUE(painter.drawn().empty());
    EXPECT_EQ(std::count_if(runtime.logLines().begin(), runtime.logLines().end(),
                            [](const std::string& line) {
                                return line.find("'later'") != std::string::npos;
                            }),
              1);

    FontRegistry::registerFont("later", font); // a font registered afterwards is found
    field->paint(painter, Matrix(), 1);
    EXPECT_EQ(painter.drawn().size(), 2u);
}

TEST_F(TextFieldTest, AFieldThatIsNotBatchableGoesOutInABatchOfItsOwn) {
    auto root = std::make_shared<Sprite>();
    auto first = std::make_shared<TextField>(100, 40, "AV", "test");
    auto second = std::make_shared<TextField>(100, 40, "AV", "test");
    root->addChild(first);
    root->addChild(second);
    RecordingPainter painter;
    root->paint(painter, Matrix(), 1);
    // Each field sends two glyphs, so quads 1 and 2 are the last of the first field and the first
    // of the second.
    EXPECT_EQ(painter.drawn()[1].batch, painter.drawn()[2].batch);

    second->setProperty("batchable", false);
    // The painter collects across paints, so it is emptied to let the indices start at 0 again.
    painter.clear();
    root->paint(painter, Matrix(), 1);
    EXPECT_NE(painter.drawn()[1].batch, painter.drawn()[2].batch);
    EXPECT_EQ(painter.drawn()[2].batch, painter.drawn()[3].batch);
}

TEST_F(TextFieldTest, AClipAroundTheFieldCutsItsText) {
    auto area = std::make_shared<Sprite>();
    area->setClipRect(Rectangle{0, 0, 10, 40});
    auto field = std::make_shared<TextField>(10, 40, "AVAVAV", "test");
    area->addChild(field);
    RecordingPainter painter;
    area->paint(painter, Matrix(), 1);
    ASSERT_FALSE(painter.drawn().empty());
    EXPECT_LT(painter.drawn().size(), 6u); // glyphs wholly outside are not even sent
    for (const RecordingPainter::Drawn& drawn : painter.drawn()) {
        // Every glyph that is sent carries the whole clip, which cuts those lying across its edge.
        EXPECT_EQ(drawn.clip, (Rectangle{0, 0, 10, 40}));
    }
}

} // namespace
