/*
 * Drives touch handlers registered on display elements through a simulated pointer and checks
 * which handler is called, with which touch phase and in which frame. Two quads sit under one
 * sprite that a touch processor follows; presses, moves and releases on the runtime reach the
 * registered element, and its handlers append to a call list. What outlives a single report sits
 * in the `multipleTouchEvent` bag of the element's `param`, where the tests read the pending end,
 * the kept hover and the scheduled check. A release away from the element is answered frames
 * later, so those tests must step the loop before they look.
 */
#include "vexa/bilumoStr/Lu2StrEvent.h"

#include "display/Sprite.h"
#include "display/TouchEvent.h"
#include "display/TouchProcessor.h"
#include "root/gpu/PlaQuadStr.h"
#include "vexa/lumo/core/FrameLoopFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Calls = std::vector<std::string>;

// A stage whose pointer drives a top container holding a registered area (0..100 square) and,
// beside it, another area (200..300); the handlers note "handler:phase of the touch given"
// ("-" for none) and the frame they ran in.
class Lu2StrEventTest : public FrameLoopFixture {
protected:
    Lu2StrEventTest() {
        other->setX(200);
        top->addChild(area);
        top->addChild(other);
        touches.listenTo(runtime.displayHost());
    }

    DynValue handler(Calls& calls, const std::string& name) {
        // `calls` is captured by reference, so the list must outlive each run of the handler,
        // including one scheduled for a later frame; `name` is copied.
        return DynValue(makeFunction([this, &calls, name](DynValue event, DynValue touch) {
            EXPECT_TRUE(event.as<display::TouchEvent>() != nullptr);
            auto given = touch.as<display::Touch>();
            calls.push_back(name + ":" +
                            (given ? std::string(display::touchPhaseName(given->phase())) : "-"));
            // One frame list serves all handlers, even where tests give each registration its own
            // call list.
            frames.push_back(frame);
        }));
    }
    // With `withEndOut` false the key is left out of the bag altogether, which is the case where
    // mobile and other devices differ.
    DynValue handlers(Calls& calls, bool withEndOut = true) {
        DynValue bag = DynValue::bag({{"begin", handler(calls, "begin")},
                                      {"move", handler(calls, "move")},
                                      {"end", handler(calls, "end")}});
        if (withEndOut) {
            bag.asBag().set("endOut", handler(calls, "endOut"));
        }
        return bag;
    }
    // Read afresh on each call, because a second registration puts a new bag in place of the
    // first.
    DynValue state() const { return area->param()->get("multipleTouchEvent"); }

    void tapOnArea() {
        runtime.press(50, 50);
        runtime.release(50, 50);
    }
    // Pressed on the area, dragged off it and released on the other area.
    void dragOffTheArea() {
        // The touch stays with the element it began on: the move to 80 is still inside the area
        // and the one to 250 is over `other`, yet the area hears "move:moved" for both. The
        // release at 250 leaves no hover over the area, so its end stays pending.
        runtime.press(50, 50);
        runtime.move(80, 50);
        runtime.move(250, 50);
        runtime.release(250, 50);
    }

    std::shared_ptr<display::Sprite> top = std::make_shared<display::Sprite>();
    std::shared_ptr<PlaQuadStr> area = std::make_shared<PlaQuadStr>(100, 100, 0xFF0000);
    std::shared_ptr<PlaQuadStr> other = std::make_shared<PlaQuadStr>(100, 100, 0x00FF00);
    // Must stay declared after `top`: members are initialised in declaration order and this one is
    // built from it.
    display::TouchProcessor touches{top};
    Calls calls;
    std::vector<int> frames;
};

// The release leaves the ended touch pending in `isEnding`. The hover report that follows over the
// same spot hands it to "end" and clears it, with no frame stepped in between.
TEST_F(Lu2StrEventTest, ATapBeginsAndEndsOnTheHoverThatFollowsTheRelease) {
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile);
        Lu2StrEvent::define(mobile);
        calls.clear();
        Lu2StrEvent::addTouchEvents(area, handlers(calls));
        tapOnArea();
        EXPECT_THAT(calls, ElementsAre("begin:began", "end:ended"));
        EXPECT_TRUE(state().get("isEnding").isNull());
        step(3); // the out-check finds nothing pending
        EXPECT_THAT(calls, ElementsAre("begin:began", "end:ended"));
        // Without this the second pass would run with two listeners on the area, as registrations
        // add up instead of replacing each other.
        Lu2StrEvent::removeTouchEvents(area);
    }
}

TEST_F(Lu2StrEventTest, TheEndTouchIsTheOneThatEndedAndTheHoverIsKept) {
    DynValue endedTouch;
    // Only "end" is given; the begin and move reports find no handler and must pass without harm.
    Lu2StrEvent::addTouchEvents(
        area, DynValue::bag({{"end", DynValue(makeFunction([&](DynValue, DynValue touch) {
                                  endedTouch = touch;
                              }))}}));
    runtime.press(50, 50);
    // Released at a different point from the press, so the coordinates show that the handler
    // receives the touch as it ended, not as it began.
    runtime.release(60, 40);
    auto touch = endedTouch.as<display::Touch>();
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->phase(), display::TouchPhase::Ended);
    EXPECT_EQ(touch->global().x, 60);
    EXPECT_EQ(touch->global().y, 40);
    auto hover = state().get("isHover").as<display::Touch>();
    ASSERT_TRUE(hover);
    EXPECT_EQ(hover->phase(), display::TouchPhase::Hover);
}

// The release itself calls nothing: after it the list still holds the begin and two moves. The
// first step leaves it at three entries, the second adds "endOut:ended" in frame 2, and further
// steps do not repeat it.
TEST_F(Lu2StrEventTest, AReleaseAwayFromTheElementIsAnsweredByEndOutOneDelayLater) {
    Lu2StrEvent::addTouchEvents(area, handlers(calls));
    dragOffTheArea();
    EXPECT_THAT(calls, ElementsAre("begin:began", "move:moved", "move:moved"));
    step(); // the frame-timed call runs on its handler's second visit
    EXPECT_EQ(calls.size(), 3u);
    step();
    EXPECT_THAT(calls, ElementsAre("begin:began", "move:moved", "move:moved", "endOut:ended"));
    EXPECT_EQ(frames.back(), 2);
    EXPECT_TRUE(state().get("isEnding").isNull());
    step(3);
    EXPECT_EQ(calls.size(), 4u);
}

// There is no handler to call here, yet the check still has an effect: it clears the pending end
// after two steps, so no stale end is left for a later hover to answer.
TEST_F(Lu2StrEventTest, OffAMobileDeviceTheOutCheckRunsWithoutAnEndOutHandler) {
    Lu2StrEvent::addTouchEvents(area, handlers(calls, false));
    dragOffTheArea();
    EXPECT_TRUE(state().get("isEnding").truthy());
    step(2);
    EXPECT_TRUE(state().get("isEnding").isNull());
    EXPECT_THAT(calls, ElementsAre("begin:began", "move:moved", "move:moved"));
}

// Here no check clears the pending end, even after five steps, well past the usual two. The next
// press drops it without calling any handler, so the tap that follows gives one begin and one end,
// and the old release is never answered.
TEST_F(Lu2StrEventTest, OnAMobileDeviceWithoutEndOutTheEndStaysPendingUntilANewBeginning) {
    Lu2StrEvent::define(true);
    Lu2StrEvent::addTouchEvents(area, handlers(calls, false));
    dragOffTheArea();
    step(5);
    EXPECT_THAT(calls, ElementsAre("begin:began", "move:moved", "move:moved"));
    auto pending = state().get("isEnding").as<display::Touch>();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->phase(), display::TouchPhase::Ended);

    calls.clear();
    runtime.press(50, 50);
    EXPECT_THAT(calls, ElementsAre("begin:began"));
    EXPECT_TRUE(state().get("isEnding").isNull());
    runtime.release(50, 50);
    EXPECT_THAT(calls, ElementsAre("begin:began", "end:ended"));
}

TEST_F(Lu2StrEventTest, OnAMobileDeviceAGivenEndOutIsStillCalled) {
    Lu2StrEvent::define(true);
    Lu2StrEvent::addTouchEvents(area, handlers(calls));
    dragOffTheArea();
    step(2);
    EXPECT_THAT(calls, ElementsAre("begin:began", "move:moved", "move:moved", "endOut:ended"));
}

// A hover over the area with no end pending calls "move" with a null touch, noted as "-". Handlers
// for "move" must therefore accept having no touch. The hover itself is still kept in `isHover`.
TEST_F(Lu2StrEventTest, AHoverOnlyReportWithNothingPendingMovesWithoutATouch) {
    Lu2StrEvent::addTouchEvents(area, handlers(calls));
    runtime.move(20, 20);
    runtime.move(30, 20);
    EXPECT_THAT(calls, ElementsAre("move:-", "move:-"));
    EXPECT_TRUE(state().get("isHover").truthy());
}

// The listener sits on the panel while the point (410, 10) hits the child, which covers x 400 to
// 440. The touch must count as the panel's for both the begin and the end.
TEST_F(Lu2StrEventTest, ATouchOnAChildIsTheElementsOwn) {
    auto panel = std::make_shared<display::Sprite>();
    auto child = std::make_shared<PlaQuadStr>(40, 40, 0);
    child->setX(400);
    panel->addChild(child);
    top->addChild(panel);
    panel->setProperty("param", DynValue::null()); // offered empty: it gets a bag
    Lu2StrEvent::addTouchEvents(panel, handlers(calls));
    EXPECT_TRUE(panel->getProperty("param").get("multipleTouchEvent").isBag());
    runtime.press(410, 10);
    runtime.release(410, 10);
    EXPECT_THAT(calls, ElementsAre("begin:began", "end:ended"));
}

// One row of the table: the three settings given to the area and, in `tapped`, whether a tap
// should reach the handlers. `name` becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct AreaLook {
    const char* name;
    double alpha;
    bool visible;
    bool touchable;
    bool tapped;
};

class Lu2StrEventAreaTest : public Lu2StrEventTest, public testing::WithParamInterface<AreaLook> {};

// Touch areas are invisible quads: what counts is visibility and touchability, not alpha.
TEST_P(Lu2StrEventAreaTest, AnAreaTakesTapsUnlessHiddenOrUntouchable) {
    const AreaLook& look = GetParam();
    area->setAlpha(look.alpha);
    area->setVisible(look.visible);
    area->setTouchable(look.touchable);
    Lu2StrEvent::addTouchEvents(area, handlers(calls));
    tapOnArea();
    if (look.tapped) {
        EXPECT_THAT(calls, ElementsAre("begin:began", "end:ended"));
    } else {
        EXPECT_THAT(calls, IsEmpty());
    }
}

// "transparent" and "untouchable" differ only in the touchable flag, so the second one's silence
// cannot come from its alpha of 0. "hidden" likewise differs from "opaque" only in visibility.
INSTANTIATE_TEST_SUITE_P(Looks, Lu2StrEventAreaTest,
                         testing::Values(AreaLook{"opaque", 1, true, true, true},
                                         AreaLook{"transparent", 0, true, true, true},
                                         AreaLook{"hidden", 1, false, true, false},
                                         AreaLook{"untouchable", 0, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both listeners look the state up through the element, so after the second registration they
// share the second bag. On the hover after the release the first takes the pending end and clears
// it, which leaves the second a plain hover and so "move:-".
TEST_F(Lu2StrEventTest, TwoRegistrationsBothRunOnTheSecondStateAndRemovalTakesTheSecond) {
    Calls first;
    Calls second;
    Lu2StrEvent::addTouchEvents(area, handlers(first));
    const DynValue firstState = state();
    Lu2StrEvent::addTouchEvents(area, handlers(second));
    EXPECT_FALSE(state().identical(firstState));

    tapOnArea();
    // The first listener answers the pending end; the second then finds none pending.
    EXPECT_THAT(first, ElementsAre("begin:began", "end:ended"));
    EXPECT_THAT(second, ElementsAre("begin:began", "move:-"));

    first.clear();
    second.clear();
    // Takes away the latest registration only; the first listener goes on working with the bag the
    // second one created.
    Lu2StrEvent::removeTouchEvents(area);
    tapOnArea();
    EXPECT_THAT(first, ElementsAre("begin:began", "end:ended"));
    EXPECT_THAT(second, IsEmpty());
}

// The check was scheduled at the release, before the removal, and does not depend on the listener.
// "endOut" therefore still arrives after two steps, while a new tap reaches no handler.
TEST_F(Lu2StrEventTest, RemovalStopsTheHandlersButKeepsTheStateAndTheScheduledCheck) {
    Lu2StrEvent::addTouchEvents(area, handlers(calls));
    dragOffTheArea();
    Lu2StrEvent::removeTouchEvents(area);
    EXPECT_TRUE(state().isBag());
    step(2);
    EXPECT_THAT(calls, ElementsAre("begin:began", "move:moved", "move:moved", "endOut:ended"));
    calls.clear();
    tapOnArea();
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(Lu2StrEventTest, TheTouchesAndChecksAnElementKeepsDoNotKeepItAlive) {
    Lu2StrEvent::define(true);
    Lu2StrEvent::addTouchEvents(area, handlers(calls));
    tapOnArea();      // keeps the hover
    dragOffTheArea(); // keeps the pending end and its scheduled check
    ASSERT_TRUE(state().get("isEnding").truthy());
    ASSERT_TRUE(state().get("onTouchOut").truthy());
    // Watches without owning. The bag belongs to the element, so a kept touch or check that owned
    // the element in turn would form a cycle and it would never be freed.
    const std::weak_ptr<PlaQuadStr> watched = area;
    Lu2StrEvent::removeTouchEvents(area);
    top->removeChild(*area);
    // Drops the last owner the test knows of, after the listener and the parent. The element must
    // go at once, before the pending check has run.
    area.reset();
    EXPECT_TRUE(watched.expired());
    step(2); // the check finds its element gone
    EXPECT_THAT(calls,
                ElementsAre("begin:began", "end:ended", "begin:began", "move:moved", "move:moved"));
}

TEST_F(Lu2StrEventTest, RemovingFromAnElementNeverRegisteredDoesNothing) {
    Lu2StrEvent::removeTouchEvents(area);
    Lu2StrEvent::removeTouchEvents(std::make_shared<display::Sprite>());
    EXPECT_THAT(runtime.logLines(), IsEmpty());
}

// Neither a plain quad nor a bare bag is accepted. Each refusal logs four lines, framed by rules
// of 61 dashes, so two rules meet in the middle of the expected log. The event count of 0 shows
// that no listener was left behind.
TEST_F(Lu2StrEventTest, AnElementThatCannotHoldParamIsReportedAndNotRegistered) {
    auto quad = std::make_shared<display::Quad>(10, 10);
    Lu2StrEvent::addTouchEvents(quad, handlers(calls));
    Lu2StrEvent::addTouchEvents(DynValue::bag(), handlers(calls));
    EXPECT_EQ(LuEvent::lengthEvents(), 0u);
    EXPECT_EQ(runtime.logLines(),
              (std::vector<std::string>{std::string(61, '-'),
                                        "Erreur dans la fonction addTouchEvents() de Lu2StrEvent",
                                        "L'élément [object Quad] doit pouvoir obtenir une valeur "
                                        "«param»",
                                        std::string(61, '-'), std::string(61, '-'),
                                        "Erreur dans la fonction addTouchEvents() de Lu2StrEvent",
                                        "L'élément [object Object] doit pouvoir obtenir une "
                                        "valeur «param»",
                                        std::string(61, '-')}));
}

// The state is kept even with no handlers at all: the drag leaves an end pending, and the check
// clears it two steps later.
TEST_F(Lu2StrEventTest, WithoutHandlersTouchesAreFollowedQuietly) {
    Lu2StrEvent::addTouchEvents(area);
    tapOnArea();
    dragOffTheArea();
    step(2);
    EXPECT_THAT(runtime.logLines(), IsEmpty());
    EXPECT_TRUE(state().get("isEnding").isNull());
}

} // namespace
