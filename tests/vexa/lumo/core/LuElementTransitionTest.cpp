/*
 * Runs named transitions on an element frame by frame and checks the values applied, the frame of
 * the end call and what stays registered. applyTransition works out the values in advance, keeps
 * them in a record under the element's "param" property and adds an enterFrame handler whose id is
 * "Transition_" plus the name. One visit of that handler applies one value per property, beginning
 * with the starting value, so a plain run of n steps takes n + 1 frames. The end call is made in
 * the frame that applies the last value. The tests rely on the frame count starting at 1 with the
 * first step.
 */
#include "display/Sprite.h"
#include "vexa/lumo/core/FrameLoopFixture.h"
#include "vexa/lumo/core/LuElement.h"

#include <cmath>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The tests share one element at x 0 and one list of end frames. Tests that need to tell two end
// calls apart bring a second list.
class LuElementTransitionTest : public FrameLoopFixture {
protected:
    // Steps `count` frames, noting the element's x rounded to two decimals after each.
    std::vector<double> stepNotingX(int count) {
        std::vector<double> xs;
        for (int i = 0; i < count; ++i) {
            step();
            // Rounding lets the eased values be written as short literals: 37.777... becomes 3778
            // / 100 = 37.78.
            xs.push_back(std::round(element->x() * 100) / 100);
        }
        return xs;
    }
    DynValue target() const { return DynValue(element); }
    // The bag is keyed by transition name and also holds a "remove" function. It is read anew at
    // each call, so a record cleared by the end of a transition shows up as null.
    DynValue transitions() const { return element->getProperty("param").get("transition"); }

    std::shared_ptr<display::Sprite> element = std::make_shared<display::Sprite>();
    // Frame numbers at which the end calls made with noteFrame(ended) ran. An empty list means
    // that no such call was made.
    std::vector<int> ended;
};

struct TimingCase {
    const char* label;
    DynValue speed;
    // The x expected after each frame, with the untouched starting value first.
    std::vector<double> xs;
    int endFrame;
};

class TransitionTimingTest : public LuElementTransitionTest,
                             public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TransitionTimingTest, OneStoredValuePerFrameThenTheEndCall) {
    const TimingCase& timing = GetParam();
    LuElement::applyTransition("move", target(), DynValue::bag({{"x", 100}}), 10, timing.speed,
                               noteFrame(ended));
    // Two frames more than the listed ones are stepped, and x has to rest at 100 in both. The case
    // is const, so the expected list is extended in a copy.
    EXPECT_EQ(stepNotingX(static_cast<int>(timing.xs.size()) + 2), [&] {
        std::vector<double> xs = timing.xs;
        xs.insert(xs.end(), 2, 100);
        return xs;
    }());
    // One entry proves that the end call was made once and not again in the two extra frames.
    EXPECT_THAT(ended, ElementsAre(timing.endFrame));
    // A finished transition leaves neither its handler nor its record behind, which frees the name
    // for another run.
    EXPECT_FALSE(LuEvent::isGlobalEvent("enterFrame", "Transition_move"));
    EXPECT_TRUE(transitions().get("move").isNull());
}

// Speed 0 moves by 10 a frame. Speed 100 starts with a step of 20 and shortens it by 20 / 9 each
// time, so the tenth step is 0 and 100 is applied twice. The list of -100 and 100 gives the steps
// 5, 10, 15, 20, 20, 15, 10, 5 and 0. These are nine instead of ten, and the end call comes one
// frame earlier, at 10.
INSTANTIATE_TEST_SUITE_P(
    Easings, TransitionTimingTest,
    ::testing::Values(
        TimingCase{"linear", 0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 11},
        TimingCase{
            "slowing", 100, {0, 20, 37.78, 53.33, 66.67, 77.78, 86.67, 93.33, 97.78, 100, 100}, 11},
        TimingCase{
            "inOut", DynValue::list({-100, 100}), {0, 5, 15, 30, 50, 70, 85, 95, 100, 100}, 10}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LuElementTransitionTest, TheRecordHoldsWhatIsLeftToApply) {
    LuElement::applyTransition("move", target(), DynValue::bag({{"x", 40}, {"y", 20}}), 4);
    // Four steps to x 40 give 0, 10, 20, 30 and 40. Two frames use up 0 and 10. For y they use up
    // 0 and 5.
    step(2);
    const DynValue record = transitions().get("move");
    ASSERT_TRUE(record.isBag());
    // In the order they are applied, the next one first.
    EXPECT_EQ(record.get("list").get("x").text(), "20,30,40");
    EXPECT_EQ(record.get("list").get("y").text(), "10,15,20");
    // The record also keeps the end values as they were asked for.
    EXPECT_EQ(record.get("transition").get("x").toNumber(), 40);
    EXPECT_TRUE(transitions().get("remove").isFunction());
}

// The values are not shortened when start and end agree: 6 steps store 30 seven times, and the end
// call waits for frame 7. A transition can therefore serve as a delay.
TEST_F(LuElementTransitionTest, AnUnchangedValueStillTakesEveryFrame) {
    element->setX(30);
    LuElement::applyTransition("still", target(), DynValue::bag({{"x", 30}}), 6, 0,
                               noteFrame(ended));
    EXPECT_EQ(stepNotingX(8), std::vector<double>(8, 30));
    EXPECT_THAT(ended, ElementsAre(7));
}

// With no property to move there is nothing to wait for, so the 10 steps are ignored and the first
// frame makes the end call.
TEST_F(LuElementTransitionTest, EmptyEndValuesEndAtTheFirstVisit) {
    LuElement::applyTransition("nothing", target(), DynValue::bag(), 10, 0, noteFrame(ended));
    step(3);
    EXPECT_THAT(ended, ElementsAre(1));
}

TEST_F(LuElementTransitionTest, RestartingUnderTheSameNameStopsTheRunningOne) {
    std::vector<int> secondEnded;
    LuElement::applyTransition("move", target(), DynValue::bag({{"x", 100}}), 10, 0,
                               noteFrame(ended));
    EXPECT_EQ(stepNotingX(3), (std::vector<double>{0, 10, 20}));
    // The second run starts from where the first left x, at 20, and climbs by (50 - 20) / 4 = 7.5.
    // It begins in frame 4 and ends in frame 8. The replaced run never makes its end call.
    LuElement::applyTransition("move", target(), DynValue::bag({{"x", 50}}), 4, 0,
                               noteFrame(secondEnded));
    EXPECT_EQ(stepNotingX(7), (std::vector<double>{20, 27.5, 35, 42.5, 50, 50, 50}));
    EXPECT_THAT(ended, IsEmpty());
    EXPECT_THAT(secondEnded, ElementsAre(8));
}

// The new run is started from inside the end call of the old one, so clearing up the old run must
// not take the new handler with it. The first run applies 0 and 10 in frames 1 and 2, the second
// 10 and 0 in frames 3 and 4.
TEST_F(LuElementTransitionTest, AnEndCallMayStartTheSameNameAgain) {
    LuElement::applyTransition(
        "roll", target(), DynValue::bag({{"x", 10}}), 1, 0, DynValue(makeFunction([this]() {
            ended.push_back(frame);
            LuElement::applyTransition("roll", target(), DynValue::bag({{"x", 0}}), 1, 0,
                                       noteFrame(ended));
        })));
    EXPECT_EQ(stepNotingX(5), (std::vector<double>{0, 10, 10, 0, 0}));
    EXPECT_THAT(ended, ElementsAre(2, 4));
}

TEST_F(LuElementTransitionTest, ASwitchedOffGroupFreezesTheTransition) {
    // The "event" option names the handler group, which can then be switched off apart from the
    // default one.
    DynValue options = DynValue::bag({{"event", "scene"}});
    LuElement::applyTransition("open", target(), DynValue::bag({{"x", 40}}), 4, 0, noteFrame(ended),
                               options);
    EXPECT_EQ(stepNotingX(2), (std::vector<double>{0, 10}));
    LuEvent::changeEventGlobalGroup("enterFrame", "scene", false);
    EXPECT_EQ(stepNotingX(3), (std::vector<double>{10, 10, 10}));
    LuEvent::changeEventGlobalGroup("enterFrame", "scene", true);
    // Progress counts visits and not frames. Three silent frames push the end from frame 5 to
    // frame 8, and no value is skipped.
    EXPECT_EQ(stepNotingX(3), (std::vector<double>{20, 30, 40}));
    EXPECT_THAT(ended, ElementsAre(8));
}

// The passed bag itself receives the defaults, so a caller who reuses one bag for several
// transitions finds them already set.
TEST_F(LuElementTransitionTest, OptionsAreFilledInPlace) {
    DynValue options = DynValue::bag();
    LuElement::applyTransition("move", target(), DynValue::bag({{"x", 1}}), 2, 0, {}, options);
    EXPECT_EQ(options.get("event").text(), "global");
    EXPECT_TRUE(options.get("BlendMode").truthy());
    EXPECT_EQ(options.get("currentFrame").toNumber(), 0);
}

// Records belong to the element, but the handler id is built from the name alone. When the first
// run ends in frame 3 it removes its handler by that id, and the other element's handler goes too.
// That one had applied 0 and 10 by then, and its end call is never made.
TEST_F(LuElementTransitionTest, SameNamedTransitionsOfTwoElementsShareTheirHandlerId) {
    auto other = std::make_shared<display::Sprite>();
    std::vector<int> otherEnded;
    LuElement::applyTransition("slide", target(), DynValue::bag({{"x", 20}}), 2, 0,
                               noteFrame(ended));
    LuElement::applyTransition("slide", DynValue(other), DynValue::bag({{"x", 100}}), 10, 0,
                               noteFrame(otherEnded));
    step(6);
    EXPECT_THAT(ended, ElementsAre(3));
    EXPECT_THAT(otherEnded, IsEmpty());
    EXPECT_EQ(element->x(), 20);
    EXPECT_EQ(other->x(), 10); // stopped where it stood when the first one ended
}

TEST_F(LuElementTransitionTest, FrameCallsCountPropertySteps) {
    std::vector<std::string> calls;
    // Keys are an underscore and a running number that counts applied property values. Two
    // properties over 2 steps have 3 values each, which makes six numbers. Number 4 therefore
    // falls in frame 4 / 2 + 1 = 3.
    DynValue callFrame = DynValue::bag();
    // Noted with the frame of the moment: two calls per frame for two properties.
    for (int i = 0; i < 6; ++i) {
        const std::string key = "_" + std::to_string(i);
        // The key is captured by value because it goes out of scope with each turn of the loop,
        // long before the call runs.
        callFrame.asBag().set(key, DynValue(makeFunction([this, &calls, key]() {
                                  calls.push_back(key + "@" + std::to_string(frame));
                              })));
    }
    LuElement::applyTransition("move", target(), DynValue::bag({{"x", 10}, {"y", 10}}), 2, 0, {},
                               DynValue::bag({{"callFrame", callFrame}}));
    step(4);
    // Sorting leaves the order of the two calls inside one frame out of the check.
    std::sort(calls.begin(), calls.end());
    EXPECT_THAT(calls, ElementsAre("_0@1", "_1@1", "_2@2", "_3@2", "_4@3", "_5@3"));
}

TEST_F(LuElementTransitionTest, HideAndRemoveFollowTheEndCall) {
    auto parent = std::make_shared<display::Sprite>();
    parent->addChild(element);
    std::vector<std::string> seen;
    // The end call notes the element's state while it runs. It must still find the element visible
    // and in its parent, because hiding and removing come after it in the same frame.
    LuElement::applyTransition("close", target(), DynValue::bag({{"alpha", 0}}), 2, 0,
                               DynValue(makeFunction([&]() {
                                   seen.push_back(element->visible() ? "visible" : "hidden");
                                   seen.push_back(element->parent() ? "placed" : "removed");
                               })),
                               DynValue::bag({{"hide", true}, {"remove", true}}));
    step(3);
    EXPECT_THAT(seen, ElementsAre("visible", "placed"));
    EXPECT_FALSE(element->visible());
    EXPECT_EQ(element->parent(), nullptr);
    EXPECT_EQ(parent->numChildren(), 0u);
}

// Each entry of "next" starts in the frame after the previous run ended and gives its first frame
// to the value already reached. So x stands at 100 in frames 3 and 4 before it falls by 25 a
// frame.
TEST_F(LuElementTransitionTest, NextTransitionsFollowUnderTheSameName) {
    std::vector<int> lastEnded;
    LuElement::applyTransition(
        "chain", target(), DynValue::bag({{"x", 100}}), 2, 0, noteFrame(ended),
        DynValue::bag(
            {{"next",
              DynValue::list({DynValue::bag({{"states", DynValue::bag({{"x", 0}})}, {"steps", 4}}),
                              DynValue::bag({{"states", DynValue::bag({{"y", 40}})},
                                             {"call", noteFrame(lastEnded)}})})}}));
    EXPECT_EQ(stepNotingX(8), (std::vector<double>{0, 50, 100, 100, 75, 50, 25, 0}));
    // The first end call is not passed on: the second run ends in frame 8 without noting anything
    // here.
    EXPECT_THAT(ended, ElementsAre(3));
    std::vector<double> ys;
    for (int i = 0; i < 6; ++i) {
        step();
        ys.push_back(element->y());
    }
    // The ended transition's 4 steps carry over.
    EXPECT_EQ(ys, (std::vector<double>{0, 10, 20, 30, 40, 40}));
    // The y run has no steps of its own. It takes frames 9 to 13 and moves by 40 / 4 = 10. After
    // the last entry the handler is gone.
    EXPECT_THAT(lastEnded, ElementsAre(13));
    EXPECT_FALSE(LuEvent::isGlobalEvent("enterFrame", "Transition_chain"));
}

// With one step a run takes two frames, start value and end value. After the second entry of
// "next" the list begins again at its first, so the pattern repeats and the handler stays
// registered.
TEST_F(LuElementTransitionTest, ALoopedChainNeverEnds) {
    LuElement::applyTransition(
        "blink", target(), DynValue::bag({{"x", 10}}), 1, 0, {},
        DynValue::bag(
            {{"loop", true},
             {"next", DynValue::list({DynValue::bag({{"states", DynValue::bag({{"x", 0}})}}),
                                      DynValue::bag({{"states", DynValue::bag({{"x", 10}})}})})}}));
    EXPECT_EQ(stepNotingX(12), (std::vector<double>{0, 10, 10, 0, 0, 10, 10, 0, 0, 10, 10, 0}));
    EXPECT_TRUE(LuEvent::isGlobalEvent("enterFrame", "Transition_blink"));
}

TEST_F(LuElementTransitionTest, StoppingLeavesTheEndCallUnmade) {
    auto other = std::make_shared<display::Sprite>();
    LuElement::applyTransition("a", target(), DynValue::bag({{"x", 100}}), 10, 0, noteFrame(ended));
    LuElement::applyTransition("b", DynValue(other), DynValue::bag({{"x", 100}}), 10, 0,
                               noteFrame(ended));
    step(2);
    // Two ways to stop are compared: by target, which takes the element's handlers away, and by
    // the "remove" function kept in the element's own transition bag. Both leave x at the second
    // value, 10, and make no end call.
    LuEvent::removeAllEvents(target());
    LuFunction::directCall(other->getProperty("param").get("transition").get("remove"));
    step(12);
    EXPECT_THAT(ended, IsEmpty());
    EXPECT_EQ(element->x(), 10);
    EXPECT_EQ(other->x(), 10);
}

// End values can be kept on the element under the transition's name, with settings under the name
// plus "param". The settings come first: their 2 steps win over the 10 passed here and over the 8
// in the surrounding bag, so x moves by 20 and ends in frame 3.
TEST_F(LuElementTransitionTest, KeptStatesServeWhenNoneAreGiven) {
    element->setProperty("transitionStates",
                         DynValue::bag({{"open", DynValue::bag({{"x", 40}})},
                                        {"openparam", DynValue::bag({{"steps", 2}})},
                                        {"speed", 0},
                                        {"steps", 8}}));
    LuElement::applyTransition("open", target(), {}, 10, 0, noteFrame(ended));
    EXPECT_EQ(stepNotingX(4), (std::vector<double>{0, 20, 40, 40}));
    EXPECT_THAT(ended, ElementsAre(3));

    // Without its settings bag, one is stored, and the bag's own steps serve.
    element->setX(0);
    element->setProperty("transitionStates",
                         DynValue::bag({{"close", DynValue::bag({{"x", 80}})}, {"steps", 8}}));
    LuElement::applyTransition("close", target());
    EXPECT_EQ(stepNotingX(2), (std::vector<double>{0, 10}));
    EXPECT_TRUE(element->getProperty("transitionStates").get("closeparam").isBag());
}

// The switch happens inside applyTransition, so no frame is stepped. With the option on, "normal"
// becomes "layer". With it off, "layer" goes back to "normal". The mode "auto" is left alone
// either way.
TEST_F(LuElementTransitionTest, BlendModeFollowsTheOptionWhenAlphaMoves) {
    struct BlendCase {
        const char* mode;
        bool option;
        const char* after;
    };
    const BlendCase cases[] = {{"normal", true, "layer"},
                               {"auto", true, "auto"},
                               {"layer", false, "normal"},
                               {"auto", false, "auto"},
                               {"normal", false, "normal"}};
    for (const BlendCase& blend : cases) {
        auto plain = std::make_shared<PlainObject>("Image", true);
        plain->setProperty("blendMode", blend.mode);
        LuElement::applyTransition("fade", DynValue(plain), DynValue::bag({{"alpha", 0}}), 2, 0, {},
                                   DynValue::bag({{"BlendMode", blend.option}}));
        EXPECT_EQ(plain->getProperty("blendMode").text(), blend.after) << blend.mode;
        // The opposite option is passed on purpose: it would undo the change if a transition
        // without alpha touched the blend mode.
        LuElement::applyTransition("still", DynValue(plain), DynValue::bag({{"x", 0}}), 2, 0, {},
                                   DynValue::bag({{"BlendMode", !blend.option}}));
        EXPECT_EQ(plain->getProperty("blendMode").text(), blend.after) << "without alpha";
    }
}

// The record needs a place on the target. A number cannot carry one, so the call logs the refusal
// and registers no handler.
TEST_F(LuElementTransitionTest, ATargetThatCannotHoldParamIsReported) {
    LuElement::applyTransition("move", DynValue(5), DynValue::bag({{"x", 1}}));
    EXPECT_TRUE(runtime.logContains("Impossible de créer un objet «param» sur l'élément : 5"));
    EXPECT_FALSE(LuEvent::isGlobalEvent("enterFrame", "Transition_move"));
}

// Here the record is reached through the object's own param(). The two steps from 0 to 4 need
// three frames.
TEST_F(LuElementTransitionTest, AnElementWithItsOwnParamKeepsTheRecordThere) {
    auto plain = std::make_shared<PlainObject>("Image", true);
    plain->setProperty("x", 0);
    LuElement::applyTransition("move", DynValue(plain), DynValue::bag({{"x", 4}}), 2);
    EXPECT_TRUE(plain->param()->get("transition").get("move").isBag());
    step(3);
    EXPECT_EQ(plain->getProperty("x").toNumber(), 4);
}

} // namespace
