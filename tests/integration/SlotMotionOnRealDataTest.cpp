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
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

using display::DisplayObject;

// One frame of a slot's roll as the screen shows it.
struct Seen {
    double position;  // of the slot's text container along its roll
    bool picture;     // a motion picture stands in the container instead of the text
    std::string text; // of the slot's text field
    bool locked;
};

// The frames of a roll, cut where the container jumps back to where a slide starts.
std::vector<std::vector<Seen>> slides(const std::vector<Seen>& seen, bool jumpsUp) {
    std::vector<std::vector<Seen>> cut;
    for (const Seen& frame : seen) {
        const bool jump = !cut.empty() && (jumpsUp ? frame.position > cut.back().back().position
                                                   : frame.position < cut.back().back().position);
        if (cut.empty() || jump) {
            cut.emplace_back();
        }
        cut.back().push_back(frame);
    }
    return cut;
}

// The moves from frame to frame of one slide.
std::vector<double> moves(const std::vector<Seen>& slide) {
    std::vector<double> steps;
    for (std::size_t at = 1; at < slide.size(); ++at) {
        steps.push_back(slide[at].position - slide[at - 1].position);
    }
    return steps;
}

std::vector<std::size_t> lengths(const std::vector<std::vector<Seen>>& cut) {
    std::vector<std::size_t> sizes;
    for (const std::vector<Seen>& slide : cut) {
        sizes.push_back(slide.size());
    }
    return sizes;
}

// The rolls and the media slide of the real screen, followed frame by frame.
class SlotMotionTest : public ApplicationFixture {
protected:
    void SetUp() override { ASSERT_GT(bootToScreen(), 0); }

    // Frames until the slot is unlocked (that frame included), noting what it shows.
    template <class Observe> std::vector<Seen> followUntilUnlocked(Observe observe) {
        std::vector<Seen> seen;
        for (int count = 0; count < 200; ++count) {
            frame();
            seen.push_back(observe());
            if (!seen.back().locked) {
                break;
            }
        }
        return seen;
    }

    // Taps the part of the direction button that shows below the media panel.
    void tapDirectionButton() {
        const ZZZScene::Elements& e = ZZZScene::elements();
        const display::Rectangle button = e.buttonDirection->getBounds(nullptr);
        const display::Rectangle panel = e.backMedia->getBounds(nullptr);
        const double top = std::max(button.y, panel.y + panel.height);
        const double bottom = std::min(button.y + button.height, 800.0);
        ASSERT_LT(top + 2, bottom) << "the button does not show";
        tap(button.x + button.width / 2, (top + bottom) / 2);
    }
};

TEST_F(SlotMotionTest, AWordRollIsASlideOutFivePassesOfAPictureAndASlideIn) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    const double width = e.backWord->width();
    tapOn(*e.word1Area);
    const std::vector<Seen> seen = followUntilUnlocked([&e] {
        const bool picture = e.word1Text->numChildren() == 1 &&
                             std::find(e.word1Moves.begin(), e.word1Moves.end(),
                                       e.word1Text->getChildAt(0)) != e.word1Moves.end();
        return Seen{e.word1Text->x(), picture, e.word1Field->text(),
                    ZZZScene::combination().isRolling(ZZZCombination::WORD1)};
    });
    const std::vector<std::vector<Seen>> cut = slides(seen, true);
    // A transition of s steps takes s + 1 frames, the first showing where it starts; the end of
    // one starts the next in the same frame. The slide-in ends at rest and then unlocks.
    ASSERT_EQ(lengths(cut), (std::vector<std::size_t>{10, 7, 7, 7, 7, 7, 12}));

    const std::vector<Seen>& out = cut.front();
    EXPECT_EQ(out.front().position, 0);
    const std::vector<double> outMoves = moves(out);
    EXPECT_EQ(outMoves.front(), 0) << "the slide-out starts slowly";
    for (std::size_t at = 1; at < outMoves.size(); ++at) {
        EXPECT_LT(outMoves[at], outMoves[at - 1]) << "the slide-out speeds up to the left";
    }
    for (std::size_t pass = 1; pass <= 5; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(cut[pass].front().position, width) << "a pass starts right of the panel";
        const std::vector<double> passMoves = moves(cut[pass]);
        for (std::size_t at = 2; at < passMoves.size(); ++at) {
            EXPECT_NEAR(passMoves[at], -width / 3, 1e-9) << "a pass moves at even speed";
        }
        for (const Seen& frame : cut[pass]) {
            EXPECT_TRUE(frame.picture);
            EXPECT_EQ(frame.text, "...") << "the word is drawn only after the last pass";
        }
    }
    const std::vector<Seen>& in = cut.back();
    EXPECT_EQ(in.front().position, width);
    const std::vector<double> inMoves = moves(in);
    for (std::size_t at = 2; at < inMoves.size(); ++at) {
        EXPECT_GT(inMoves[at], inMoves[at - 1]) << "the slide-in slows down";
    }
    for (const Seen& frame : in) {
        EXPECT_FALSE(frame.picture);
        EXPECT_EQ(frame.text, ZZZScene::combination().entry(ZZZCombination::WORD1));
    }
    EXPECT_EQ(in.back().position, 0);
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const Seen& s) { return !s.locked; }), 1);
    EXPECT_NE(ZZZScene::combination().entry(ZZZCombination::WORD1), "...");
    EXPECT_EQ(plays("roll"), 1);
    EXPECT_EQ(plays("click"), 0) << "a touch on a slot plays no click";
}

TEST_F(SlotMotionTest, AMediaRollSlidesDownAndTheNewMediaInFromAbove) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    const double height = e.backMedia->height();
    tapOn(*e.mediaArea);
    EXPECT_TRUE(ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD1) ||
                 ZZZScene::combination().isRolling(ZZZCombination::WORD2));
    const std::vector<Seen> seen = followUntilUnlocked([&e] {
        return Seen{e.mediaText->y(), false, e.mediaField->text(),
                    ZZZScene::combination().isRolling(ZZZCombination::MEDIA)};
    });
    const std::vector<std::vector<Seen>> cut = slides(seen, false);
    ASSERT_EQ(lengths(cut), (std::vector<std::size_t>{10, 12}));

    const std::vector<double> down = moves(cut[0]);
    EXPECT_EQ(down.front(), 0);
    for (std::size_t at = 1; at < down.size(); ++at) {
        EXPECT_GT(down[at], down[at - 1]) << "the slide-out speeds up downwards";
    }
    EXPECT_GT(cut[0].back().position, height / 2);
    for (const Seen& frame : cut[0]) {
        EXPECT_EQ(frame.text, "...");
    }
    EXPECT_EQ(cut[1].front().position, -height) << "the new media comes from above";
    const std::vector<double> in = moves(cut[1]);
    for (std::size_t at = 2; at < in.size(); ++at) {
        EXPECT_LT(in[at], in[at - 1]) << "the slide-in slows down";
    }
    EXPECT_EQ(cut[1].back().position, 0);
    for (const Seen& frame : cut[1]) {
        EXPECT_EQ(frame.text,
                  TextCase::toUpper(ZZZScene::combination().entry(ZZZCombination::MEDIA)));
    }
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const Seen& s) { return !s.locked; }), 1);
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
            EXPECT_EQ(other.locked(), &other == &area);
        }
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
        EXPECT_TRUE(ZZZScene::combination().isRolling(ZZZCombination::WORD2));
        frames(120);
        runtime.audio().clearEvents();
    }
}

TEST_F(SlotMotionTest, ASlotRollingAlreadyIsSkippedByRollAllAndTheNextTakesItsCount) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    tapOn(*e.word1Area);
    frames(3);
    tapOn(*e.word2Area);
    EXPECT_TRUE(rolling("roll2")) << "a touch on word 2 during word 1's roll starts it at once";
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
    for (int count = 1; count <= 40; ++count) {
        frame();
        if (!word2 && rolling("roll2")) {
            word2 = count;
        }
        if (!media && rolling("rollMedia")) {
            media = count;
        }
    }
    // Counts 1 and 16: a frame later each, and one more for a handler removed before them.
    ASSERT_TRUE(word2 && media);
    EXPECT_LE(*word2, 3);
    EXPECT_GE(*media, 17);
    EXPECT_LE(*media, 19);
    frames(120);
    EXPECT_EQ(plays("roll"), 4) << "word 1 rolled once more, not again by the roll button";
    EXPECT_EQ(plays("rollMedia"), 1);
}

TEST_F(SlotMotionTest, TheMediaSlidesAwayAndBackFromWhereItIsWithoutALock) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    const double containerDown = e.mediaContainer->param()->get("yDown").toNumber();
    const double containerUp = e.mediaContainer->param()->get("yUp").toNumber();
    const double buttonDown = e.buttonDirection->param()->get("yDown").toNumber();
    const double buttonUp = e.buttonDirection->param()->get("yUp").toNumber();
    EXPECT_EQ(containerUp, 800 + 2);
    EXPECT_EQ(buttonDown, 20);
    EXPECT_EQ(buttonUp, -e.buttonDirection->height() + e.backMedia->height() - 20);

    tapDirectionButton();
    EXPECT_EQ(plays("clickMedia"), 1);
    EXPECT_FALSE(ZZZScene::combination().hasMedia());
    EXPECT_FALSE(LuHTML::getShareVar("hasMedia").truthy());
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
    frames(3);
    EXPECT_EQ(e.mediaContainer->y(), containerDown);
}

TEST_F(SlotMotionTest, AMediaRollGoesOnInsideTheContainerWhileItSlidesAway) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    tapOn(*e.mediaArea);
    frames(4);
    tapDirectionButton();
    EXPECT_TRUE(ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
    frames(40);
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
    EXPECT_NE(ZZZScene::combination().entry(ZZZCombination::MEDIA), "...");
    EXPECT_EQ(e.mediaText->y(), 0);
    EXPECT_EQ(e.mediaContainer->y(), e.mediaContainer->param()->get("yUp").toNumber());
}

} // namespace
