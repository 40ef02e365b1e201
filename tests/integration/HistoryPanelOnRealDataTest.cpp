/*
 * Drives the history panel through keys, taps and the wheel, and compares its list, its drawn rows
 * and the stored values with the combinations rolled or stored beforehand. Tests that need old
 * rows write them to the storage before the boot, which is when they are loaded; the others boot
 * first and roll. The panel is reached through static calls, so it is one shared state that each
 * test opens and closes by input. Derived fixtures change only the device, to repeat the checks in
 * other screen shapes and in French.
 */
#include "appRun_ZZZ/ZZZHistoryPanel.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/TextCase.h"
#include "display/TextField.h"
#include "integration/ApplicationFixture.h"
#include "plug/element/PlaDialog.h"
#include "plug/element/PlaOverlay.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Entries = ZZZCombination::Entries;
using Panel = ZZZHistoryPanel;

// Entries of the English lists, for stored rows.
const std::vector<std::string> WORDS1 = {"cat", "dog", "horse", "wolf", "fox"};
const std::vector<std::string> WORDS2 = {"love", "hate", "anger", "fear", "joy", "pride"};
const std::vector<std::string> MEDIA = {"film", "novel", "song"};

// Remainders pick the entries: n = 40 gives 40 % 5 = 0, 40 % 6 = 4 and 40 % 3 = 1, so cat, joy,
// novel. Neighbouring rows differ in every slot, and a combination comes back only after 30 rows,
// the least common multiple of 5, 6 and 3.
Entries storedEntries(std::size_t n) {
    return {WORDS1[n % WORDS1.size()], WORDS2[n % WORDS2.size()], MEDIA[n % MEDIA.size()]};
}

// The history panel on the real application: its rows, its keys, the wheel and the touches.
class HistoryPanelTest : public ApplicationFixture {
protected:
    // English by default, because the stored rows and lineOf use English words; in another
    // language the rows would not match.
    explicit HistoryPanelTest(platform::DeviceInfo device = inLanguage("en"))
        : ApplicationFixture(device) {}

    static const ZZZCombination& combination() { return ZZZScene::combination(); }
    static Entries shown() { return combination().entries(); }
    bool anyRolling() const {
        return combination().isRolling(ZZZCombination::WORD1) ||
               combination().isRolling(ZZZCombination::WORD2) ||
               combination().isRolling(ZZZCombination::MEDIA);
    }
    // Rolls all and waits until every slot has arrived; the combination shown.
    Entries roll() {
        runtime.key("space");
        // Long enough for every slot to land. Reading the screen's fields earlier could still find
        // the old entry.
        frames(120);
        return shown();
    }
    // Rows left by an earlier run: `count` combinations of the lists, the n-th shown n-th.
    void storeRows(std::size_t count) {
        // Counting starts at 1 and n goes into the key, so the highest n is the newest row and the
        // panel lists it first. The last value of a row tells whether its media is shown. Call
        // this before the boot, or the rows are not there to be loaded.
        for (std::size_t n = 1; n <= count; ++n) {
            const Entries entries = storedEntries(n);
            runtime.storage().setDeviceValue(
                "history", ZZZStoredCombination::makeKey(n, "earlier"),
                DynValue::list({entries[0], entries[1], entries[2], true}));
        }
    }
    // The line as it is copied to the clipboard; the panel draws the same line in capitals, so row
    // checks pass it through toUpper.
    static std::string lineOf(const Entries& entries) {
        return "\"" + entries[0] + "\" and \"" + entries[1] + "\" in " + entries[2];
    }
};

TEST_F(HistoryPanelTest, HOpensItWithTheCombinationShownFirstThenTheEarlierOnesNewestFirst) {
    ASSERT_GT(bootToScreen(), 0);
    const Entries first = roll();
    const Entries second = roll();
    const Entries third = roll();
    EXPECT_FALSE(Panel::isOpen());
    runtime.key("h");
    ASSERT_TRUE(Panel::isOpen());
    EXPECT_EQ(Panel::tab(), Panel::Tab::HISTORY);
    ASSERT_EQ(Panel::list().size(), 3u);
    const std::vector<Entries> expected = {third, second, first};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Panel::list().row(index).combination.entries, expected[index]);
        EXPECT_EQ(Panel::rowText(index), TextCase::toUpper(lineOf(expected[index])));
        // Only the first row is the combination on the screen; the rows below it come from the
        // history.
        EXPECT_EQ(Panel::list().row(index).current, index == 0);
        EXPECT_FALSE(Panel::list().row(index).marked);
    }
    // The panel takes the keys: the screen behind it does not roll.
    runtime.key("space");
    frames(60);
    EXPECT_EQ(shown(), third);
    EXPECT_FALSE(anyRolling());
    runtime.key("escape");
    EXPECT_FALSE(Panel::isOpen());
}

TEST_F(HistoryPanelTest, EscapeHOrTheHistoryButtonCloseItAndTheButtonOpensIt) {
    ASSERT_GT(bootToScreen(), 0);
    roll();
    tapOn(*ZZZScene::elements().buttonHistory);
    ASSERT_TRUE(Panel::isOpen());
    EXPECT_NE(PlaOverlay::top(), nullptr);
    // The same key opens and closes: this press finds the panel open, the next one finds it
    // closed.
    runtime.key("h");
    EXPECT_FALSE(Panel::isOpen());
    runtime.key("h");
    ASSERT_TRUE(Panel::isOpen());
    ASSERT_TRUE(Panel::closeButton());
    tapOn(*Panel::closeButton());
    EXPECT_FALSE(Panel::isOpen());
    EXPECT_EQ(PlaOverlay::top(), nullptr);
    // Closed, the keys reach the screen again.
    const Entries before = shown();
    // A changed combination proves that the space key got through; in the open panel the same key
    // rolled nothing.
    EXPECT_NE(roll(), before);
}

// The frames go on behind the panel: a roll started before it opened arrives meanwhile.
TEST_F(HistoryPanelTest, FramesKeepRunningBehindIt) {
    ASSERT_GT(bootToScreen(), 0);
    const Entries before = roll();
    runtime.key("1");
    runtime.key("h");
    ASSERT_TRUE(Panel::isOpen());
    // Opening the panel must not stop the slot, so it is still rolling here and has landed 120
    // frames later.
    EXPECT_TRUE(combination().isRolling(ZZZCombination::WORD1));
    frames(120);
    EXPECT_FALSE(combination().isRolling(ZZZCombination::WORD1));
    EXPECT_NE(shown()[0], before[0]);
    EXPECT_EQ(ZZZScene::elements().word1Field->text(), shown()[0]);
}

TEST_F(HistoryPanelTest, ArrowsPagesHomeEndAndTheWheelScrollALongHistory) {
    storeRows(40);
    ASSERT_GT(bootToScreen(), 0);
    runtime.key("h");
    // A reference, not a copy: each check below reads the list as the last key or wheel turn left
    // it.
    const ZZZPanelList& list = Panel::list();
    ASSERT_EQ(list.size(), 40u) << "no combination shown yet: the stored rows alone";
    EXPECT_EQ(list.row(0).combination.entries, storedEntries(40));
    // May hold a part of a row. The bounds keep the steps below meaningful: under 12 rows, row 20
    // starts out of view and twelve steps down must scroll, while a page down from row 11 still
    // ends before row 39.
    const double visible = list.visibleRows();
    ASSERT_GT(visible, 5);
    ASSERT_LT(visible, 12);
    EXPECT_FALSE(Panel::rowText(0).empty());
    EXPECT_TRUE(Panel::rowText(20).empty()) << "out of view, not drawn";

    for (int step = 0; step < 12; ++step) {
        runtime.key("down");
    }
    EXPECT_EQ(list.selected(), 12u);
    // The list scrolls just far enough to show the chosen row whole at the bottom. Row 12 ends 13
    // rows down, so with 7.5 rows visible the scroll would be 5.5.
    EXPECT_DOUBLE_EQ(list.scroll(), 13 - visible);
    // Row 0 is n = 40, so row 12 is n = 28: wolf, joy, novel.
    EXPECT_EQ(Panel::rowText(12), TextCase::toUpper(lineOf(storedEntries(40 - 12))));
    runtime.key("up");
    EXPECT_EQ(list.selected(), 11u);
    runtime.key("pagedown");
    // A page is the whole rows in view, the part of a row dropped: with 7.5 visible, row 11 would
    // lead to row 18.
    EXPECT_EQ(list.selected(), 11u + static_cast<std::size_t>(visible));
    runtime.key("pageup");
    EXPECT_EQ(list.selected(), 11u);

    const double before = list.scroll();
    runtime.wheel(-1);
    EXPECT_DOUBLE_EQ(list.scroll(), before + Panel::ROWS_PER_NOTCH) << "toward you: down";
    runtime.wheel(1);
    EXPECT_DOUBLE_EQ(list.scroll(), before);
    // Far more than the list is long, to show that the scroll stops at its end.
    runtime.wheel(-100);
    EXPECT_DOUBLE_EQ(list.scroll(), list.maxScroll());
    EXPECT_FALSE(Panel::rowText(39).empty());
    runtime.key("home");
    EXPECT_EQ(list.selected(), 0u);
    EXPECT_DOUBLE_EQ(list.scroll(), 0);
    runtime.key("end");
    EXPECT_EQ(list.selected(), 39u);

    // Under a dialog, the wheel is the dialog's: the list stays where it is.
    {
        // The list stands at its end here, and a positive turn scrolls up, so a turn that reached
        // it would show. A negative one would be swallowed by the limit and prove nothing. The
        // block destroys the dialog before Escape is pressed for the panel.
        PlaDialog dialog({"Title", "Message", {"OK"}}, [](int) {});
        dialog.open();
        const double under = list.scroll();
        runtime.wheel(3);
        EXPECT_DOUBLE_EQ(list.scroll(), under);
    }

    // Closed, the wheel moves nothing.
    runtime.key("escape");
    // Again a turn upwards from the end, the direction in which there is room to move.
    runtime.wheel(5);
    EXPECT_DOUBLE_EQ(list.scroll(), list.maxScroll());
}

// A trackpad turns the wheel by parts of a notch: the rows move by parts of a row, each drawn
// where it stands, the one cut at the bottom too.
TEST_F(HistoryPanelTest, APartOfANotchScrollsByPartOfARow) {
    storeRows(40);
    ASSERT_GT(bootToScreen(), 0);
    runtime.key("h");
    const ZZZPanelList& list = Panel::list();
    runtime.wheel(-0.25);
    const double scroll = 0.25 * Panel::ROWS_PER_NOTCH;
    ASSERT_DOUBLE_EQ(list.scroll(), scroll);
    // Index of the last row in view, the cut one included: the first index plus the count, less
    // one.
    const std::size_t last = list.firstInView() + list.countInView() - 1;
    // With 7.5 rows visible the whole ones end at index 6, so the last has to be 7 or more.
    ASSERT_GT(last, static_cast<std::size_t>(list.visibleRows()) - 1) << "one cut at the bottom";
    const display::DisplayObject& body = *Panel::body();
    for (std::size_t index = 0; index <= last; ++index) {
        SCOPED_TRACE(index);
        // A row of an entry that left the lists is marked before its line.
        EXPECT_NE(Panel::rowText(index).find(TextCase::toUpper(lineOf(storedEntries(40 - index)))),
                  std::string::npos);
        // Stops the test before a missing area is dereferenced on the next line.
        ASSERT_NE(Panel::rowArea(index), nullptr);
        // Measured against the body, so the place and scale of the panel on the stage do not enter
        // into it.
        const double y = Panel::rowArea(index)->getBounds(&body).y;
        // Row 0 stands above LIST_Y by the part scrolled away, and each later row one ROW_HEIGHT
        // lower. A row snapped to whole positions would miss the tolerance.
        EXPECT_NEAR(y, Panel::LIST_Y + (static_cast<double>(index) - scroll) * Panel::ROW_HEIGHT,
                    1e-6);
    }
}

TEST_F(HistoryPanelTest, EnterOrAClickOnARowBringsItsCombinationBackSlidingIn) {
    ASSERT_GT(bootToScreen(), 0);
    const Entries first = roll();
    roll();
    const Entries third = roll();
    runtime.key("h");
    runtime.key("down");
    runtime.key("down");
    // The choice starts on row 0, so two steps down reach row 2, the oldest of the three rolls.
    runtime.key("return");
    EXPECT_FALSE(Panel::isOpen()) << "closed, so that the combination is seen arriving";
    // The combination changes at once, while its slots are still sliding; the text field is
    // checked only after the frames below.
    EXPECT_EQ(shown(), first);
    EXPECT_TRUE(combination().isRolling(ZZZCombination::WORD1));
    EXPECT_TRUE(rolling(ZZZCombination::WORD1));
    frames(60);
    EXPECT_FALSE(anyRolling());
    EXPECT_EQ(ZZZScene::elements().word1Field->text(), first[0]);
    // The choice is also written to the storage, not only drawn.
    EXPECT_EQ(runtime.storage().deviceValue("word1", "word1").text(), first[0]);
    ASSERT_FALSE(combination().history().rows().empty());
    EXPECT_EQ(combination().history().rows().back().entries, third)
        << "as after a roll, the combination it replaced is kept";

    runtime.key("h");
    // The combination brought back is now row 0, and the one it replaced, the newest in the
    // history, is row 1.
    ASSERT_EQ(Panel::list().row(1).combination.entries, third);
    ASSERT_TRUE(Panel::rowArea(1));
    tapOn(*Panel::rowArea(1));
    EXPECT_FALSE(Panel::isOpen());
    frames(60);
    EXPECT_EQ(shown(), third);
}

// The combination shown is the panel's first row: choosing it closes the panel and changes
// nothing, in the history either.
TEST_F(HistoryPanelTest, ChoosingTheCombinationShownChangesNothing) {
    ASSERT_GT(bootToScreen(), 0);
    roll();
    const Entries second = roll();
    runtime.key("h");
    ASSERT_EQ(Panel::list().size(), 2u);
    ASSERT_TRUE(Panel::list().row(0).current);
    runtime.key("return");
    EXPECT_FALSE(Panel::isOpen());
    frames(30);
    EXPECT_FALSE(anyRolling());
    EXPECT_EQ(shown(), second);
    runtime.key("h");
    // Had the choice been remembered as a new step, the list would have three rows.
    EXPECT_EQ(Panel::list().size(), 2u) << "the combination shown is not remembered twice";
}

TEST_F(HistoryPanelTest, CtrlCOnARowCopiesThatCombinationsLine) {
    ASSERT_GT(bootToScreen(), 0);
    const Entries first = roll();
    const Entries second = roll();
    runtime.key("h");
    runtime.key("down");
    runtime.key("ctrl+c");
    ASSERT_FALSE(runtime.clipboard().texts().empty());
    // The clipboard gets the entries as they are written, not in the capitals the row is drawn in.
    EXPECT_EQ(runtime.clipboard().texts().back(), lineOf(first));
    EXPECT_TRUE(Panel::isOpen());
    runtime.key("escape");
    runtime.key("ctrl+c");
    // With the panel closed the same keys copy the combination on the screen, which is the second
    // roll.
    EXPECT_EQ(runtime.clipboard().texts().back(), lineOf(second)) << "the screen's own copy";
}

// Rows whose entries are no longer in the lists (another language's) are shown as they were
// stored, marked, and the others load beside them.
TEST_F(HistoryPanelTest, AnEntryNoLongerInTheListsIsShownAsStoredAndMarked) {
    storeRows(2);
    // Keys 3 and 4 are newer than the two rows of storeRows, so the order in the panel is row 4,
    // row 3, row 2, row 1.
    runtime.storage().setDeviceValue("history", ZZZStoredCombination::makeKey(3, "earlier"),
                                     DynValue::list({"chat", "amour", "film", true}));
    // Its media hidden, a row is judged by its words alone.
    runtime.storage().setDeviceValue("history", ZZZStoredCombination::makeKey(4, "earlier"),
                                     DynValue::list({"cat", "fear", "bande dessinée", false}));
    ASSERT_GT(bootToScreen(), 0);
    runtime.key("h");
    const ZZZPanelList& list = Panel::list();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_FALSE(list.row(0).marked);
    // The media is hidden in this row, so the line ends after the words, and a media missing from
    // the lists does not mark it.
    EXPECT_EQ(Panel::rowText(0), "\"CAT\" AND \"FEAR\"");
    EXPECT_TRUE(list.row(1).marked);
    // The mark is a question mark before the line; the entries themselves stay as stored.
    EXPECT_EQ(Panel::rowText(1), "? \"CHAT\" AND \"AMOUR\" IN FILM");
    EXPECT_FALSE(list.row(2).marked);
    EXPECT_FALSE(list.row(3).marked);

    // Brought back, it is shown as stored.
    runtime.key("down");
    runtime.key("return");
    frames(60);
    // An entry missing from the lists is neither replaced nor refused when its row is chosen.
    EXPECT_EQ(shown(), (Entries{"chat", "amour", "film"}));
}

// On every shape, in the longer language, the panel and its close button stand inside the
// stage, the button clear of the panel.
class HistoryPanelShapeTest : public HistoryPanelTest,
                              public testing::WithParamInterface<std::pair<int, int>> {
protected:
    HistoryPanelShapeTest() : HistoryPanelTest(deviceOf(GetParam())) {}
    // Static, as it is called to build the argument of the base constructor, before the object
    // exists.
    static platform::DeviceInfo deviceOf(std::pair<int, int> size) {
        platform::DeviceInfo device = inLanguage("fr");
        device.screenWidth = size.first;
        device.screenHeight = size.second;
        return device;
    }
};

TEST_P(HistoryPanelShapeTest, ThePanelAndItsCloseButtonStandInsideTheStage) {
    ASSERT_GT(bootToScreen(), 0);
    roll();
    runtime.key("h");
    ASSERT_TRUE(Panel::body());
    const display::Rectangle stage = PlaOverlay::screen();
    const display::Rectangle body = Panel::body()->getBounds(nullptr);
    const display::Rectangle close = Panel::closeButton()->getBounds(nullptr);
    // Screen pixels for one unit of the stage. The bounds taken against nullptr are compared in
    // pixels, so the width and height of the stage are multiplied by this one factor.
    const double pixels = GetParam().first / stage.width;
    for (const display::Rectangle& box : {body, close}) {
        EXPECT_GE(box.x, -1e-6);
        EXPECT_GE(box.y, -1e-6);
        EXPECT_LE(box.x + box.width, stage.width * pixels + 1e-6);
        EXPECT_LE(box.y + box.height, stage.height * pixels + 1e-6);
    }
    // Clear of the panel sideways, on either side; sharing the same height is allowed.
    EXPECT_TRUE(close.x + close.width <= body.x || body.x + body.width <= close.x)
        << "the close button beside the panel";
    // The two buttons share a place, so a second tap on the same spot closes what the first one
    // opened.
    const display::Rectangle shown = ZZZScene::elements().buttonHistory->getBounds(nullptr);
    EXPECT_NEAR(close.x, shown.x, 1e-6) << "where the history button is";
    EXPECT_NEAR(close.y, shown.y, 1e-6);
}

// From upright to more than three times as wide as high, where the room beside the panel differs
// most.
INSTANTIATE_TEST_SUITE_P(Shapes, HistoryPanelShapeTest,
                         testing::Values(std::pair{720, 1280}, std::pair{1280, 800},
                                         std::pair{2560, 1080}, std::pair{3840, 1080}));

// The texts the open panel shows in its fields, with their tints.
void collectFields(const display::DisplayObject& object,
                   std::vector<std::pair<std::string, std::uint32_t>>& fields) {
    // The object is tested as a field and, separately, as a container, and the walk goes down
    // through every child. Hidden or empty fields are left out, judged by the field's own visible
    // flag.
    if (const auto* field = dynamic_cast<const display::TextField*>(&object)) {
        if (field->visible() && !field->text().empty()) {
            fields.emplace_back(field->text(), field->color());
        }
    }
    if (const auto* container = dynamic_cast<const display::DisplayObjectContainer*>(&object)) {
        for (std::size_t child = 0; child < container->numChildren(); ++child) {
            collectFields(*container->getChildAt(child), fields);
        }
    }
}

std::vector<std::pair<std::string, std::uint32_t>> panelFields() {
    std::vector<std::pair<std::string, std::uint32_t>> fields;
    // The walk starts at the parent, so fields standing beside the body are found as well. With no
    // body, or one that is not attached, the result is empty.
    if (Panel::body() && Panel::body()->parent()) {
        collectFields(*Panel::body()->parent(), fields);
    }
    return fields;
}

// The expected texts in their normal spelling; the test puts them in capitals before comparing, as
// the panel draws them.
struct PanelTexts {
    const char* language;
    const char* history;
    const char* favourites;
    const char* noHistory;
    const char* noFavourites;
};

// Lets GoogleTest name a case by its language when it prints the parameter.
std::ostream& operator<<(std::ostream& out, const PanelTexts& c) {
    return out << c.language;
}

class PanelTextsTest : public HistoryPanelTest, public testing::WithParamInterface<PanelTexts> {
protected:
    PanelTextsTest() : HistoryPanelTest(inLanguage(GetParam().language)) {}
};

// Each empty tab says so in its own words and in the language of the screen; the tab shown is
// tinted apart from the other.
TEST_P(PanelTextsTest, EachEmptyTabSaysSoAndTheTabShownStandsOut) {
    ASSERT_GT(bootToScreen(), 0);
    runtime.key("h");
    ASSERT_TRUE(Panel::isOpen());
    const PanelTexts& texts = GetParam();
    // The order matters: the panel opens on the history, and the tab key at the end of each round
    // moves to the other tab, so the second round sees the favourites.
    for (const bool favourites : {false, true}) {
        SCOPED_TRACE(favourites ? "favourites" : "history");
        ASSERT_EQ(Panel::tab() == Panel::Tab::FAVOURITES, favourites);
        // Keyed by text, so a text drawn twice keeps the tint of its last field.
        std::map<std::string, std::uint32_t> shown;
        for (const auto& [text, tint] : panelFields()) {
            shown[text] = tint;
        }
        const std::string history = TextCase::toUpper(texts.history);
        const std::string favouritesTab = TextCase::toUpper(texts.favourites);
        // Checked before the lookups below, because operator[] on a map would add a missing text
        // with tint 0.
        ASSERT_TRUE(shown.contains(history));
        ASSERT_TRUE(shown.contains(favouritesTab));
        const std::uint32_t showing = shown[favourites ? favouritesTab : history];
        const std::uint32_t other = shown[favourites ? history : favouritesTab];
        EXPECT_NE(showing, other);
        // Each message must be there in its own tab and absent from the other.
        EXPECT_EQ(shown.contains(TextCase::toUpper(texts.noHistory)), !favourites);
        EXPECT_EQ(shown.contains(TextCase::toUpper(texts.noFavourites)), favourites);
        runtime.key("tab");
    }
    // Once a tab has rows it no longer says it is empty.
    runtime.key("escape");
    roll();
    runtime.key("h");
    // One row also shows that the panel opened on the history: nothing was marked, so the
    // favourites would be empty.
    ASSERT_EQ(Panel::list().size(), 1u);
    for (const auto& field : panelFields()) {
        EXPECT_NE(field.first, TextCase::toUpper(texts.noHistory));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PanelTextsTest,
    testing::Values(PanelTexts{"en", "History", "Favourites", "Nothing rolled yet",
                               "No favourite yet: press the star"},
                    PanelTexts{"fr", "Historique", "Favoris", "Rien de tiré pour l'instant",
                               "Pas encore de favori : touchez l'étoile"}));

class FrenchHistoryPanelTest : public HistoryPanelTest {
protected:
    FrenchHistoryPanelTest() : HistoryPanelTest(inLanguage("fr")) {}
};

TEST_F(FrenchHistoryPanelTest, RowsAndTabsAreInTheLanguageOfTheScreen) {
    ASSERT_GT(bootToScreen(), 0);
    const Entries first = roll();
    runtime.key("h");
    // The joining words come from the language of the screen, while the entries are those just
    // rolled.
    EXPECT_EQ(Panel::rowText(0),
              TextCase::toUpper("\"" + first[0] + "\" et \"" + first[1] + "\" en " + first[2]));
    runtime.key("tab");
    EXPECT_EQ(Panel::tab(), Panel::Tab::FAVOURITES);
    // The roll is in the history, but no favourite was marked, so this tab has no rows.
    EXPECT_TRUE(Panel::list().empty());
}

} // namespace
