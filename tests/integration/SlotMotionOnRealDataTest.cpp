/*
 * Boots the real screen, taps its elements and steps it frame by frame to check how the two word
 * reels and the media panel move, lock, unlock and sound. For the words, each frame is sampled
 * into a record of where the text container and the strip stand; the samples gathered over a roll
 * are then judged for blanks and for frames that repeat. Media rolls and slides are read straight
 * from the element's y. The scene's elements and combination are reached through static calls, so
 * a sample shows the state at that moment and must be taken right after the frame it describes.
 * Play counts add up within a test until they are cleared.
 */
#include "appRun_ZZZ/ZZZReelMotion.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/TextCase.h"
#include "display/TextField.h"
#include "integration/ApplicationFixture.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/lumo/net/LuHTML.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

using display::DisplayObject;

// One frame of a word slot's roll as the screen shows it.
struct Seen {
    // The container's x, while left and right are measured inside the container. Adding position
    // to either gives its place in the reel's window.
    double position;            // of the slot's text container along its roll
    bool word;                  // the slot's field stands in the container
    std::optional<double> left; // where the strip's first copy begins, when it shows
    double right = 0;           // and where its last copy ends
    std::string text;           // of the slot's text field
    // Read after the frame has run, so the frame that ends a roll is already recorded as unlocked.
    bool locked = false;

    // What the reel shows: the field where it stands, the strip at its place along itself.
    std::pair<double, double> look(double strip) const {
        // The strip's place is taken modulo its width because its copies repeat: with a strip 100
        // wide, places -110 and -10 both give -10 and count as one look. NAN stands for a part
        // that does not show.
        return {word ? position : NAN, left ? std::fmod(position + *left, strip) : NAN};
    }
    bool sameLook(const Seen& other, double strip) const {
        const auto [field, along] = look(strip);
        const auto [otherField, otherAlong] = other.look(strip);
        // NAN never equals itself, so two absent parts need their own test to count as the same.
        // Places less than half a unit apart count as no movement.
        const auto same = [](double a, double b) {
            return (std::isnan(a) && std::isnan(b)) || std::abs(a - b) < 0.5;
        };
        return word == other.word && left.has_value() == other.left.has_value() &&
               same(field, otherField) && same(along, otherAlong);
    }
};

// The rolls and the media slide of the real screen, followed frame by frame.
class SlotMotionTest : public ApplicationFixture {
protected:
    // A failed assertion here keeps the test body from running, so the tests can use the scene's
    // elements without checking for them.
    void SetUp() override { ASSERT_GT(bootToScreen(), 0); }

    // Takes the word slots only: any slot other than WORD1 is read from the second word's
    // elements.
    static Seen seenOf(ZZZCombination::Slot slot) {
        const ZZZScene::Elements& e = ZZZScene::elements();
        const bool first = slot == ZZZCombination::WORD1;
        const PlaSpriteStr& text = *(first ? e.word1Text : e.word2Text);
        const display::TextField& field = *(first ? e.word1Field : e.word2Field);
        const auto& strip = first ? e.word1Moves : e.word2Moves;
        Seen seen{text.x(),     text.getChildIndex(field) >= 0,         std::nullopt, 0,
                  field.text(), ZZZScene::combination().isRolling(slot)};
        // The strip's copies count as showing when the first one has a parent. Otherwise left
        // stays empty and right stays 0, so right has a meaning only when left is set.
        if (strip[0]->parent()) {
            seen.left = strip[0]->x();
            seen.right = strip[1]->x() + strip[1]->width();
        }
        return seen;
    }

    // Frames until the slot is unlocked (that frame included), noting what it shows.
    template <class Observe> std::vector<Seen> followUntilUnlocked(Observe observe) {
        std::vector<Seen> seen;
        // The limit ends the loop for a slot that never unlocks; the result then has 200 entries,
        // the last still locked. The sample is stored before the lock is tested, so a normal
        // result ends with its one unlocked frame.
        for (int count = 0; count < 200; ++count) {
            frame();
            seen.push_back(observe());
            if (!seen.back().locked) {
                break;
            }
        }
        return seen;
    }

    // Every frame of a word's roll moves what the reel shows, and from the first frame the
    // strip shows to the last, the strip covers the reel's window wherever the word is not.
    static void expectTurning(const std::vector<Seen>& seen, ZZZCombination::Slot slot) {
        const ZZZScene::Elements& e = ZZZScene::elements();
        const double window = e.wordTextArea->clipRect()->width;
        const double strip = e.word1Moves[0]->width();
        const auto firstStrip = std::find_if(seen.begin(), seen.end(),
                                             [](const Seen& s) { return s.left.has_value(); });
        // The base of the reverse iterator lies one past the last frame with a strip, so the loop
        // below includes that frame and stops after it.
        const auto lastStrip = std::find_if(seen.rbegin(), seen.rend(), [](const Seen& s) {
                                   return s.left.has_value();
                               }).base();
        ASSERT_NE(firstStrip, seen.end()) << "the strip never showed";
        for (auto frame = firstStrip; frame != lastStrip; ++frame) {
            const std::size_t at = static_cast<std::size_t>(frame - seen.begin());
            SCOPED_TRACE(testing::Message() << "slot " << slot << ", frame " << at);
            ASSERT_TRUE(frame->left) << "the strip went away in the middle of the roll";
            // The word shows where its field overlaps the reel's window; elsewhere the strip
            // covers the window, given in the container's units.
            const bool wordShows =
                frame->word && frame->position < window && frame->position + window > 0;
            if (!wordShows) {
                // Both limits are the window's edges moved into the container's units. With the
                // container at -300 and a window 400 wide, the strip must begin at 300 or before
                // and end at 700 or after.
                EXPECT_LE(*frame->left, -frame->position) << "a blank left of the strip";
                EXPECT_GE(frame->right, window - frame->position) << "a blank right of the strip";
            }
        }
        for (std::size_t at = 1; at < seen.size(); ++at) {
            // Only locked frames must differ from the one before. A slot at rest rightly repeats
            // itself, as it does in the samples taken after a roll has ended.
            if (seen[at].locked) {
                EXPECT_FALSE(seen[at].sameLook(seen[at - 1], strip))
                    << "slot " << slot << ": frame " << at << " repeats the one before";
            }
        }
    }

    // Taps the part of the direction button that shows below the media panel.
    void tapDirectionButton() {
        const ZZZScene::Elements& e = ZZZScene::elements();
        const display::Rectangle button = e.buttonDirection->getBounds(nullptr);
        const display::Rectangle panel = e.backMedia->getBounds(nullptr);
        // The tap goes to the middle of what is left of the button under the panel and above 800.
        // With the panel ending at 760 and the button at 900, that is y 780.
        const double top = std::max(button.y, panel.y + panel.height);
        const double bottom = std::min(button.y + button.height, 800.0);
        ASSERT_LT(top + 2, bottom) << "the button does not show";
        tap(button.x + button.width / 2, (top + bottom) / 2);
    }
};

TEST_F(SlotMotionTest, AWordRollSpinsTheStripWithoutABlankOrAHeldFrame) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    const double width = e.backWord->width();
    tapOn(*e.word1Area);
    const std::vector<Seen> seen =
        followUntilUnlocked([] { return seenOf(ZZZCombination::WORD1); });
    // Slide out, spin and slide in follow each other without a gap, and the unlocking frame is the
    // last of the slide in. The index ranges below rest on this length.
    ASSERT_EQ(seen.size(), 2u * ZZZReelMotion::SLIDE_FRAMES + ZZZReelMotion::SPIN_FRAMES);
    expectTurning(seen, ZZZCombination::WORD1);

    // The word leaves to the left, faster and faster, with the strip right behind it.
    for (int at = 0; at < ZZZReelMotion::SLIDE_FRAMES; ++at) {
        EXPECT_TRUE(seen[at].word);
        EXPECT_EQ(seen[at].text, "...");
        // The first frame has none before it and is compared with the rest position 0, so the word
        // must move in the very first frame.
        EXPECT_LT(seen[at].position, at ? seen[at - 1].position : 0);
        if (at > 1) {
            // The steps are negative and must grow in size: places -1, -4, -9 give steps of -3 and
            // -5. Two steps need three frames, hence the start at index 2.
            EXPECT_LT(seen[at].position - seen[at - 1].position,
                      seen[at - 1].position - seen[at - 2].position);
        }
    }
    EXPECT_EQ(seen[ZZZReelMotion::SLIDE_FRAMES - 1].position, -width);
    // Then the strip spins alone, and the new word arrives, slower and slower, to rest.
    const int arrival = ZZZReelMotion::SLIDE_FRAMES + ZZZReelMotion::SPIN_FRAMES;
    for (int at = ZZZReelMotion::SLIDE_FRAMES; at < arrival; ++at) {
        EXPECT_FALSE(seen[at].word);
        EXPECT_TRUE(seen[at].left);
    }
    for (int at = arrival; at < static_cast<int>(seen.size()); ++at) {
        EXPECT_TRUE(seen[at].word);
        // The entry is read after the roll, so this also checks that the field held the final word
        // from its first frame back in the reel.
        EXPECT_EQ(seen[at].text, ZZZScene::combination().entry(ZZZCombination::WORD1));
        // Starting two frames after the arrival leaves out the jump from the spin to the new
        // word's first place. The steps that remain are negative and shrink: 9, 4, 1, 0 gives -5,
        // -3, -1.
        if (at > arrival + 1) {
            EXPECT_GT(seen[at].position - seen[at - 1].position,
                      seen[at - 1].position - seen[at - 2].position);
        }
    }
    EXPECT_EQ(seen.back().position, 0);
    EXPECT_FALSE(seen.back().left) << "the strip stays after the roll";
    // Exactly one unlocked frame means that the lock held from the first frame to the last without
    // a break.
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const Seen& s) { return !s.locked; }), 1);
    EXPECT_NE(ZZZScene::combination().entry(ZZZCombination::WORD1), "...");
    EXPECT_EQ(plays("roll"), 1);
    EXPECT_EQ(plays("click"), 0) << "a touch on a slot plays no click";
}

TEST_F(SlotMotionTest, RollAllTurnsEachReelWithoutABlankOrAHeldFrame) {
    tapOn(*ZZZScene::elements().buttonRoll);
    std::vector<Seen> word1, word2;
    std::vector<double> media;
    // A fixed number of frames is used because the slots start at different times, so no single
    // unlock marks the end of all three rolls.
    for (int count = 0; count < 150; ++count) {
        frame();
        word1.push_back(seenOf(ZZZCombination::WORD1));
        word2.push_back(seenOf(ZZZCombination::WORD2));
        // Frames before the media's own start and after its end are left out; they would count as
        // holding still.
        if (rolling(ZZZCombination::MEDIA)) {
            media.push_back(ZZZScene::elements().mediaText->y());
        }
    }
    // The frames of each slot from its first move on: the stagger's timed calls, whose
    // handlers end in the frames of the other slots' rolls, cost no reel a frame.
    for (auto* seen : {&word1, &word2}) {
        // A slot that never moves loses all its frames here, and expectTurning then fails because
        // no strip was seen.
        seen->erase(seen->begin(), std::find_if(seen->begin(), seen->end(),
                                                [](const Seen& s) { return s.position != 0; }));
    }
    expectTurning(word1, ZZZCombination::WORD1);
    expectTurning(word2, ZZZCombination::WORD2);
    // The media has no spin: its roll is one slide out and one slide in.
    ASSERT_EQ(media.size(), 2u * ZZZReelMotion::SLIDE_FRAMES);
    for (std::size_t at = 1; at < media.size(); ++at) {
        EXPECT_NE(media[at], media[at - 1]) << "the media holds still at frame " << at;
    }
}

TEST_F(SlotMotionTest, AMediaRollSlidesDownAndTheNewMediaInFromAbove) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    const double height = e.backMedia->height();
    tapOn(*e.mediaArea);
    // The lock is expected straight after the tap, before any frame has run.
    EXPECT_TRUE(ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD1) ||
                 ZZZScene::combination().isRolling(ZZZCombination::WORD2));
    std::vector<std::pair<double, std::string>> seen;
    while (ZZZScene::combination().isRolling(ZZZCombination::MEDIA) && seen.size() < 200) {
        frame();
        seen.emplace_back(e.mediaText->y(), e.mediaField->text());
    }
    const std::size_t slide = ZZZReelMotion::SLIDE_FRAMES;
    ASSERT_EQ(seen.size(), 2 * slide);
    for (std::size_t at = 0; at < slide; ++at) {
        EXPECT_EQ(seen[at].second, "...");
        EXPECT_GT(seen[at].first, at ? seen[at - 1].first : 0) << "it moves down from the start";
        if (at > 1) {
            EXPECT_GT(seen[at].first - seen[at - 1].first, seen[at - 1].first - seen[at - 2].first)
                << "the slide-out speeds up downwards";
        }
    }
    // The slide out must end exactly one panel height down, so that nothing of the old media is
    // left in the panel when the text changes.
    EXPECT_EQ(seen[slide - 1].first, height);
    EXPECT_LT(seen[slide].first, 0) << "the new media comes from above";
    for (std::size_t at = slide; at < seen.size(); ++at) {
        // The field shows the entry in capitals while the combination keeps it as drawn, so the
        // entry is converted before the comparison.
        EXPECT_EQ(seen[at].second,
                  TextCase::toUpper(ZZZScene::combination().entry(ZZZCombination::MEDIA)));
        if (at > slide) {
            EXPECT_GT(seen[at].first, seen[at - 1].first);
        }
        // One frame more is skipped than above, since the first step of this half is the jump from
        // the bottom to above the panel. After it the steps shrink: -9, -4, -1, 0 gives 5, 3, 1.
        if (at > slide + 1) {
            EXPECT_LT(seen[at].first - seen[at - 1].first, seen[at - 1].first - seen[at - 2].first)
                << "the slide-in slows down";
        }
    }
    EXPECT_EQ(seen.back().first, 0);
    EXPECT_EQ(plays("rollMedia"), 1);
    EXPECT_EQ(plays("click"), 0);
}

TEST_F(SlotMotionTest, EachTouchAreaLiesOverItsSlotUnseenAndRollsItAlone) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    const display::Rectangle word = e.backWord->getBounds(nullptr);
    const display::Rectangle media = e.backMedia->getBounds(nullptr);
    struct Area {
        const PlaQuadStr& quad;
        std::uint32_t colour;
        // The word panel is shared by two areas, so its points lie at a quarter and at three
        // quarters of its height: for a panel from 100 to 300, at 150 and 250.
        double x, y; // a point of the panel's part that the area stands for
        ZZZCombination::Slot slot;
        bool locked() const { return ZZZScene::combination().isRolling(slot); }
    };
    const Area areas[] = {
        {*e.word1Area, 0xFF0000, word.x + word.width / 2, word.y + word.height / 4,
         ZZZCombination::WORD1},
        {*e.word2Area, 0x00FF00, word.x + word.width / 2, word.y + word.height * 3 / 4,
         ZZZCombination::WORD2},
        {*e.mediaArea, 0x0000FF, media.x + media.width / 2, media.y + media.height * 3 / 4,
         ZZZCombination::MEDIA},
    };
    for (const Area& area : areas) {
        SCOPED_TRACE(area.colour);
        EXPECT_EQ(area.quad.alpha(), 0);
        EXPECT_EQ(area.quad.color(), area.colour);
        tap(area.x, area.y);
        for (const Area& other : areas) {
            // Comparing addresses picks out the tapped area itself: its slot must be locked and
            // the other two free.
            EXPECT_EQ(other.locked(), &other == &area);
        }
        // The roll must be over before the next tap, or its lock would still be seen in the next
        // round.
        frames(120);
        EXPECT_FALSE(area.locked());
    }
    EXPECT_EQ(plays("roll"), 2);
    EXPECT_EQ(plays("rollMedia"), 1);
    EXPECT_EQ(plays("click"), 0);
}

TEST_F(SlotMotionTest, TheHandlersRunAtTheEndOfATouchNotAtItsStart) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    for (const DisplayObject* element :
         std::initializer_list<const DisplayObject*>{e.buttonRoll.get(), e.word2Area.get()}) {
        const display::Rectangle bounds = element->getBounds(nullptr);
        const double x = bounds.x + bounds.width / 2;
        const double y = bounds.y + bounds.height / 2;
        runtime.press(x, y);
        frames(2);
        EXPECT_EQ(plays("click") + plays("roll"), 0) << "a press alone rolled";
        EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD2));
        runtime.release(x, y);
        // No frame runs between the release and this check, so the handler has to act within the
        // release itself, for the roll button as well as for the area.
        EXPECT_TRUE(ZZZScene::combination().isRolling(ZZZCombination::WORD2));
        frames(120);
        // The counts start from zero again for the second element, whose press must also be
        // silent.
        runtime.audio().clearEvents();
    }
}

TEST_F(SlotMotionTest, ASlotRollingAlreadyIsSkippedByRollAllAndTheNextTakesItsCount) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    tapOn(*e.word1Area);
    frames(3);
    tapOn(*e.word2Area);
    EXPECT_TRUE(rolling(ZZZCombination::WORD2))
        << "a touch on word 2 during word 1's roll starts it at once";
    // Three frames into its roll word 2 is still locked, so the tap is ignored and the count stays
    // at one roll for each word.
    frames(3);
    tapOn(*e.word2Area);
    EXPECT_EQ(plays("roll"), 2) << "a touch on word 2 during its own roll does nothing";
    frames(120);
    ASSERT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD1) ||
                 ZZZScene::combination().isRolling(ZZZCombination::WORD2));

    tapOn(*e.word1Area);
    frames(3);
    tapOn(*e.buttonRoll);
    EXPECT_EQ(plays("click"), 1);
    std::optional<int> word2, media;
    // Counting starts at 1 for the first frame after the tap on the button, and each slot keeps
    // only the first frame in which it was seen rolling.
    for (int count = 1; count <= 40; ++count) {
        frame();
        if (!word2 && rolling(ZZZCombination::WORD2)) {
            word2 = count;
        }
        if (!media && rolling(ZZZCombination::MEDIA)) {
            media = count;
        }
    }
    // Counts 1 and 16: a frame later each, and one more for a handler removed before them.
    ASSERT_TRUE(word2 && media);
    // The latest start for word 2 is 1 + 1 + 1 = 3. The media can start at 16 + 1 = 17 at the
    // earliest, and one frame beyond 18 is allowed.
    EXPECT_LE(*word2, 3);
    EXPECT_GE(*media, 17);
    EXPECT_LE(*media, 19);
    frames(120);
    // Two rolls come from the first part, one from the second tap on word 1 and one from the
    // button starting word 2. A fifth would mean that the button had rolled word 1 again.
    EXPECT_EQ(plays("roll"), 4) << "word 1 rolled once more, not again by the roll button";
    EXPECT_EQ(plays("rollMedia"), 1);
}

TEST_F(SlotMotionTest, TheMediaSlidesAwayAndBackFromWhereItIsWithoutALock) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    // yUp is the place each element takes when the media is away. For the container that is the
    // larger y, below the panel's normal place, while the button really moves up.
    const double containerDown = e.mediaContainer->param()->get("yDown").toNumber();
    const double containerUp = e.mediaContainer->param()->get("yUp").toNumber();
    const double buttonDown = e.buttonDirection->param()->get("yDown").toNumber();
    const double buttonUp = e.buttonDirection->param()->get("yUp").toNumber();
    EXPECT_EQ(containerUp, 800 + 2);
    EXPECT_EQ(buttonDown, 20);
    // With a button 300 high and a panel 200 high this is -300 + 200 - 20 = -120, which puts the
    // button's lower edge at 180, 20 short of the panel's height.
    EXPECT_EQ(buttonUp, -e.buttonDirection->height() + e.backMedia->height() - 20);

    tapDirectionButton();
    EXPECT_EQ(plays("clickMedia"), 1);
    EXPECT_FALSE(ZZZScene::combination().hasMedia());
    EXPECT_FALSE(LuHTML::getShareVar("hasMedia").truthy());
    // Not truthy would also fit a variable that was never stored; this check makes sure that a
    // real false was written.
    EXPECT_FALSE(LuHTML::getShareVar("hasMedia").isNullish());
    std::vector<double> away;
    for (int count = 0; count < 4; ++count) {
        frame();
        away.push_back(e.mediaContainer->y());
    }
    // Eased in and out: it starts where it stood and gathers speed towards the bottom.
    EXPECT_EQ(away[0], containerDown);
    EXPECT_GT(away[2] - away[1], away[1] - away[0]);
    EXPECT_GT(away[3] - away[2], away[2] - away[1]);
    EXPECT_LT(away[3], containerUp);
    const double buttonAt = e.buttonDirection->y();
    EXPECT_LT(buttonAt, buttonDown) << "the button moves up along";

    // Touched again half-way: both turn back from where they are.
    ASSERT_NO_FATAL_FAILURE(tapDirectionButton());
    EXPECT_EQ(plays("clickMedia"), 2);
    EXPECT_TRUE(ZZZScene::combination().hasMedia());
    EXPECT_TRUE(LuHTML::getShareVar("hasMedia").truthy());
    std::vector<double> back;
    for (int count = 0; count < 10; ++count) {
        frame();
        back.push_back(e.mediaContainer->y());
    }
    EXPECT_EQ(back[0], away[3]) << "the slide back starts where the first one stood";
    EXPECT_LT(back[4], back[0]);
    EXPECT_EQ(back.back(), containerDown);
    EXPECT_EQ(e.buttonDirection->y(), buttonDown);
    // If the first slide were still running, it would pull the container away again in these extra
    // frames.
    frames(3);
    EXPECT_EQ(e.mediaContainer->y(), containerDown);
}

TEST_F(SlotMotionTest, AMediaRollGoesOnInsideTheContainerWhileItSlidesAway) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    tapOn(*e.mediaArea);
    // Four frames bring the roll under way without ending it, so the slide starts while the slot
    // is locked.
    frames(4);
    tapDirectionButton();
    EXPECT_TRUE(ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
    frames(40);
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
    EXPECT_NE(ZZZScene::combination().entry(ZZZCombination::MEDIA), "...");
    // The roll moves the text inside the container and the slide moves the container itself, so
    // each must reach its own end: the text at rest, the container away.
    EXPECT_EQ(e.mediaText->y(), 0);
    EXPECT_EQ(e.mediaContainer->y(), e.mediaContainer->param()->get("yUp").toNumber());
}

} // namespace
