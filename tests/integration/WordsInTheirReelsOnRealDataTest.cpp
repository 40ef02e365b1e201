#include "appRun_ZZZ/ZZZScene.h"
#include "display/TextField.h"
#include "integration/ApplicationFixture.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Every word entry of the real lists, drawn in its slot's field on the real screen, stays inside
// its own reel: word 1 above the gold seam between the reels, descenders included, word 2 below,
// and neither is cut by the text area's clip.
class WordsInTheirReelsTest : public ApplicationFixture,
                              public testing::WithParamInterface<std::string> {
protected:
    WordsInTheirReelsTest() : ApplicationFixture(inLanguage(GetParam())) {}

    // The fields as a roll leaves them, where their words are drawn.
    void SetUp() override {
        ASSERT_GT(bootToScreen(), 0);
        runtime.key("space");
        frames(120);
    }
};

TEST_P(WordsInTheirReelsTest, EveryEntryStaysOnItsSideOfTheSeam) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    // The seam, in the word text area's units: the middle of the panel, with the half of its
    // gold line.
    const double seam = e.backWord->height() / 2 - (e.wordTextArea->y() - e.backWord->y());
    const double seamHalf = 3 * e.backWord->scaleY();
    // The text area's clip, that would cut what reaches past it.
    const double top = 0;
    const double bottom = e.wordTextArea->clipRect()->height;
    struct Reel {
        ZZZCombination::Slot slot;
        display::TextField& field;
        double from, to;
    };
    for (const Reel& reel : {Reel{ZZZCombination::WORD1, *e.word1Field, top, seam - seamHalf},
                             Reel{ZZZCombination::WORD2, *e.word2Field, seam + seamHalf, bottom}}) {
        ASSERT_FALSE(ZZZScene::combination().list(reel.slot).empty());
        for (const std::string& entry : ZZZScene::combination().list(reel.slot)) {
            reel.field.setText(entry);
            const display::Rectangle ink = reel.field.textBounds();
            EXPECT_GE(reel.field.y() + ink.y, reel.from)
                << "word " << reel.slot + 1 << " " << entry;
            EXPECT_LE(reel.field.y() + ink.y + ink.height, reel.to)
                << "word " << reel.slot + 1 << " " << entry;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WordsInTheirReelsTest, testing::Values("en", "fr"));

} // namespace
