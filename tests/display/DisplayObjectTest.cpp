/*
 * Checks how placement, named properties and the parent chain of display objects work together,
 * using bare quads and sprites with no painter. Position, pivot, scale and rotation feed the
 * bounds; width and height are read from those bounds and written back as scale. Changes travel up
 * through the parents to a redraw flag at the top of the tree, so the redraw cases clear that flag
 * after building their tree and before the change they look at.
 */
#include "display/Quad.h"
#include "display/Sprite.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace display;

namespace {

// The tolerance is needed because rotation goes through sine and cosine, which in doubles leave
// tiny remainders instead of exact zeros at 90 or 180 degrees.
void expectRectNear(const Rectangle& actual, const Rectangle& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.width, expected.width, 1e-9);
    EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

struct BoundsCase {
    const char* label;
    double x, y, pivotX, pivotY, scaleX, scaleY, rotation;
    Rectangle expected; // of a 100 x 50 quad, in its parent's space
};

class QuadBoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(QuadBoundsTest, FollowPositionPivotScaleAndRotation) {
    const BoundsCase& c = GetParam();
    auto quad = std::make_shared<Quad>(100, 50);
    quad->setX(c.x);
    quad->setY(c.y);
    quad->setPivotX(c.pivotX);
    quad->setPivotY(c.pivotY);
    quad->setScaleX(c.scaleX);
    quad->setScaleY(c.scaleY);
    quad->setRotation(c.rotation);
    auto parent = std::make_shared<Sprite>();
    parent->addChild(quad);
    expectRectNear(quad->getBounds(parent.get()), c.expected);
    // Width and height are extents in the parent's space, not the quad's own sides: rotated90
    // expects width 50 and height 100 from a 100 x 50 quad.
    EXPECT_NEAR(quad->width(), c.expected.width, 1e-9);
    EXPECT_NEAR(quad->height(), c.expected.height, 1e-9);
}

// A corner lands at position + rotation(scale * (corner - pivot)). For pivotScaled the left edge
// is (0 - 50) * 2 = -100; for rotated90 a point (x, y) goes to (-y, x), so x spans -50 to 0. The
// labels become test names and must be unique, with only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuadBoundsTest,
    testing::Values(BoundsCase{"plain", 10, 20, 0, 0, 1, 1, 0, {10, 20, 100, 50}},
                    BoundsCase{"scaled", 10, 20, 0, 0, 2, 0.5, 0, {10, 20, 200, 25}},
                    BoundsCase{"pivot", 10, 20, 50, 25, 1, 1, 0, {-40, -5, 100, 50}},
                    BoundsCase{"pivotScaled", 0, 0, 50, 25, 2, 2, 0, {-100, -50, 200, 100}},
                    BoundsCase{"rotated90", 0, 0, 0, 0, 1, 1, 90, {-50, 0, 50, 100}},
                    BoundsCase{"rotatedAroundCentre", 0, 0, 50, 25, 1, 1, 180, {-50, -25, 100, 50}},
                    BoundsCase{"mirrored", 0, 0, 0, 0, -1, 1, 0, {-100, 0, 100, 50}}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return info.param.label; });

TEST(DisplayObjectTest, WidthAndHeightAreWrittenThroughTheScale) {
    auto quad = std::make_shared<Quad>(100, 50);
    quad->setWidth(300);
    EXPECT_DOUBLE_EQ(quad->scaleX(), 3);
    quad->setHeight(25);
    EXPECT_DOUBLE_EQ(quad->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(quad->width(), 300);
    EXPECT_DOUBLE_EQ(quad->height(), 25);

    quad->setScaleX(-2); // a mirrored object stays mirrored
    // At scale -2 the width is 200, so 50 asks for a quarter of it and the sign survives: -0.5.
    quad->setWidth(50);
    EXPECT_DOUBLE_EQ(quad->scaleX(), -0.5);
}

// With no children the width is 0, which no scale can stretch to 100, so the write must leave the
// scale alone.
TEST(DisplayObjectTest, SettingTheWidthOfAnEmptyContainerKeepsItsScale) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setScaleX(2);
    sprite->setWidth(100);
    EXPECT_DOUBLE_EQ(sprite->scaleX(), 2);
}

TEST(DisplayObjectTest, PropertiesByNameReachTheTypedFields) {
    auto quad = std::make_shared<Quad>(10, 10, 0xFF0000);
    quad->setProperty("x", 12);
    quad->setProperty("y", DynValue("7.5"));
    quad->setProperty("alpha", 0.25);
    quad->setProperty("rotation", 45);
    quad->setProperty("visible", false);
    quad->setProperty("name", "area");
    quad->setProperty("scaleX", 2);
    quad->setProperty("color", 0x00FF00);
    EXPECT_DOUBLE_EQ(quad->x(), 12);
    EXPECT_DOUBLE_EQ(quad->y(), 7.5);
    EXPECT_DOUBLE_EQ(quad->alpha(), 0.25);
    EXPECT_DOUBLE_EQ(quad->getProperty("rotation").number(), 45);
    EXPECT_FALSE(quad->visible());
    EXPECT_EQ(quad->name(), "area");
    EXPECT_EQ(quad->getProperty("name").text(), "area");
    EXPECT_EQ(quad->color(), 0x00FF00u);
    EXPECT_DOUBLE_EQ(quad->getProperty("scaleX").number(), 2);
    EXPECT_TRUE(quad->hasProperty("width"));
    EXPECT_TRUE(quad->getProperty("parent").isNull());

    // The turn is undone first because width is measured in the parent's space, where a quad at 45
    // degrees mixes both its sides. Upright, 40 over the unscaled 10 gives scale 4.
    quad->setProperty("rotation", 0);
    quad->setProperty("width", 40); // through the scale
    EXPECT_DOUBLE_EQ(quad->scaleX(), 4);
    EXPECT_DOUBLE_EQ(quad->getProperty("width").number(), 40);

    quad->setProperty("custom", "kept");
    EXPECT_EQ(quad->getProperty("custom").text(), "kept");
    EXPECT_FALSE(quad->hasProperty("missing"));
}

TEST(DisplayObjectTest, ReadOnlyPropertiesIgnoreWrites) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Quad>(1, 1);
    parent->addChild(child);
    parent->setProperty("numChildren", 5);
    EXPECT_DOUBLE_EQ(parent->getProperty("numChildren").number(), 1);
    child->setProperty("parent", DynValue::null());
    EXPECT_EQ(child->getProperty("parent").objectRef(), parent);
}

TEST(DisplayObjectTest, AlphaIsClampedAndNotANumberIsIgnored) {
    auto quad = std::make_shared<Quad>(1, 1);
    quad->setAlpha(3);
    EXPECT_DOUBLE_EQ(quad->alpha(), 1);
    quad->setAlpha(-1);
    EXPECT_DOUBLE_EQ(quad->alpha(), 0);
    // NaN compares false with both limits, so it needs its own rule beside the clamp: the earlier
    // 0 stays.
    quad->setAlpha(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(quad->alpha(), 0);
}

TEST(DisplayObjectTest, LocalAndGlobalPointsConvertThroughTheWholeChain) {
    auto outer = std::make_shared<Sprite>();
    outer->setX(100);
    outer->setScaleX(2);
    outer->setScaleY(2);
    auto inner = std::make_shared<Sprite>();
    inner->setY(10);
    inner->setRotation(90);
    outer->addChild(inner);
    // Inner turns (5, 0) into (0, 5) and moves it to (0, 15); outer doubles that to (0, 30) and
    // adds 100 to x.
    const Point global = inner->localToGlobal({5, 0});
    EXPECT_NEAR(global.x, 100, 1e-9);
    EXPECT_NEAR(global.y, 30, 1e-9);
    const Point back = inner->globalToLocal(global);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayObjectTest, BoundsInASiblingSpaceGoThroughTheCommonSpace) {
    auto root = std::make_shared<Sprite>();
    auto left = std::make_shared<Sprite>();
    left->setX(10);
    auto right = std::make_shared<Sprite>();
    right->setX(50);
    right->setScaleX(0.5);
    auto quad = std::make_shared<Quad>(20, 20);
    root->addChild(left);
    root->addChild(right);
    left->addChild(quad);
    // In root's space the quad spans x 10 to 30. Undoing right's placement gives (10 - 50) / 0.5 =
    // -80 and (30 - 50) / 0.5 = -40, so the width is 40. A null target means the space of the top
    // of the tree.
    expectRectNear(quad->getBounds(right.get()), {-80, 0, 40, 20});
    expectRectNear(quad->getBounds(quad.get()), {0, 0, 20, 20});
    expectRectNear(quad->getBounds(nullptr), {10, 0, 20, 20});
}

TEST(DisplayObjectTest, DrawnChangesAskTheTopOfTheTreeForARedraw) {
    auto root = std::make_shared<Sprite>();
    auto middle = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(5, 5);
    root->addChild(middle);
    middle->addChild(quad);
    root->clearRedrawRequest();

    using Change = void (*)(Quad&);
    // The steps share one quad, so order counts: hiding follows the visible changes, and removal
    // is last because a detached quad has no path to root. Each value differs from the current
    // one, as an equal value asks for nothing.
    const Change changes[] = {
        [](Quad& q) { q.setX(1); },
        [](Quad& q) { q.setScaleY(3); },
        [](Quad& q) { q.setRotation(10); },
        [](Quad& q) { q.setAlpha(0.5); },
        [](Quad& q) { q.setColor(0x123456); },
        [](Quad& q) { q.setPivotX(2); },
        [](Quad& q) { q.setVisible(false); },
        [](Quad& q) { q.removeFromParent(); },
    };
    for (Change change : changes) {
        root->clearRedrawRequest();
        change(*quad);
        EXPECT_TRUE(root->redrawRequested());
    }
}

TEST(DisplayObjectTest, UnchangedOrUndrawnChangesAskForNoRedraw) {
    auto root = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(5, 5);
    root->addChild(quad);
    quad->setX(4);
    root->clearRedrawRequest();
    quad->setX(4);
    quad->setName("same picture");
    quad->setTouchable(false);
    EXPECT_FALSE(root->redrawRequested());
}

TEST(DisplayObjectTest, ChangesBelowAnInvisibleObjectWaitUntilItShows) {
    auto root = std::make_shared<Sprite>();
    auto hidden = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(5, 5);
    root->addChild(hidden);
    hidden->addChild(quad);
    hidden->setVisible(false);
    root->clearRedrawRequest();
    // The new x is stored but the request stops at the hidden parent; showing that parent raises
    // the request that covers it.
    quad->setX(30);
    EXPECT_FALSE(root->redrawRequested());
    hidden->setVisible(true);
    EXPECT_TRUE(root->redrawRequested());
}

TEST(DisplayObjectTest, AContainerCannotHoldItselfOrAnAncestor) {
    TestRuntime runtime;
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    outer->addChild(inner);
    // Accepting either call would close a loop in the tree, and a walk along parents or children
    // would then never end.
    inner->addChild(outer);
    inner->addChild(inner);
    EXPECT_EQ(inner->numChildren(), 0u);
    EXPECT_EQ(outer->parent(), nullptr);
    EXPECT_TRUE(runtime.logContains("ancestors"));
}

} // namespace
