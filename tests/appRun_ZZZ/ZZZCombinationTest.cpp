/*
 * Checks the rules by which a combination of two words and a media is rolled, drawn, held and
 * taken back. A slot goes through roll() or rollAll(), then draw(), then rollEnded(), and stays
 * rolling until that last call; many tests call draw() alone, since it needs no roll before it.
 * Most tests script the random numbers, so that a chosen list entry comes up, and count the
 * numbers consumed to see whether picks were passed over. restore() sets the starting entries
 * without a draw.
 */
#include "appRun_ZZZ/ZZZCombination.h"

#include "support/TestRandom.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <tuple>

namespace {

using Slot = ZZZCombination::Slot;
using Draw = ZZZCombination::Draw;
constexpr Slot WORD1 = ZZZCombination::WORD1;
constexpr Slot WORD2 = ZZZCombination::WORD2;
constexpr Slot MEDIA = ZZZCombination::MEDIA;

// The random number that picks entry `index` of a list of `count`: the picks round u × (count
// − 1) half up.
double pickOf(std::size_t index, std::size_t count) {
    // Inverts that rounding: entry 2 of 4 gives 2/3, and 2/3 × 3 rounds to 2. `count` must be at
    // least 2, since a single entry would divide by zero.
    return static_cast<double>(index) / static_cast<double>(count - 1);
}

// A combination drawing from scripted numbers (then from a seeded stream).
class ZZZCombinationTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the generator moves into the combination, which owns it from
    // then on. "cat" and "dog" stand in both word lists on purpose, so that a draw for one word
    // can land on the other.
    ZZZCombinationTest() {
        auto random = std::make_unique<TestRandom>(7);
        random_ = random.get();
        combination_ = std::make_unique<ZZZCombination>(std::move(random));
        combination_->setLists({{{"cat", "dog", "owl", "fox"},
                                 {"fire", "cat", "rain", "dog"},
                                 {"film", "song", "game"}}});
    }

    void script(const std::vector<double>& values) { random_->setValues(values); }

    // Not owned: valid as long as combination_ holds the generator.
    TestRandom* random_;
    std::unique_ptr<ZZZCombination> combination_;
};

TEST_F(ZZZCombinationTest, StartsOnThePlaceholdersWithTheMediaShownAndNothingToGoBackTo) {
    const ZZZCombination combination(std::make_unique<TestRandom>(1));
    for (Slot slot : ZZZCombination::SLOTS) {
        EXPECT_EQ(combination.entry(slot), "...");
        EXPECT_FALSE(combination.isRolling(slot));
    }
    EXPECT_TRUE(combination.hasMedia());
    EXPECT_EQ(combination.history().size(), 0u);
}

// Each exclusion of the rule, reached by scripting the first pick onto the entry it forbids:
// the draw must pass over it and take the second pick.
struct Exclusion {
    const char* name;
    Slot slot;
    // The entries on show before the draw; with the slot, they decide which picks are forbidden.
    ZZZCombination::Entries shown;
    std::size_t forbidden; // index in the slot's list of the first pick
    std::size_t allowed;   // index of the second pick
    const char* expected;

    // googletest finds this by argument lookup and prints the case's name in place of the bytes of
    // the struct.
    friend void PrintTo(const Exclusion& exclusion, std::ostream* out) { *out << exclusion.name; }
};

class ZZZCombinationExclusionTest : public ZZZCombinationTest,
                                    public ::testing::WithParamInterface<Exclusion> {};

TEST_P(ZZZCombinationExclusionTest, ADrawPassesOverTheEntryItMustNotShow) {
    const Exclusion& exclusion = GetParam();
    combination_->restore(exclusion.shown, true);
    const std::size_t count = combination_->list(exclusion.slot).size();
    // Guards the table itself: if the forbidden entry were the expected one, the test would pass
    // without any exclusion at work.
    ASSERT_NE(combination_->list(exclusion.slot)[exclusion.forbidden], exclusion.expected);
    // For the first case, the numbers are 1/3 and 2/3: the first lands on "cat", which word 1
    // shows, and the second on "rain".
    script({pickOf(exclusion.forbidden, count), pickOf(exclusion.allowed, count)});
    EXPECT_EQ(combination_->draw(exclusion.slot), Draw::CHANGED);
    EXPECT_EQ(combination_->entry(exclusion.slot), exclusion.expected);
    EXPECT_EQ(random_->draws(), 2) << "the forbidden pick was passed over, not the draw";
}

// The indexes refer to the lists set in the fixture's constructor; a change to those lists has to
// be carried over here.
INSTANTIATE_TEST_SUITE_P(
    EveryExclusion, ZZZCombinationExclusionTest,
    ::testing::Values(
        // word 2's list holds "cat", word 1's entry: the first pick lands on it
        Exclusion{"word2 differs from word1", WORD2, {"cat", "fire", "film"}, 1, 2, "rain"},
        Exclusion{"word1 differs from word2", WORD1, {"owl", "dog", "film"}, 1, 3, "fox"},
        Exclusion{"word1 changes", WORD1, {"cat", "fire", "film"}, 0, 2, "owl"},
        Exclusion{"word2 changes", WORD2, {"cat", "fire", "film"}, 0, 3, "dog"},
        Exclusion{"the media changes", MEDIA, {"cat", "fire", "song"}, 1, 2, "game"}),
    [](const ::testing::TestParamInfo<Exclusion>& info) {
        // googletest accepts only letters, digits and underscores in a test name, so "word1
        // changes" becomes "word1_changes".
        std::string name = info.param.name;
        for (char& c : name) {
            // The cast matters because std::isalnum is undefined for negative char values.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(ZZZCombinationTest, TheMediaIsNotComparedWithTheWords) {
    combination_->setLists({{{"a", "b", "c"}, {"d", "e", "f"}, {"film", "song"}}});
    // Word 1 shows "film", the very entry the media is about to draw. The single scripted 0 picks
    // it, and it must be accepted.
    combination_->restore({"film", "song", "song"}, true);
    script({pickOf(0, 2)});
    EXPECT_EQ(combination_->draw(MEDIA), Draw::CHANGED);
    EXPECT_EQ(combination_->entry(MEDIA), "film");
}

TEST_F(ZZZCombinationTest, TheFirstAndLastEntriesComeHalfAsOftenAsTheOthers) {
    combination_->setLists({{{"a", "b", "c"}, {"d", "e", "f"}, {"m1", "m2", "m3", "m4", "m5"}}});
    // Rounded half up over four gaps: below 0.125 the first, from 0.875 the last.
    const std::pair<double, const char*> cases[] = {{0.0, "m1"}, {0.124, "m1"}, {0.125, "m2"},
                                                    {0.5, "m3"}, {0.874, "m4"}, {0.875, "m5"}};
    // Multiplied by four, 0.124 gives 0.496 and rounds to 0, while 0.125 gives 0.5 and rounds to
    // 1. At the other end 0.874 gives 3.496, entry 3, and 0.875 gives 3.5, entry 4. The first and
    // last entries thus cover an eighth of the range each, the inner ones a quarter.
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        // "none" is not in the media list, so the rule that the entry must change forbids no pick
        // and the first number decides.
        combination_->restore({"a", "d", "none"}, true);
        script({value});
        combination_->draw(MEDIA);
        EXPECT_EQ(combination_->entry(MEDIA), std::string(expected));
    }
}

TEST_F(ZZZCombinationTest, AListThatCannotMeetTheRuleOrIsEmptyKeepsTheEntry) {
    // Word 1 can become neither "cat", which it shows already, nor "dog", which word 2 shows, so
    // no pick can succeed.
    combination_->setLists({{{"cat", "dog"}, {"dog", "cat"}, {}}});
    combination_->restore({"cat", "dog", "film"}, true);
    EXPECT_EQ(combination_->draw(WORD1), Draw::NO_OTHER_ENTRY);
    EXPECT_EQ(combination_->entry(WORD1), "cat");
    // The draw gives up after MAX_PICKS numbers; without that bound, a list like this one would
    // keep it picking forever.
    EXPECT_EQ(random_->draws(), ZZZCombination::MAX_PICKS);
    EXPECT_EQ(combination_->draw(MEDIA), Draw::EMPTY_LIST);
    EXPECT_EQ(combination_->entry(MEDIA), "film");
    EXPECT_EQ(random_->draws(), ZZZCombination::MAX_PICKS) << "an empty list is not drawn from";
}

TEST_F(ZZZCombinationTest, EntriesAreTrimmedAndTheRepeatsTrimmingMakesAreDropped) {
    // The first appearance decides the place of an entry: " dog" comes before "dog" and keeps
    // second place, and "cat " falls to the "cat" at the front.
    combination_->setLists(
        {{{"cat", " dog", "\n  owl ", "dog", "cat "}, {" cat", "fire"}, {"film", "  film"}}});
    EXPECT_EQ(combination_->list(WORD1), (ZZZCombination::List{"cat", "dog", "owl"}));
    EXPECT_EQ(combination_->list(WORD2), (ZZZCombination::List{"cat", "fire"}));
    EXPECT_EQ(combination_->list(MEDIA), (ZZZCombination::List{"film"}));

    // " cat" of word 2's list is word 1's "cat": the rule sees them as one word.
    combination_->restore({"cat", "fire", "film"}, true);
    // The scripted 0 lands on "cat". Later picks come from the seeded stream, but the only other
    // entry is "fire", already shown, so the outcome does not depend on them.
    script({pickOf(0, 2)});
    EXPECT_EQ(combination_->draw(WORD2), Draw::NO_OTHER_ENTRY);
    EXPECT_EQ(combination_->entry(WORD2), "fire");
}

TEST_F(ZZZCombinationTest, ARememberedCombinationIsTrimmedAndAnEmptyEntryIsThePlaceholder) {
    // Covers the three cases at once: a space before, an empty entry, and a line break after.
    combination_->restore({" dog", "", "film\n"}, false);
    EXPECT_EQ(combination_->entries(), (ZZZCombination::Entries{"dog", "...", "film"}));
    EXPECT_FALSE(combination_->hasMedia());
    combination_->toggleMedia();
    EXPECT_TRUE(combination_->hasMedia());
}

TEST_F(ZZZCombinationTest, TheKthDrawDependsOnlyOnTheSeedAndTheDrawsBefore) {
    const auto drawn = [](std::uint64_t seed, int otherNumbers) {
        TestRandom shared(seed);
        for (int n = 0; n < otherNumbers; ++n) {
            shared.next(); // numbers the rest of the program takes meanwhile
        }
        // The combination draws from a named stream of the shared generator. Numbers taken from
        // the shared generator beforehand must not shift that stream.
        ZZZCombination combination(shared.stream("combination"));
        combination.setLists({{{"a", "b", "c", "d", "e", "f", "g"},
                               {"h", "i", "j", "k", "l", "m", "n"},
                               {"o", "p", "q", "r"}}});
        std::vector<std::string> entries;
        for (int round = 0; round < 30; ++round) {
            // Takes the slots in turn, so the 30 rounds make ten draws for each.
            const Slot slot = ZZZCombination::SLOTS[round % 3];
            combination.draw(slot);
            entries.push_back(combination.entry(slot));
        }
        return entries;
    };
    EXPECT_EQ(drawn(5, 0), drawn(5, 1000));
    // Without this check, a stream that ignored its seed would pass the comparison above.
    EXPECT_NE(drawn(5, 0), drawn(6, 0));
}

TEST_F(ZZZCombinationTest, RollAllStartsTheIdleSlotsInOrderAndTheMediaOnlyWhileShown) {
    EXPECT_EQ(combination_->rollAll(), (std::vector<Slot>{WORD1, WORD2, MEDIA}));
    EXPECT_EQ(combination_->rollAll(), std::vector<Slot>{}) << "every slot rolls already";
    combination_->rollEnded(WORD2);
    combination_->rollEnded(MEDIA);
    // WORD1 still rolls, so it is left out. The result follows the order of SLOTS.
    EXPECT_EQ(combination_->rollAll(), (std::vector<Slot>{WORD2, MEDIA}));
    for (Slot slot : ZZZCombination::SLOTS) {
        combination_->rollEnded(slot);
    }
    // Hides the media, which the next roll must then leave alone.
    combination_->toggleMedia();
    EXPECT_EQ(combination_->rollAll(), (std::vector<Slot>{WORD1, WORD2}));
    EXPECT_FALSE(combination_->isRolling(MEDIA));
}

TEST_F(ZZZCombinationTest, ASlotRollsOnceAtATime) {
    EXPECT_TRUE(combination_->roll(WORD2));
    EXPECT_TRUE(combination_->isRolling(WORD2));
    EXPECT_FALSE(combination_->roll(WORD2));
    EXPECT_TRUE(combination_->roll(WORD1)) << "another slot is free to roll";
    // Ending a roll frees that slot alone; WORD1 is still rolling when WORD2 starts again.
    combination_->rollEnded(WORD2);
    EXPECT_FALSE(combination_->isRolling(WORD2));
    EXPECT_TRUE(combination_->roll(WORD2));
}

TEST_F(ZZZCombinationTest, GoingBackBringsBackTheCombinationBeforeEachRoll) {
    combination_->restore({"cat", "fire", "film"}, true);
    combination_->rollAll();
    // The three numbers pick "dog", "rain" and "song", one for each draw in slot order. None is
    // forbidden, so each draw uses exactly one number.
    script({pickOf(1, 4), pickOf(2, 4), pickOf(1, 3)});
    for (Slot slot : ZZZCombination::SLOTS) {
        combination_->draw(slot);
    }
    EXPECT_EQ(combination_->goBack(), std::vector<Slot>{}) << "nothing while a slot rolls";
    for (Slot slot : ZZZCombination::SLOTS) {
        combination_->rollEnded(slot);
    }
    EXPECT_EQ(combination_->entries(), (ZZZCombination::Entries{"dog", "rain", "song"}));

    ASSERT_TRUE(combination_->roll(WORD2));
    // Picks "fire" for word 2, which now shows "rain". The first step back should therefore change
    // that slot only.
    script({pickOf(0, 4)});
    combination_->draw(WORD2);
    combination_->rollEnded(WORD2);
    // One step for the roll of the three slots and one for this roll. The goBack() refused during
    // the first roll used up nothing.
    EXPECT_EQ(combination_->history().size(), 2u);

    // Only the slots whose entry differs are returned. The entries change at once, yet the slot
    // counts as rolling until rollEnded().
    EXPECT_EQ(combination_->goBack(), std::vector<Slot>{WORD2});
    EXPECT_EQ(combination_->entries(), (ZZZCombination::Entries{"dog", "rain", "song"}));
    EXPECT_TRUE(combination_->isRolling(WORD2)) << "until its entry has slid in";
    combination_->rollEnded(WORD2);

    combination_->toggleMedia();
    // The media is returned because its entry changes from "song" to "film", but while hidden it
    // does not roll. That is why only the two words are ended below.
    EXPECT_EQ(combination_->goBack(), (std::vector<Slot>{WORD1, WORD2, MEDIA}));
    EXPECT_EQ(combination_->entries(), (ZZZCombination::Entries{"cat", "fire", "film"}));
    EXPECT_FALSE(combination_->isRolling(MEDIA)) << "a hidden media changes unseen";
    combination_->rollEnded(WORD1);
    combination_->rollEnded(WORD2);
    EXPECT_EQ(combination_->goBack(), std::vector<Slot>{}) << "nothing left";
}

TEST_F(ZZZCombinationTest, ACombinationWithAPlaceholderIsNotKeptForGoingBack) {
    combination_->restore({"cat", "", "film"}, true);
    combination_->rollAll();
    // The empty entry became the placeholder in restore(), so the combination on show is
    // incomplete and the roll adds no step.
    EXPECT_EQ(combination_->history().size(), 0u);
}

// Holding each slot in turn: roll all passes over it and starts the others in order, and a roll
// of it alone starts nothing.
class ZZZCombinationHoldTest : public ZZZCombinationTest,
                               public ::testing::WithParamInterface<Slot> {};

TEST_P(ZZZCombinationHoldTest, AHeldSlotKeepsItsEntryThroughRollAllAndItsOwnRoll) {
    const Slot held = GetParam();
    combination_->restore({"cat", "fire", "film"}, true);
    // Holding is set after restore() and before any roll, so the slot is idle and only the hold
    // can keep it from starting.
    combination_->toggleHold(held);
    EXPECT_TRUE(combination_->isHeld(held));
    std::vector<Slot> others;
    for (Slot slot : ZZZCombination::SLOTS) {
        if (slot != held) {
            others.push_back(slot);
        }
    }
    EXPECT_EQ(combination_->rollAll(), others);
    EXPECT_FALSE(combination_->isRolling(held));
    EXPECT_FALSE(combination_->roll(held));
    EXPECT_FALSE(combination_->isRolling(held));
    // The other two slots are still free to roll, so one hold is not enough.
    EXPECT_FALSE(combination_->holdsEverything());
    combination_->toggleHold(held);
    EXPECT_FALSE(combination_->isHeld(held));
    EXPECT_TRUE(combination_->roll(held)) << "released, it rolls again";
}

// Runs the test once for each slot, since the slots left over and their order differ each time.
INSTANTIATE_TEST_SUITE_P(EachSlot, ZZZCombinationHoldTest, testing::Values(WORD1, WORD2, MEDIA));

TEST_F(ZZZCombinationTest, HoldingEveryRolledSlotLeavesRollAllNothingToStart) {
    combination_->restore({"cat", "fire", "film"}, true);
    combination_->setHeld(WORD1, true);
    combination_->setHeld(WORD2, true);
    EXPECT_FALSE(combination_->holdsEverything()) << "the media still rolls";
    // The answer covers only the slots roll all would start, so hiding the media completes it
    // without a hold on MEDIA, and showing it again undoes that.
    combination_->toggleMedia();
    EXPECT_TRUE(combination_->holdsEverything()) << "a hidden media is not rolled";
    combination_->toggleMedia();
    combination_->setHeld(MEDIA, true);
    EXPECT_TRUE(combination_->holdsEverything());
    EXPECT_EQ(combination_->rollAll(), std::vector<Slot>{});
    EXPECT_EQ(combination_->history().size(), 0u) << "no roll, nothing kept for going back";
    EXPECT_EQ(combination_->entries(), (ZZZCombination::Entries{"cat", "fire", "film"}));
}

// The other word still never lands on a held word: the pick of the held word is passed over.
TEST_F(ZZZCombinationTest, TheWordsDifferWhenEitherIsHeld) {
    // The first pass holds "cat" and rolls word 2, the second holds "dog" and rolls word 1; each
    // held word also stands in the other word's list.
    for (const auto& [held, rolled, shown] :
         {std::tuple{WORD1, WORD2, ZZZCombination::Entries{"cat", "fire", "film"}},
          std::tuple{WORD2, WORD1, ZZZCombination::Entries{"owl", "dog", "film"}}}) {
        combination_->restore(shown, true);
        combination_->setHeld(held, true);
        // Both passes use the same combination, so the hold set by the first must be released
        // before the second rolls that slot.
        combination_->setHeld(rolled, false);
        ASSERT_EQ(combination_->rollAll(), (std::vector<Slot>{rolled, MEDIA}));
        const ZZZCombination::List& list = combination_->list(rolled);
        const std::size_t heldAt = std::find(list.begin(), list.end(), shown[held]) - list.begin();
        // If the held word were missing from the list, the index would equal the size and the
        // scripted pick would not name an entry.
        ASSERT_LT(heldAt, list.size());
        const std::size_t otherAt = rolled == WORD2 ? 2 : 0; // "rain", "cat"
        // In the first pass, "cat" stands at 1 in word 2's list, so the numbers are 1/3, passed
        // over, and 2/3, which gives "rain".
        script({pickOf(heldAt, list.size()), pickOf(otherAt, list.size())});
        EXPECT_EQ(combination_->draw(rolled), Draw::CHANGED);
        EXPECT_EQ(combination_->entry(held), shown[held]);
        EXPECT_NE(combination_->entry(rolled), shown[held]);
        EXPECT_EQ(combination_->entry(rolled), list[otherAt]);
        // The media was started too, though never drawn; ending the slots leaves none rolling for
        // the next pass.
        for (Slot slot : ZZZCombination::SLOTS) {
            combination_->rollEnded(slot);
        }
    }
}

} // namespace
