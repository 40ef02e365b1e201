/*
 * Checks the picture cards that the booted application makes of a combination of two words and a
 * media. Cards come by two ways: kept by the running screen through Ctrl+S or the card button, and
 * rendered directly from a combination built in the test. Both give pixel buffers, which the
 * helpers at the top compare or count by colour inside rectangles taken from the card's own
 * layout. Layout positions are in units and must be scaled to pixels first, while a whole card is
 * given directly as 1200 by 630 pixels. The fixture has to boot to the screen before anything
 * else, since the layout reads the sizes of the loaded pictures.
 */
#include "appRun_ZZZ/ZZZBubble.h"
#include "appRun_ZZZ/ZZZCard.h"
#include "appRun_ZZZ/ZZZCardLayout.h"
#include "appRun_ZZZ/ZZZMessageLine.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "integration/ApplicationFixture.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/Too.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

#include <gtest/gtest.h>

namespace {

using display::PixelBuffer;
using display::Rectangle;

// Red is at shift 24, green at 16, blue at 8 and alpha in the lowest byte. The shift binds before
// the mask, so 0xFF00FFFF at shift 16 gives 0xFF00 and then 0.
int channel(std::uint32_t rgba, int shift) {
    return static_cast<int>(rgba >> shift & 0xFF);
}

// Each colour must be above 240, so the greyer pixels at the smoothed edges of letters do not
// count. Alpha is not looked at.
bool isWhite(std::uint32_t rgba) {
    return channel(rgba, 24) > 0xF0 && channel(rgba, 16) > 0xF0 && channel(rgba, 8) > 0xF0;
}

// The coral of the media band: far more red than green or blue.
bool isCoral(std::uint32_t rgba) {
    // The margins compare red with the other two channels, so white and grey fail at any
    // brightness: their channels are equal.
    return channel(rgba, 24) > channel(rgba, 16) + 80 && channel(rgba, 24) > channel(rgba, 8) + 60;
}

// A rectangle in layout units, in the card's pixels.
Rectangle inPixels(const Rectangle& units) {
    const double s = ZZZCardLayout::PIXELS_PER_UNIT;
    return {units.x * s, units.y * s, units.width * s, units.height * s};
}

// How many pixels of `area` pass `test`.
int countIn(const PixelBuffer& pixels, const Rectangle& area, bool (*test)(std::uint32_t)) {
    int count = 0;
    // Both ends are cut to whole pixels and the far one is left out: y 10.6 with height 5.2 covers
    // rows 10 to 14. The area is not clipped here, so it has to lie on the picture.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            count += test(pixels.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Whether the two cards have the same pixels in `area`.
bool sameIn(const PixelBuffer& one, const PixelBuffer& other, const Rectangle& area) {
    // Walks the same pixels as countIn and stops at the first difference, alpha included. An area
    // without width or height compares nothing and counts as the same.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            if (one.pixel(x, y) != other.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The cards of the real application on the real data, drawn off screen by the real renderer.
class CardTest : public ApplicationFixture {
protected:
    // The device, and with it the language, is fixed at construction because SetUp boots with it;
    // a derived fixture passes another one.
    explicit CardTest(platform::DeviceInfo device = inLanguage("en"))
        : ApplicationFixture(std::move(device)) {}
    // A failed assertion here keeps the test's body from running, so the tests can use the scene's
    // elements without checking the boot again.
    void SetUp() override { ASSERT_GT(bootToScreen(), 0); }

    // Draws the whole combination with one key and lets 150 frames pass for it to finish. It plays
    // one click, which the sound counts below include.
    void rollAll() {
        runtime.key("space");
        frames(150);
    }

    const std::vector<PixelBuffer>& saved() { return runtime.cards().saved(); }

    // A combination of these entries, not the screen's.
    std::unique_ptr<ZZZCombination> combinationOf(const ZZZCombination::Entries& entries,
                                                  bool hasMedia = true) {
        // The entries go in the order word 1, word 2, media. They are set by restore, so the test
        // knows the texts on the card whatever the screen has drawn.
        auto made = std::make_unique<ZZZCombination>(runtime.randomSource().stream("card test"));
        made->restore(entries, hasMedia);
        return made;
    }

    PixelBuffer cardOf(const ZZZCombination& combination, const std::string& language = "en") {
        // Renders without going through the screen, so nothing is added to the saved cards. The
        // check is an EXPECT because an ASSERT cannot be used in a function that returns a value;
        // a failed render gives an empty buffer.
        std::optional<PixelBuffer> pixels =
            ZZZCard::render(runtime.gpuDisplay(), combination, language);
        EXPECT_TRUE(pixels);
        return pixels ? *pixels : PixelBuffer();
    }

    // Where the card puts its parts, from the pictures' own sizes.
    static ZZZCardLayout::Placement layout(bool hasMedia) {
        const ZZZScene::Elements& e = ZZZScene::elements();
        // Takes the size of the texture, not of the element on the screen, which may be scaled
        // there.
        const auto own = [](const display::Image& picture) {
            return ZZZLayout::Size{picture.texture()->width(), picture.texture()->height()};
        };
        ZZZLayout::Pictures pictures;
        pictures.title = own(*e.title);
        pictures.wordPanel = own(*e.backWord);
        pictures.mediaPanel = own(*e.backMedia);
        pictures.credit = own(*e.author);
        pictures.background = own(*e.background);
        return ZZZCardLayout::place(pictures, hasMedia);
    }

    // The card's pixels of word 1's or word 2's field, and of the media's.
    static Rectangle wordField(const ZZZCardLayout::Placement& p, const Rectangle& field) {
        // The field is placed relative to the text area, and the text area's y relative to the
        // word container. With a container at y 150, an area at (300, 20) and a field at (0, 10),
        // the field starts at (300, 180) in units.
        return inPixels({p.screen.wordTextArea.x + field.x,
                         p.wordContainerY + p.screen.wordTextArea.y + field.y, field.width,
                         field.height});
    }
    static Rectangle mediaField(const ZZZCardLayout::Placement& p) {
        return inPixels({p.screen.mediaTextArea.x, p.mediaContainerY + p.screen.mediaTextArea.y,
                         p.screen.mediaTextArea.width, p.screen.mediaTextArea.height});
    }
};

TEST_F(CardTest, NoCardIsMadeWhileASlotItWouldShowHasNeverBeenDrawn) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    // The rest rests on a fresh boot: a word already drawn would make the refusals below mean
    // something else.
    ASSERT_EQ(ZZZScene::combination().entry(ZZZCombination::WORD1), ZZZCombination::PLACEHOLDER);
    EXPECT_FALSE(ZZZScene::canMakeCard());
    EXPECT_DOUBLE_EQ(e.buttonCard->alpha(), 0.4) << "the button shows that it does nothing";
    EXPECT_TRUE(e.buttonCard->visible());
    // Both ways to a card are tried while it is refused, and the silence of the click shows that
    // neither got through.
    runtime.key("ctrl+s");
    tapOn(*e.buttonCard);
    frames(2);
    EXPECT_TRUE(saved().empty());
    EXPECT_EQ(plays("click"), 0);

    // Word 1 alone: word 2 and the media still wait for their first draw.
    runtime.key("1");
    frames(120);
    EXPECT_FALSE(ZZZScene::canMakeCard());
    runtime.key("2");
    frames(120);
    EXPECT_FALSE(ZZZScene::canMakeCard()) << "the media shows and was never drawn";
    // A hidden media is not on the card.
    runtime.key("m");
    // Only the slots that show count, so hiding the media lifts the refusal though it still has no
    // draw.
    frames(60);
    EXPECT_TRUE(ZZZScene::canMakeCard());
    EXPECT_DOUBLE_EQ(e.buttonCard->alpha(), 1);
    runtime.key("ctrl+s");
    EXPECT_EQ(saved().size(), 1u);
}

TEST_F(CardTest, CtrlSAndTheCardButtonKeepACardOfTheCombinationShown) {
    rollAll();
    ASSERT_TRUE(ZZZScene::canMakeCard());
    EXPECT_DOUBLE_EQ(ZZZScene::elements().buttonCard->alpha(), 1);
    runtime.key("ctrl+s");
    ASSERT_EQ(saved().size(), 1u);
    EXPECT_EQ(plays("click"), 2) << "the roll's and the card's";
    // Unlike the key, whose card is there at once, the tap is followed by a frame before the card
    // is counted.
    tapOn(*ZZZScene::elements().buttonCard);
    frames(1);
    ASSERT_EQ(saved().size(), 2u);
    for (const PixelBuffer& card : saved()) {
        EXPECT_EQ(card.width, 1200);
        EXPECT_EQ(card.height, 630);
        // The background under everything: blending leaves an alpha of 253 at the least.
        EXPECT_EQ(countIn(card, {0, 0, 1200, 630},
                          [](std::uint32_t rgba) { return (rgba & 0xFF) >= 0xF0; }),
                  1200 * 630)
            << "opaque all over";
    }
    // The same combination kept twice must give the same pixels, whichever way it was asked for.
    EXPECT_TRUE(sameIn(saved()[0], saved()[1], {0, 0, 1200, 630}));
    EXPECT_EQ(ZZZMessageLine::shownText(), "Saved as card-2.png") << "the file, named";
    const PixelBuffer shown = cardOf(ZZZScene::combination());
    EXPECT_TRUE(sameIn(saved()[0], shown, {0, 0, 1200, 630})) << "the card of the screen's";
}

TEST_F(CardTest, TheWordsAreDrawnInWhiteInTheirFieldsAndNowhereElseOnThePanel) {
    const std::unique_ptr<ZZZCombination> combination =
        combinationOf({"penguin", "mermaid", "song"});
    const PixelBuffer card = cardOf(*combination);
    const ZZZCardLayout::Placement p = layout(true);
    const Rectangle word1 = wordField(p, p.screen.word1Field);
    const Rectangle word2 = wordField(p, p.screen.word2Field);
    // The counts are lower bounds, well under an exact figure, so they show that text is there
    // without fixing the shape of its letters.
    EXPECT_GT(countIn(card, word1, &isWhite), 5000);
    EXPECT_GT(countIn(card, word2, &isWhite), 5000);
    EXPECT_GT(countIn(card, mediaField(p), &isWhite), 1000) << "the media's capitals";
    // The panel's left quarter, beside the centred words: no white there.
    const Rectangle left = inPixels({p.screen.wordPanelX + 30, p.wordContainerY + 30, 200, 300});
    EXPECT_EQ(countIn(card, left, &isWhite), 0);
}

TEST_F(CardTest, OtherWordsGiveOtherPixelsWhereTheyAreDrawnAndTheSameElsewhere) {
    const PixelBuffer one = cardOf(*combinationOf({"penguin", "mermaid", "song"}));
    const PixelBuffer other = cardOf(*combinationOf({"owl", "mermaid", "song"}));
    const ZZZCardLayout::Placement p = layout(true);
    // Only word 1 differs between the two cards, so a change in any other area would mean that one
    // slot's text affects another's place or drawing.
    EXPECT_FALSE(sameIn(one, other, wordField(p, p.screen.word1Field)));
    EXPECT_TRUE(sameIn(one, other, wordField(p, p.screen.word2Field)));
    EXPECT_TRUE(sameIn(one, other, mediaField(p)));
    EXPECT_TRUE(sameIn(one, other, inPixels({0, 0, 1280, p.wordContainerY}))) << "the title above";
}

// A word too long for its field (an own list's) is cut at the panel's text area: the card
// outside it is as with a short word.
TEST_F(CardTest, AWordTooLongForItsFieldIsCutAtItsTextArea) {
    const std::string longWord(60, 'w');
    // Both words are long so that both rows press against the sides of the text area.
    const PixelBuffer cut = cardOf(*combinationOf({longWord, longWord, "song"}));
    const PixelBuffer shortWord = cardOf(*combinationOf({"owl", "fox", "song"}));
    const ZZZCardLayout::Placement p = layout(true);
    const Rectangle& area = p.screen.wordTextArea;
    // Shows first that the long word reached the card; without it, the checks outside the area
    // would also pass if nothing had been drawn.
    EXPECT_FALSE(sameIn(cut, shortWord, wordField(p, p.screen.word1Field)));
    const double top = p.wordContainerY + area.y;
    // Clear of the pixels the area's edges cross.
    const double edge = 2;
    EXPECT_TRUE(sameIn(cut, shortWord, inPixels({0, top, area.x - edge, area.height}))) << "left";
    // With an area at x 300 and 600 wide, the right strip starts at 902 and runs to the card's
    // edge.
    const double right = area.x + area.width + edge;
    EXPECT_TRUE(sameIn(cut, shortWord,
                       inPixels({right, top, ZZZCardLayout::UNITS_WIDE - right, area.height})))
        << "right";
}

TEST_F(CardTest, TheMediaBandIsOnTheCardOnlyWhileTheMediaIsShown) {
    const ZZZCombination::Entries entries = {"penguin", "mermaid", "song"};
    const PixelBuffer shown = cardOf(*combinationOf(entries, true));
    const PixelBuffer hidden = cardOf(*combinationOf(entries, false));
    // Just under the word panel, at the left end of where the band hangs below it, beside its
    // text: the band's coral, or the background.
    const auto underThePanel = [](const ZZZCardLayout::Placement& p) {
        // The word panel ends 370 units below its container's top; the sample starts 8 units
        // lower, clear of that edge.
        const double panelBottom = p.wordContainerY + 370;
        return inPixels({p.screen.mediaPanelX + 40, panelBottom + 8, 60, 40});
    };
    const Rectangle band = underThePanel(layout(true));
    EXPECT_GT(countIn(shown, band, &isCoral), 0.9 * band.width * band.height);
    // Hiding the media moves the word panel, so the hidden card is probed with its own placement
    // and not with the one above.
    const ZZZCardLayout::Placement alone = layout(false);
    EXPECT_EQ(countIn(hidden, underThePanel(alone), &isCoral), 0);
    EXPECT_EQ(countIn(hidden, inPixels({340, alone.wordContainerY + 370, 940, 100}), &isWhite), 0)
        << "no media text below the panel";
    // Without the band the word panel is centred lower, its words with it.
    EXPECT_GT(alone.wordContainerY, layout(true).wordContainerY);
    EXPECT_GT(countIn(hidden, wordField(alone, alone.screen.word1Field), &isWhite), 5000);
}

TEST_F(CardTest, TheCardCarriesTheCreditOfItsLanguage) {
    const std::unique_ptr<ZZZCombination> combination =
        combinationOf({"penguin", "mermaid", "song"});
    const PixelBuffer english = cardOf(*combination, "en");
    const PixelBuffer french = cardOf(*combination, "fr");
    const ZZZCardLayout::Placement p = layout(true);
    // The credit's strip must differ and everything above it must match, so the language changes
    // nothing else in that part of the card.
    EXPECT_FALSE(sameIn(english, french, inPixels({0, p.credit.y, 400, 40})));
    EXPECT_TRUE(sameIn(english, french, inPixels({0, 0, 1280, p.credit.y})));
}

class FrenchCardTest : public CardTest {
protected:
    FrenchCardTest() : CardTest(inLanguage("fr")) {}
};

// The card a French screen keeps carries the French credit.
TEST_F(FrenchCardTest, TheCardKeptIsInTheLanguageOfTheScreen) {
    rollAll();
    runtime.key("ctrl+s");
    ASSERT_EQ(saved().size(), 1u);
    const PixelBuffer french = cardOf(ZZZScene::combination(), "fr");
    const PixelBuffer english = cardOf(ZZZScene::combination(), "en");
    EXPECT_TRUE(sameIn(saved()[0], french, {0, 0, 1200, 630}));
    // The comparison with the English card shows that the match above is not one that either
    // language would pass.
    EXPECT_FALSE(sameIn(saved()[0], english, {0, 0, 1200, 630}));
}

TEST_F(CardTest, MakingACardLeavesTheScreenAsItWas) {
    rollAll();
    frames(2);
    // Copies the screen into a buffer of its own, so that a later frame cannot change what was
    // taken before.
    const auto screen = [this] {
        PixelBuffer pixels(device.screenWidth, device.screenHeight);
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                pixels.setPixel(x, y, display->pixel(x, y));
            }
        }
        return pixels;
    };
    const Rectangle everywhere{0, 0, double(device.screenWidth), double(device.screenHeight)};
    const PixelBuffer before = screen();
    const std::size_t children = ZZZScene::target()->numChildren();
    runtime.key("ctrl+s");
    ASSERT_EQ(saved().size(), 1u);
    // No frame has run since the key, so a card drawn onto the screen instead of off it would show
    // here.
    EXPECT_TRUE(sameIn(screen(), before, everywhere)) << "nothing drawn on the screen";
    EXPECT_EQ(ZZZScene::target()->numChildren(), children);
    frames(1);
    // The next frame: the same pixels but for the line that confirms the card, above and below it.
    ASSERT_EQ(ZZZMessageLine::shownText(), "Saved as card-1.png");
    const Rectangle line = ZZZMessageLine::bubble()->sprite()->getBounds(nullptr);
    const PixelBuffer after = screen();
    EXPECT_TRUE(sameIn(after, before, {0, 0, everywhere.width, line.y}));
    // The rows of the message line are left out: with a line at y 700 and 40 high on a screen of
    // 800, rows 0 to 699 and 740 to 799 are compared.
    EXPECT_TRUE(sameIn(
        after, before,
        {0, line.y + line.height, everywhere.width, everywhere.height - line.y - line.height}));
}

TEST_F(CardTest, AFolderThatCannotTakeTheCardIsNamedInAnAlert) {
    rollAll();
    runtime.cards().setFailure("Permission denied");
    // Alerts are counted from here, so one shown earlier does not disturb the check.
    const std::size_t alerts = runtime.dialogs().shown().size();
    runtime.key("ctrl+s");
    EXPECT_EQ(runtime.dialogs().shown().size(), alerts) << "told once the write is over";
    // The outcome of the write is reported through posted work, so the alert appears only when
    // that work is run.
    runtime.runPosted();
    ASSERT_EQ(runtime.dialogs().shown().size(), alerts + 1);
    const platform::DialogRecord& alert = runtime.dialogs().shown().back();
    EXPECT_EQ(alert.title, "Card not saved ");
    EXPECT_EQ(alert.message, " The folder /cards cannot be written");
    EXPECT_EQ(ZZZMessageLine::shownText(), "") << "nothing saved to confirm";
    EXPECT_TRUE(saved().empty());
}

TEST_F(CardTest, WhereCardsAreNotOfferedTheButtonIsHiddenAndCtrlSDoesNothing) {
    // Set before the roll, whose frames give the button time to hide. The roll also fills the
    // slots, so an undrawn slot is not what stops the card.
    runtime.cards().setOffered(false);
    rollAll();
    EXPECT_FALSE(ZZZScene::elements().buttonCard->visible());
    runtime.key("ctrl+s");
    EXPECT_TRUE(saved().empty());
    EXPECT_EQ(plays("click"), 1) << "the roll's alone";
}

} // namespace
