/*
 * Checks how LuMouse turns mouse events on the stage into a current position, press and release
 * points, down and moving flags, and a click flag. The fixture hands the stage to LuCore and
 * registers the handlers, after which tests send input in two ways: through the runtime's press,
 * move and release, or through deliver, which names an element as the target. For such targets the
 * stage position is built by adding up offsets along the parents, and a target that cannot be
 * placed may be reported in the log.
 */
#include "vexa/lumo/ges/LuMouse.h"

#include "support/ErrorReports.h"
#include "vexa/lumo/core/FrameLoopFixture.h"
#include "vexa/lumo/core/LuCore.h"

#include <gmock/gmock.h>
#include <memory>
#include <string>
#include <vector>

using display::Point;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class LuMouseTest : public FrameLoopFixture {
protected:
    // defineGlobalEvent is given no stage, so LuCore receives one before the handlers are
    // registered.
    LuMouseTest() {
        LuCore::setStage(runtime.stage());
        LuMouse::defineGlobalEvent();
    }

    // An element at (x, y) in `parent` (none when null).
    static std::shared_ptr<PlainObject> element(double x, double y, const DynValue& parent) {
        // The class name is what reports print for the element, as in "[object Sprite]".
        auto made = std::make_shared<PlainObject>("Sprite", true);
        made->setProperty("x", x);
        made->setProperty("y", y);
        made->setProperty("parent", parent);
        return made;
    }

    // A pointer event on `target` at the position local to it, as the classic display sends.
    void deliver(std::string_view type, const std::shared_ptr<PlainObject>& target, double localX,
                 double localY) {
        // The event is dispatched on the stage while its target is set by hand to the element. It
        // carries only local coordinates, so an absolute position has to be worked out from the
        // target and its parents.
        auto event = std::make_shared<PlainObject>("Event");
        event->setProperty("type", DynValue(type));
        event->setProperty("target", DynValue(target));
        event->setProperty("localX", localX);
        event->setProperty("localY", localY);
        runtime.stage()->dispatch(type, DynValue(event));
    }

    std::vector<std::string> reportHeaders() const {
        std::vector<std::string> headers;
        for (const auto& report : errorReports(runtime.logLines())) {
            // Joins the first two lines of a report into one string for easy comparison; a report
            // with a single line gives that line alone.
            headers.push_back(report.front() + (report.size() > 1 ? " | " + report[1] : ""));
        }
        return headers;
    }

    DynValue stage() { return DynValue(runtime.stage()); }
};

struct ClickCase {
    double threshold;
    Point movedTo;
    bool stillClick;
};

TEST_F(LuMouseTest, APressStaysAClickUntilThePointerGoesStrictlyBeyondTheThreshold) {
    // The runtime's presses land on the stage, which has no parent; with the check on, each of
    // them would add a report to the log.
    LuMouse::setHasToCheckParent(false);
    // The distance is the straight line from the press, and reaching the threshold exactly still
    // counts as a click. With 25, a move of (18, 18) is about 25.5 away and ends the click, though
    // neither axis passes 25. With 40, a move of (24, -32) is exactly 40 away and keeps it.
    const ClickCase cases[] = {
        {25, {120, 100}, true},  {25, {126, 100}, false}, {25, {100, 125}, true},
        {25, {118, 118}, false}, {25, {80, 80}, false},   {10, {110, 100}, true},
        {10, {111, 100}, false}, {40, {124, 68}, true},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.threshold) + " to " + std::to_string(c.movedTo.x) + "," +
                     std::to_string(c.movedTo.y));
        LuMouse::setDistanceClick(c.threshold);
        runtime.press(100, 100);
        // Holds even after a case that ended the click, so each press starts the flag afresh.
        EXPECT_TRUE(LuMouse::isClick());
        runtime.move(c.movedTo.x, c.movedTo.y);
        EXPECT_EQ(LuMouse::isClick(), c.stillClick);
        // Coming back near the press does not make it a click again.
        runtime.move(100, 100);
        runtime.release(100, 100);
        EXPECT_EQ(LuMouse::isClick(), c.stillClick);
    }
}

TEST_F(LuMouseTest, PressAndReleaseKeepTheirPointsAndTheFlagsFollowThePointer) {
    LuMouse::setHasToCheckParent(false);
    runtime.press(100, 90);
    EXPECT_TRUE(LuMouse::isDown());
    EXPECT_FALSE(LuMouse::isMoving());
    EXPECT_EQ(LuMouse::positionDown(), (Point{100, 90}));
    runtime.move(150, 60);
    EXPECT_TRUE(LuMouse::isMoving());
    EXPECT_TRUE(LuMouse::isDown());
    runtime.release(30, 40);
    EXPECT_FALSE(LuMouse::isDown());
    EXPECT_FALSE(LuMouse::isMoving());
    EXPECT_EQ(LuMouse::positionUp(), (Point{30, 40}));
    EXPECT_EQ(LuMouse::positionDown(), (Point{100, 90}));
    EXPECT_EQ(LuMouse::position(), (Point{30, 40}));
    // The release counts as a position report of its own: (30, 40) becomes current, and the last
    // move, (150, 60), becomes the memo.
    EXPECT_EQ(LuMouse::positionMemo(), (Point{150, 60}));
    // Moving does not depend on the button: a move after the release sets the flag again while
    // down stays false.
    runtime.move(5, 6);
    EXPECT_TRUE(LuMouse::isMoving());
    EXPECT_FALSE(LuMouse::isDown());
    EXPECT_THAT(runtime.logLines(), IsEmpty());
}

TEST_F(LuMouseTest, SceneUnitsDivideByTheSceneFactorAndEachReportKeepsTheLastAsMemo) {
    LuMouse::setHasToCheckParent(false);
    LuMouse::setSizeScene(2);
    runtime.move(200, 50);
    // x and y stay in stage units; only the BySize forms divide by the factor, so (200, 50) reads
    // as (100, 25).
    EXPECT_EQ(LuMouse::x(), 200);
    EXPECT_EQ(LuMouse::y(), 50);
    EXPECT_EQ(LuMouse::positionBySize(), (Point{100, 25}));
    runtime.move(40, 80);
    EXPECT_EQ(LuMouse::positionMemo(), (Point{200, 50}));
    EXPECT_EQ(LuMouse::positionMemoBySize(), (Point{100, 25}));
    EXPECT_EQ(LuMouse::positionBySize(), (Point{20, 40}));
    // The stage has no parent: its local position is taken unchanged, not scaled.
    runtime.press(60, 10);
    EXPECT_EQ(LuMouse::positionDown(), (Point{60, 10}));
    EXPECT_EQ(LuMouse::positionMemoBySize(), (Point{20, 40}));
    EXPECT_EQ(LuMouse::positionBySize(), (Point{30, 5}));
}

TEST_F(LuMouseTest, PressesAndReleasesOnElementsWalkTheirTranslationsUpToTheStage) {
    LuMouse::setSizeScene(2);
    const auto container = element(100, 50, stage());
    const auto child = element(10, 20, DynValue(container));
    deliver("mouseDown", child, 3, 4);
    // The local point and both offsets are added, then multiplied by the scene factor: (3 + 10 +
    // 100) * 2 = 226 and (4 + 20 + 50) * 2 = 148. positionBySize divides by the factor again and
    // gives the plain sums, 113 and 74.
    EXPECT_EQ(LuMouse::positionDown(), (Point{226, 148}));
    EXPECT_EQ(LuMouse::positionBySize(), (Point{113, 74}));
    // Taken off the display during the press, the child is still placed through its param.
    child->setProperty("parent", DynValue::null());
    child->param()->set("parent", DynValue(container));
    deliver("mouseUp", child, 1, 1);
    // The walk gives the same offsets as before: (1 + 10 + 100) * 2 = 222 and (1 + 20 + 50) * 2 =
    // 142.
    EXPECT_EQ(LuMouse::positionUp(), (Point{222, 142}));
    EXPECT_THAT(runtime.logLines(), IsEmpty());
}

TEST_F(LuMouseTest, AReleaseWhoseWalkBreaksOffIsReportedAtTheSumReached) {
    const auto detached = element(100, 50, DynValue::null());
    const auto child = element(10, 20, DynValue(detached));
    deliver("mouseUp", child, 1, 2);
    // The walk starts, since the child has a parent, but ends at a container that is not on the
    // stage. The offsets gathered so far are kept: 1 + 10 + 100 = 111 and 2 + 20 + 50 = 72.
    EXPECT_EQ(LuMouse::positionUp(), (Point{111, 72}));
    EXPECT_THAT(reportHeaders(), ElementsAre("Erreur dans la fonction up() de LuMouse | "
                                             "Relachement hors-écran"));
    runtime.clearLog();
    LuMouse::setHasToCheckParent(false);
    deliver("mouseUp", child, 1, 2);
    EXPECT_THAT(runtime.logLines(), IsEmpty());
}

TEST_F(LuMouseTest, UnplacedTargetsAreReportedOnAPressOnTheStageAndOnAnyParentlessRelease) {
    const auto loose = element(7, 8, DynValue::null());
    deliver("mouseDown", loose, 1, 2);
    // Without a parent the local point is taken as it is; the element's own offset of (7, 8) is
    // not added.
    EXPECT_EQ(LuMouse::positionDown(), (Point{1, 2}));
    EXPECT_THAT(runtime.logLines(), IsEmpty());
    deliver("mouseUp", loose, 3, 4);
    EXPECT_EQ(LuMouse::positionUp(), (Point{3, 4}));
    runtime.press(10, 20);
    runtime.release(30, 40);
    EXPECT_EQ(LuMouse::positionDown(), (Point{10, 20}));
    EXPECT_EQ(LuMouse::positionUp(), (Point{30, 40}));

    const auto reports = errorReports(runtime.logLines());
    // The three are the release on the loose element, then the press and the release on the stage.
    // The press on the loose element wrote none, which the empty log above has shown.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0][0], "Erreur dans la fonction up() de LuMouse");
    EXPECT_EQ(reports[1][0], "Erreur dans la fonction down() de LuMouse");
    EXPECT_EQ(reports[2][0], "Erreur dans la fonction up() de LuMouse");
    EXPECT_THAT(reports[1],
                ElementsAre("Erreur dans la fonction down() de LuMouse",
                            "Attention ! En raison de bug relatif à la position dela souris par "
                            "rapport aux éléments,",
                            "ce dernier a besoin de les sonder pour donner la valeur x,y absolue.",
                            "L'élément [object Stage] concerné a besoin d'être dans un parent ou "
                            "d'avoir un objet param qui",
                            "contient le paramètre «parent».",
                            "( Ce bug arrive surtout si l'élément concerné est removeChild() en "
                            "réaction au mouse down ou up )"));
    EXPECT_EQ(reports[0][3], "L'élément [object Sprite] concerné a besoin d'être dans un parent "
                             "ou d'avoir un objet param qui");
}

TEST_F(LuMouseTest, TheHandlersSitInTheirOwnGroupAndStopWhenRemoved) {
    LuMouse::setHasToCheckParent(false);
    EXPECT_TRUE(LuEvent::isGlobalEvent("mouseDown", "down", "LuMouse"));
    EXPECT_TRUE(LuEvent::isGlobalEvent("mouseUp", "up", "LuMouse"));
    EXPECT_TRUE(LuEvent::isGlobalEvent("mouseMove", "move", "LuMouse"));
    // Leaves a known state behind before the handlers go. Removal does not reset it, so the later
    // move and release, far from the press, must leave the down flag, the click flag and the
    // position as they are.
    runtime.press(5, 5);
    LuMouse::removeGlobalEvent();
    EXPECT_FALSE(LuEvent::isGlobalEvent("mouseMove", "move", "LuMouse"));
    runtime.move(300, 300);
    runtime.release(300, 300);
    EXPECT_TRUE(LuMouse::isDown());
    EXPECT_TRUE(LuMouse::isClick());
    EXPECT_EQ(LuMouse::position(), (Point{5, 5}));
}

} // namespace
