/*
 * Feeds presses, moves and releases into a TouchProcessor and checks which objects hear of them
 * and in which phase. A press fixes the target for the rest of the touch, moves and the release go
 * to that target, and a released touch is followed by a hover at the point where it ended. Reports
 * travel from the target up through its parents. The fixture records what two separate quads hear,
 * so the order of the phases can be compared as plain lists.
 */
#include "display/TouchProcessor.h"

#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/TouchEvent.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace display;

namespace {

// A top container holding a button (0..100) and, beside it, another area (200..300), each
// recording the touch reports it hears as the phase of its own touch ("-" for none).
class TouchProcessorTest : public testing::Test {
protected:
    void SetUp() override {
        button->setName("button");
        other->setName("other");
        other->setX(200);
        top->addChild(button);
        top->addChild(other);
        record(button, buttonLog);
        record(other, otherLog);
    }

    void record(const std::shared_ptr<DisplayObject>& object, std::vector<std::string>& log) {
        // A raw pointer: the listener lives in the object, so holding it would keep it alive.
        DisplayObject* self = object.get();
        object->addListener("touch", [self, &log](const DynValue& value) {
            auto event = value.as<TouchEvent>();
            // Logs only when it is this object's turn in the chain.
            if (event->currentTarget().get() != self) {
                return;
            }
            // No touch is found when the event carries none for this object, as when the mouse has
            // just left it; that is logged as a dash.
            std::shared_ptr<Touch> touch = event->getTouch(*self);
            log.emplace_back(touch ? touchPhaseName(touch->phase()) : "-");
        });
    }

    using Log = std::vector<std::string>;
    std::shared_ptr<Sprite> top = std::make_shared<Sprite>();
    std::shared_ptr<Quad> button = std::make_shared<Quad>(100, 100);
    std::shared_ptr<Quad> other = std::make_shared<Quad>(100, 100);
    // Declared after top, which it takes as its root, and so must stay below it.
    TouchProcessor touches{top};
    Log buttonLog;
    Log otherLog;
};

TEST_F(TouchProcessorTest, ATapIsFollowedByAHoverAtTheReleasePoint) {
    touches.press(TouchProcessor::MOUSE_ID, {50, 50});
    touches.release(TouchProcessor::MOUSE_ID, {52, 50});
    // The hover comes as a report of its own, after the touch has ended.
    EXPECT_EQ(buttonLog, (Log{"began", "ended", "hover"}));
    EXPECT_TRUE(otherLog.empty());
}

TEST_F(TouchProcessorTest, MovesStayWithTheTargetAndTheHoverGoesWhereTheReleaseIs) {
    touches.press(TouchProcessor::MOUSE_ID, {50, 50});
    touches.move(TouchProcessor::MOUSE_ID, {80, 50});
    touches.move(TouchProcessor::MOUSE_ID, {250, 50});
    touches.release(TouchProcessor::MOUSE_ID, {250, 50});
    // The move to 250 lies over the other quad, yet the button keeps hearing the touch until its
    // release.
    EXPECT_EQ(buttonLog, (Log{"began", "moved", "moved", "ended"}));
    EXPECT_EQ(otherLog, (Log{"hover"}));
}

TEST_F(TouchProcessorTest, AMouseWithoutPressHoversAndTheObjectItLeavesHearsOfIt) {
    touches.move(TouchProcessor::MOUSE_ID, {10, 10});
    touches.move(TouchProcessor::MOUSE_ID, {20, 10});
    touches.move(TouchProcessor::MOUSE_ID, {250, 10});
    touches.move(TouchProcessor::MOUSE_ID, {500, 500}); // over nothing
    // Leaving for x 250 gives the button its dash, while the other quad gets a hover from the same
    // move.
    EXPECT_EQ(buttonLog, (Log{"hover", "hover", "-"}));
    EXPECT_EQ(otherLog, (Log{"hover", "-"}));
    // A hover over nothing is dropped, so no touch remains.
    EXPECT_EQ(touches.numTouches(), 0u);
}

TEST_F(TouchProcessorTest, APressOnNothingReportsNothingButItsReleaseHovers) {
    // The gap from 100 to 200 belongs to neither quad.
    touches.press(TouchProcessor::MOUSE_ID, {150, 50});
    touches.move(TouchProcessor::MOUSE_ID, {250, 50});
    // The touch began without a target and does not pick one up on the way.
    EXPECT_TRUE(otherLog.empty());
    touches.release(TouchProcessor::MOUSE_ID, {250, 50});
    EXPECT_EQ(otherLog, (Log{"hover"}));
    EXPECT_TRUE(buttonLog.empty());
}

TEST_F(TouchProcessorTest, AReleaseWithoutAPressIsIgnored) {
    touches.release(TouchProcessor::MOUSE_ID, {50, 50});
    EXPECT_TRUE(buttonLog.empty());
}

TEST_F(TouchProcessorTest, TouchesThatDidNotChangeStandStill) {
    std::vector<std::string> phases;
    button->addListener("touch", [&](const DynValue& value) {
        auto event = value.as<TouchEvent>();
        std::string line;
        for (const auto& touch : event->touches()) {
            line += std::to_string(touch->id()) + std::string(touchPhaseName(touch->phase())) + " ";
        }
        phases.push_back(line);
    });
    touches.press(1, {10, 10});
    touches.press(2, {250, 10});
    touches.move(1, {20, 10});
    touches.release(1, {20, 10});
    // The press of touch 2 is not listed, because it changed nothing for the button. Once touch 1
    // has ended it comes back as a hover behind touch 2, which is why the last line has the other
    // order.
    EXPECT_EQ(phases, (std::vector<std::string>{"1began ", "1moved 2stationary ",
                                                "1ended 2stationary ", "2stationary 1hover "}));
    // A stationary touch is carried along in reports to others but causes none for its own target.
    EXPECT_EQ(otherLog, (Log{"began"}));
    EXPECT_EQ(touches.numTouches(), 1u); // the finger's hover is forgotten
}

TEST_F(TouchProcessorTest, AKeptTouchKeepsThePhaseOfItsReport) {
    std::shared_ptr<Touch> ended;
    button->addListener("touch", [&](const DynValue& value) {
        // Asking for the ended phase passes over the hover that follows, so the touch kept is the
        // one from the release.
        auto touch = value.as<TouchEvent>()->getTouch(*button, TouchPhase::Ended);
        if (touch) {
            ended = touch;
        }
    });
    touches.press(TouchProcessor::MOUSE_ID, {50, 50});
    touches.release(TouchProcessor::MOUSE_ID, {60, 70});
    // Changes the live state of the mouse after the touch was kept; the copy in hand must still
    // show the release at 60, 70.
    touches.move(TouchProcessor::MOUSE_ID, {90, 90});
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->phase(), TouchPhase::Ended);
    EXPECT_EQ(ended->global(), (Point{60, 70}));
    EXPECT_EQ(ended->target(), button);
    EXPECT_EQ(ended->getProperty("phase").text(), "ended");
}

TEST_F(TouchProcessorTest, ReportsBubbleToTheParentsUntilStopped) {
    auto group = std::make_shared<Sprite>();
    auto inner = std::make_shared<Quad>(10, 10);
    group->setX(500);
    group->addChild(inner);
    top->addChild(group);
    std::vector<std::string> heard;
    auto listen = [&](const std::shared_ptr<DisplayObject>& object, const char* name, bool stop) {
        object->addListener("touch", [&heard, name, stop, &inner](const DynValue& value) {
            auto event = value.as<TouchEvent>();
            // The target stays the innermost object at every step; only the current target changes
            // on the way up.
            EXPECT_EQ(event->target(), inner);
            EXPECT_TRUE(event->interactsWith(*event->currentTarget()));
            heard.emplace_back(name);
            if (stop) {
                event->stopPropagation();
            }
        });
    };
    listen(inner, "inner", false);
    listen(group, "group", false);
    listen(top, "top", false);
    // The group sits at 500 and the inner quad is 10 wide, so 505 hits it.
    touches.press(TouchProcessor::MOUSE_ID, {505, 5});
    EXPECT_EQ(heard, (std::vector<std::string>{"inner", "group", "top"}));

    heard.clear();
    listen(group, "stopper", true);
    touches.move(TouchProcessor::MOUSE_ID, {506, 5});
    // The stopper was added to the group last, so both of the group's listeners run and only the
    // parent is cut off.
    EXPECT_EQ(heard, (std::vector<std::string>{"inner", "group", "stopper"}));
}

TEST_F(TouchProcessorTest, ATargetTakenOutOfTheTreeDuringItsReportIsHarmless) {
    // The fixture's own listener was added first and has logged the phase before the button leaves
    // the tree.
    button->addListener("touch", [this](const DynValue&) { button->removeFromParent(); });
    bool topHeard = false;
    top->addListener("touch", [&](const DynValue&) { topHeard = true; });
    touches.press(TouchProcessor::MOUSE_ID, {50, 50});
    EXPECT_TRUE(topHeard); // the chain was fixed when the report started
    touches.release(TouchProcessor::MOUSE_ID, {50, 50});
    // The touch keeps its target although the button is out of the tree. No hover follows, since a
    // hover looks for whatever is under the point now.
    EXPECT_EQ(buttonLog.back(), "ended");
}

TEST_F(TouchProcessorTest, GlobalPointsGoThroughTheTopsOwnPlacement) {
    top->setX(1000);
    top->setScaleX(2);
    // The point is taken back through the top's placement: (1100 - 1000) / 2 = 50, inside the
    // button.
    touches.press(TouchProcessor::MOUSE_ID, {1100, 50}); // local 50
    EXPECT_EQ(buttonLog, (Log{"began"}));
}

TEST_F(TouchProcessorTest, TheStagesPointerEventsBecomeTheMouseTouch) {
    TestRuntime runtime;
    {
        // The inner scope ends the processor before the runtime, so the later press shows whether
        // its listeners are gone.
        TouchProcessor fromStage(top);
        fromStage.listenTo(runtime.displayHost());
        runtime.press(50, 50);
        runtime.move(250, 50);
        runtime.release(250, 50);
    }
    runtime.press(50, 50); // the listeners left with the processor
    // A listener left behind would have added a second began here.
    EXPECT_EQ(buttonLog, (Log{"began", "moved", "ended"}));
    EXPECT_EQ(otherLog, (Log{"hover"}));
}

} // namespace
