/*
 * Checks how LuTouch follows fingers on the stage as points and joins two of them into a pair that
 * measures rotation, size and centre. The fixture starts tracking and sets a call that notes each
 * reported point; fingers() then sends raw begin, move and end reports, while simulate feeds in
 * reports built from bags. Points are found under an underscore followed by their id, and a pair
 * under the ids of both. Much of what is checked is about lifetime: when a pair is made, when it
 * freezes, and when points and pairs leave the tracker.
 */
#include "vexa/lumo/ges/LuTouch.h"

#include "vexa/lumo/core/FrameLoopFixture.h"
#include "vexa/lumo/ges/LuTouchDouble.h"
#include "vexa/lumo/ges/LuTouchMode.h"
#include "vexa/lumo/ges/LuTouchPoint.h"

#include <cmath>
#include <gmock/gmock.h>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Tracking on the test runtime's stage, with a call that notes the text form of each point it
// hears at the moment of the report.
class LuTouchTest : public FrameLoopFixture {
protected:
    LuTouchTest() {
        LuTouch::defineGlobalEvent(stage());
        LuTouch::setCall(DynValue(makeFunction([this](DynValue point) {
            heard.push_back(point.text());
            // A default std::function is empty and throws when called, and most tests leave it
            // unset. When set, it runs inside the report, so it sees the tracker as it is at that
            // moment.
            if (onReport) {
                onReport(point);
            }
        })));
    }

    DynValue stage() { return DynValue(runtime.stage()); }
    TestTouchPoints& fingers() { return runtime.touchPoints(); }
    static std::shared_ptr<LuTouchDouble> pair() { return LuTouch::doubleTouch(); }

    std::vector<std::string> heard;
    std::function<void(const DynValue& point)> onReport;
};

// One finger's move and the measures expected after it. The rotation is in degrees relative to the
// start of the pair, the size is the distance between the fingers divided by their first distance,
// and the center is the midpoint after the move.
struct GestureCase {
    const char* name;
    display::Point first;
    display::Point second;
    int moved; // 1 or 2
    display::Point movedTo;
    double rotation;
    double size;
    display::Point center;
};

TEST_F(LuTouchTest, ThePairMeasuresTheTwistAndSpreadOfTwoFingers) {
    // In "first finger turns" the line from first to second finger goes from (100, 0) to (100,
    // 100): 45 degrees, and a length of about 141.4 against 100, hence the square root of 2. In
    // the last case the angle goes from about 179.43 to about -179.43 degrees, so the plain
    // difference is about -358.85, although the fingers barely turned.
    const GestureCase cases[] = {
        {"quarter turn", {0, 0}, {100, 0}, 2, {0, 100}, 90, 1, {0, 50}},
        {"spread to twice", {0, 0}, {100, 0}, 2, {200, 0}, 0, 2, {100, 0}},
        {"pinch to half", {300, 200}, {100, 200}, 1, {200, 200}, 0, 0.5, {150, 200}},
        {"first finger turns", {0, 0}, {100, 0}, 1, {0, -100}, 45, std::sqrt(2.0), {50, -50}},
        {"turn backwards", {0, 0}, {0, 100}, 2, {100, 0}, -90, 1, {50, 0}},
        // The difference of two angles is not brought back: a twist across 180 degrees jumps.
        {"across the half turn",
         {0, 0},
         {-100, 1},
         2,
         {-100, -1},
         -360 + 2 * std::atan2(1, 100) * 180 / 3.141592653589793,
         1,
         {-50, -0.5}},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses ids 1 and 2 again, so the tracker is emptied and set listening anew. The
        // asserts on begin also confirm that raw points are being delivered, since begin gives
        // false while they are switched off.
        LuTouch::reset();
        LuTouch::defineGlobalEvent(stage());
        ASSERT_TRUE(fingers().begin(1, c.first.x, c.first.y));
        EXPECT_EQ(pair(), nullptr);
        ASSERT_TRUE(fingers().begin(2, c.second.x, c.second.y));
        ASSERT_NE(pair(), nullptr);
        EXPECT_DOUBLE_EQ(pair()->rotation(), 0);
        EXPECT_DOUBLE_EQ(pair()->size(), 1);
        const double startAngle = pair()->rotationActual();

        // Halfway first, then the rest: the pair follows every move, not only the last one.
        const display::Point from = c.moved == 1 ? c.first : c.second;
        fingers().move(c.moved, (from.x + c.movedTo.x) / 2, (from.y + c.movedTo.y) / 2);
        fingers().move(c.moved, c.movedTo.x, c.movedTo.y);

        EXPECT_NEAR(pair()->rotation(), c.rotation, 1e-9);
        EXPECT_NEAR(pair()->size(), c.size, 1e-12);
        // rotationActual keeps the angle the pair started with, while rotationInit follows the
        // fingers: after the quarter turn they are 0 and 90.
        EXPECT_DOUBLE_EQ(pair()->rotationActual(), startAngle);
        EXPECT_DOUBLE_EQ(pair()->rotationInit(), startAngle + pair()->rotation());
        EXPECT_DOUBLE_EQ(pair()->center().x, c.center.x);
        EXPECT_DOUBLE_EQ(pair()->center().y, c.center.y);
        EXPECT_TRUE(pair()->active());
    }
}

TEST_F(LuTouchTest, EveryPointIsReportedAtEachPhaseAndLeavesOnlyOnceTheEndIsReported) {
    std::shared_ptr<LuTouchPoint> foundDuringEnd;
    // Looks the point up from inside its own end report, to show that it is removed after the call
    // has run and not before.
    onReport = [&](const DynValue& point) {
        if (point.get("mode").toNumber() == LuTouchMode::END) {
            foundDuringEnd = LuTouch::getTouch("_3");
        }
    };
    fingers().begin(3, 10, 20);
    const std::shared_ptr<LuTouchPoint> point = LuTouch::getTouch("_3");
    ASSERT_NE(point, nullptr);
    fingers().move(3, 15, 25);
    fingers().end(3, 17, 29);

    // The text form shows the mode as a number: 0 for a begin, 2 for a move and 1 for an end.
    EXPECT_THAT(heard, ElementsAre("[LuTouchPoint id=_3 x=10 y=20 mode=0]",
                                   "[LuTouchPoint id=_3 x=15 y=25 mode=2]",
                                   "[LuTouchPoint id=_3 x=17 y=29 mode=1]"));
    EXPECT_EQ(foundDuringEnd, point);
    EXPECT_EQ(LuTouch::getTouch("_3"), nullptr);
    EXPECT_THAT(LuTouch::listTouch(), IsEmpty());
    // The pointer held here keeps the point readable after it has left the tracker, and its
    // starting position has not followed the moves.
    EXPECT_DOUBLE_EQ(point->positionInit().x, 10);
    EXPECT_DOUBLE_EQ(point->positionInit().y, 20);
}

TEST_F(LuTouchTest, AFingerLiftedMidGestureFreezesThePairAndNoOtherPairIsMadeUntilItIsGone) {
    fingers().begin(1, 0, 0);
    fingers().begin(2, 100, 0);
    fingers().begin(3, 0, 300);
    const std::shared_ptr<LuTouchDouble> first = pair();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id(), "_1_2");
    EXPECT_THAT(LuTouch::listTouch(), ElementsAre("_1", "_2", "_3"));
    // The first two fingers took each other, so the third stays without a pair while theirs lasts.
    EXPECT_EQ(LuTouch::getTouch("_3")->doubleTouch(), nullptr);
    // From (100, 0) to (0, 200), seen from a first finger at the origin: a turn of 90 degrees and
    // a distance of 200 against 100.
    fingers().move(2, 0, 200);
    const double rotation = first->rotation();
    const double size = first->size();
    EXPECT_DOUBLE_EQ(rotation, 90);
    EXPECT_DOUBLE_EQ(size, 2);

    // Held by the caller, the lifted point is still there to measure from: the pair must not.
    const std::shared_ptr<LuTouchPoint> lifted = LuTouch::getTouch("_1");
    fingers().end(1, 0, 0);
    EXPECT_FALSE(first->active());
    EXPECT_THAT(first->listTouch(), ElementsAre("_2"));
    EXPECT_EQ(first->getTouch("_1"), nullptr);
    EXPECT_EQ(first->getTouch("_2"), LuTouch::getTouch("_2"));
    fingers().move(2, 400, 400);
    fingers().move(3, 50, 50);
    EXPECT_DOUBLE_EQ(first->rotation(), rotation);
    EXPECT_DOUBLE_EQ(first->size(), size);
    EXPECT_EQ(pair(), first);

    // A finger that comes down while the frozen pair lasts pairs with nobody.
    fingers().begin(4, 10, 10);
    EXPECT_EQ(pair(), first);

    // With its second finger gone too, the frozen pair leaves the tracker, which clears the way
    // for a new one.
    fingers().end(2, 400, 400);
    EXPECT_EQ(pair(), nullptr);
    // Pairs are made only when a finger comes down.
    fingers().move(3, 60, 60);
    EXPECT_EQ(pair(), nullptr);
    fingers().begin(5, 0, 0);
    ASSERT_NE(pair(), nullptr);
    // Finger 5 brings the pair about without being in it: the two free fingers that have been down
    // longest, 3 and 4, are joined, and 5 stays over.
    EXPECT_EQ(pair()->id(), "_3_4");
    EXPECT_THAT(LuTouch::listTouch(), ElementsAre("_3", "_4", "_5"));
}

TEST_F(LuTouchTest, AnIdUsedAgainMakesAFreshPoint) {
    fingers().begin(1, 10, 10);
    fingers().begin(2, 110, 10);
    const std::shared_ptr<LuTouchPoint> before = LuTouch::getTouch("_1");
    fingers().end(1, 20, 20);
    fingers().end(2, 120, 20);
    EXPECT_EQ(pair(), nullptr);

    // The ids come down in the opposite order this time. Both the list and the pair's id follow
    // the order of arrival, so the line is measured from _2 at (0, 0) to _1 at (0, 50), which is
    // 90 degrees.
    fingers().begin(2, 0, 0);
    fingers().begin(1, 0, 50);
    const std::shared_ptr<LuTouchPoint> after = LuTouch::getTouch("_1");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->mode(), LuTouchMode::BEGIN);
    EXPECT_DOUBLE_EQ(after->positionInit().y, 50);
    EXPECT_THAT(LuTouch::listTouch(), ElementsAre("_2", "_1"));
    ASSERT_NE(pair(), nullptr);
    EXPECT_EQ(pair()->id(), "_2_1");
    EXPECT_DOUBLE_EQ(pair()->rotationActual(), 90);
    // The old point keeps the pair it belonged to.
    EXPECT_NE(before->doubleTouch(), nullptr);
    EXPECT_NE(before->doubleTouch(), pair());
}

TEST_F(LuTouchTest, ABeginForAnIdStillDownEndsTheFingerItNamedFirst) {
    fingers().begin(1, 0, 0);
    fingers().begin(2, 100, 0);
    const std::shared_ptr<LuTouchDouble> first = pair();
    heard.clear();

    // The finger known as 1 is first ended at its last position, (0, 0), and only then does the
    // new one begin. The new point goes to the end of the list. The old pair is frozen but
    // remains, because finger 2 is still down, so no new pair is made.
    fingers().begin(1, 50, 50);

    EXPECT_THAT(heard, ElementsAre("[LuTouchPoint id=_1 x=0 y=0 mode=1]",
                                   "[LuTouchPoint id=_1 x=50 y=50 mode=0]"));
    EXPECT_THAT(LuTouch::listTouch(), ElementsAre("_2", "_1"));
    EXPECT_FALSE(first->active());
    EXPECT_EQ(pair(), first);
}

TEST_F(LuTouchTest, ReportsOfFingersNotTrackedAreIgnored) {
    LuTouch::removeGlobalEvent(stage());
    EXPECT_FALSE(fingers().begin(1, 5, 5)); // down before tracking starts
    LuTouch::defineGlobalEvent(stage());
    // Neither id has a tracked point: 1 came down while tracking was off and 9 never came down.
    // Their moves and ends are dropped without reaching the call.
    fingers().move(1, 6, 6);
    fingers().end(1, 7, 7);
    fingers().end(9, 7, 7);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(LuTouch::listTouch(), IsEmpty());
}

TEST_F(LuTouchTest, TrackingSwitchesTheRawPointsAndTheStageListenersOnAndOff) {
    EXPECT_TRUE(fingers().enabled());
    LuTouch::removeGlobalEvent(stage());
    EXPECT_FALSE(fingers().enabled());
    // The listeners are gone too, whatever the runtime still sends.
    runtime.stage()->deliverTouch(platform::TouchPhase::Begin, 1, 5, 5);
    EXPECT_THAT(heard, IsEmpty());

    // Defining twice listens once.
    LuTouch::defineGlobalEvent(stage());
    LuTouch::defineGlobalEvent(stage());
    EXPECT_TRUE(fingers().begin(1, 5, 5));
    EXPECT_THAT(heard, ElementsAre("[LuTouchPoint id=_1 x=5 y=5 mode=0]"));
}

TEST_F(LuTouchTest, TheSceneFactorScalesEveryStagePosition) {
    // Stage positions are multiplied by the factor here, so (10, 20) is reported as (20, 40); the
    // simulated stageX and stageY go through the same scaling.
    LuTouch::setSizeScene(2);
    fingers().begin(1, 10, 20);
    fingers().move(1, 30, 5);
    LuTouch::simulate("begin", DynValue::bag({{"stageX", 1}, {"stageY", 2}}));
    EXPECT_THAT(heard, ElementsAre("[LuTouchPoint id=_1 x=20 y=40 mode=0]",
                                   "[LuTouchPoint id=_1 x=60 y=10 mode=2]",
                                   "[LuTouchPoint id=_touchSimulate x=2 y=4 mode=0]"));
}

TEST_F(LuTouchTest, SimulatedReportsRunTheStepsOfRealOnes) {
    // An x of 0 counts as not given, so stageX supplies 7, while a y of 3 is used ahead of stageY.
    // The begin is therefore heard at (7, 3).
    DynValue value = DynValue::bag({{"x", 0}, {"stageX", 7}, {"y", 3}, {"stageY", 9}});
    LuTouch::simulate("move", value); // nothing of that id is down
    EXPECT_THAT(heard, IsEmpty());
    LuTouch::simulate("begin", value);
    // simulate writes its default id into the bag it was handed, so the caller's own value
    // changes.
    EXPECT_EQ(value.get("touchPointID").text(), "touchSimulate");
    LuTouch::simulate("move", DynValue::bag({{"x", 12}, {"y", 13}}));
    // A phase name that is not known is ignored: no entry for it appears in what was heard.
    LuTouch::simulate("jump", DynValue::bag({{"x", 1}, {"y", 1}}));
    LuTouch::simulate("begin", DynValue::bag({{"touchPointID", 5}, {"x", 100}, {"y", 3}}));
    ASSERT_NE(pair(), nullptr);
    EXPECT_EQ(pair()->id(), "_touchSimulate_5");
    LuTouch::simulate("end", DynValue::bag({{"touchPointID", 5}, {"x", 100}, {"y", 4}}));
    // Without a bag the default id is used and the position falls to (0, 0). This ends the second
    // finger of the pair, which then leaves the tracker.
    LuTouch::simulate("end");
    EXPECT_THAT(heard, ElementsAre("[LuTouchPoint id=_touchSimulate x=7 y=3 mode=0]",
                                   "[LuTouchPoint id=_touchSimulate x=12 y=13 mode=2]",
                                   "[LuTouchPoint id=_5 x=100 y=3 mode=0]",
                                   "[LuTouchPoint id=_5 x=100 y=4 mode=1]",
                                   "[LuTouchPoint id=_touchSimulate x=0 y=0 mode=1]"));
    EXPECT_EQ(pair(), nullptr);
}

TEST_F(LuTouchTest, PointAndPairReadByNameAsTheCallSeesThem) {
    std::vector<std::string> seen;
    onReport = [&](const DynValue& point) {
        const DynValue pairValue = point.get("doubleTouch");
        seen.push_back(point.get("id").text() + " " + point.get("mode").text() + " " +
                       (pairValue.isNull() ? "alone"
                                           : pairValue.get("id").text() + " rotation " +
                                                 pairValue.get("rotation").text() + " size " +
                                                 pairValue.get("size").text() + " active " +
                                                 pairValue.get("active").text() + " [" +
                                                 pairValue.get("listTouch").text() + "]"));
        point.get("data").bagRef()->set("seen", true);
    };
    fingers().begin(1, 0, 0);
    fingers().begin(2, 0, 50);
    fingers().move(1, 0, -50);
    fingers().end(1, 0, -50);
    fingers().end(2, 0, 50);

    // The pair already exists when the second finger's begin is reported. Moving _1 to (0, -50)
    // takes the distance from 50 to 100 along the same line, so the size is 2 and the rotation 0.
    // By the time an end is reported the pair is already inactive and no longer lists the lifted
    // finger.
    EXPECT_THAT(seen, ElementsAre("_1 0 alone", "_2 0 _1_2 rotation 0 size 1 active true [_1,_2]",
                                  "_1 2 _1_2 rotation 0 size 2 active true [_1,_2]",
                                  "_1 1 _1_2 rotation 0 size 2 active false [_2]",
                                  // The pair is gone from the tracker, not from its points.
                                  "_2 1 _1_2 rotation 0 size 2 active false []"));
}

TEST_F(LuTouchTest, TextFormsNameEveryMeasure) {
    fingers().begin(3, 0, 0);
    fingers().begin(4, 100, 0);
    fingers().move(4, 0, 100);
    // The text of each point is nested in that of the pair and shows its present position and
    // mode, so the second finger appears at (0, 100) with mode 2.
    EXPECT_EQ(DynValue(pair()).text(),
              "[LuTouchDouble id=_3_4 TouchePoint1=[LuTouchPoint id=_3 x=0 y=0 mode=0] "
              "TouchePoint2=[LuTouchPoint id=_4 x=0 y=100 mode=2] size=1 rotation=90]");

    const std::shared_ptr<LuTouchPoint> point = LuTouch::getTouch("_3");
    // Setting "values" writes x, y and mode in one go, and the text form reads the new ones.
    point->setProperty("values", DynValue::bag({{"x", 1.5}, {"y", -2}, {"mode", 2}}));
    EXPECT_EQ(DynValue(point).text(), "[LuTouchPoint id=_3 x=1.5 y=-2 mode=2]");
}

TEST_F(LuTouchTest, TwoFingersBegunAtOnePointGiveNoFiniteSize) {
    fingers().begin(1, 40, 40);
    fingers().begin(2, 40, 40);
    fingers().move(2, 80, 40);
    // The size divides by the starting distance, which is 0 here, so moving 40 apart gives no
    // finite ratio. The angle remains defined: it is 0 for two equal points and 0 again for a line
    // along x. Callers that scale by the size have to allow for this.
    EXPECT_FALSE(std::isfinite(pair()->size()));
    EXPECT_DOUBLE_EQ(pair()->rotation(), 0);
}

} // namespace
