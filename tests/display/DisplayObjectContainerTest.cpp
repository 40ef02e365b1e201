/*
 * Checks how containers keep their children and how bounds and hit tests pass through the tree.
 * Small trees of sprites and square quads are built by hand, and the quads carry names so that
 * order and hits can be compared as text. The tests of order and removal also watch the child's
 * parent pointer, which has to agree with the container's list after each change. The hit tests
 * ask the root for the topmost object at a point and vary visibility, touchability, clips and
 * transformations.
 */
#include "display/Quad.h"
#include "display/Sprite.h"

#include <gtest/gtest.h>

using namespace display;

namespace {

std::shared_ptr<Quad> named(const char* name, double size = 10) {
    auto quad = std::make_shared<Quad>(size, size);
    quad->setName(name);
    return quad;
}

// Joins the names from back to front; with names of one letter the result shows the whole order at
// a glance.
std::string order(const DisplayObjectContainer& container) {
    std::string names;
    for (const auto& child : container.children()) {
        names += child->name();
    }
    return names;
}

TEST(DisplayObjectContainerTest, KeepsChildrenInOrderAndAnswersByIndexAndName) {
    auto sprite = std::make_shared<Sprite>();
    auto a = named("a"), b = named("b"), c = named("c");
    sprite->addChild(a);
    sprite->addChild(c);
    // Inserting at 1 pushes c from 1 to 2.
    sprite->addChildAt(b, 1);
    EXPECT_EQ(order(*sprite), "abc");
    EXPECT_EQ(sprite->numChildren(), 3u);
    EXPECT_EQ(sprite->childAt(2), c);
    EXPECT_EQ(sprite->getChildAt(9), nullptr);
    EXPECT_EQ(sprite->childAt(9), nullptr);
    EXPECT_EQ(sprite->getChildByName("b"), b);
    EXPECT_EQ(sprite->getChildIndex(*c), 2);
    EXPECT_EQ(b->parent(), sprite.get());

    // The target index holds after the child has been taken out: "abc" without a is "bc", and a at
    // 2 gives "bca".
    sprite->setChildIndex(*a, 2);
    EXPECT_EQ(order(*sprite), "bca");
    // An index past the end appends instead of failing, while reading past the end gives null.
    sprite->addChildAt(named("d"), 99);
    EXPECT_EQ(order(*sprite), "bcad");
}

// A child has one parent at a time, so adding it elsewhere has to take it out of the old list as
// well.
TEST(DisplayObjectContainerTest, AddingAChildOfAnotherParentMovesIt) {
    auto first = std::make_shared<Sprite>();
    auto second = std::make_shared<Sprite>();
    auto child = named("x");
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(first->numChildren(), 0u);
    EXPECT_EQ(child->parent(), second.get());

    second->addChild(named("y"));
    second->addChild(child); // already there: moves to the end
    EXPECT_EQ(order(*second), "yx");
}

TEST(DisplayObjectContainerTest, RemovalClearsTheParent) {
    auto sprite = std::make_shared<Sprite>();
    auto a = named("a"), b = named("b");
    sprite->addChild(a);
    sprite->addChild(b);
    EXPECT_TRUE(sprite->removeChild(*a));
    // Removing an object that is no longer a child is answered with false and changes nothing.
    EXPECT_FALSE(sprite->removeChild(*a));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(sprite->removeChildAt(0), b);
    EXPECT_EQ(sprite->removeChildAt(0), nullptr);
    sprite->addChild(a);
    sprite->removeChildren();
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(sprite->numChildren(), 0u);
}

// The child is kept alive by its own shared pointer, so the container has to clear the parent
// pointer when it goes, or the child would point to a dead object.
TEST(DisplayObjectContainerTest, ChildrenOutliveTheirContainer) {
    auto child = named("a");
    {
        auto sprite = std::make_shared<Sprite>();
        sprite->addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_DOUBLE_EQ(child->width(), 10);
}

TEST(DisplayObjectContainerTest, BoundsUniteTheChildrenInTheParentSpace) {
    auto sprite = std::make_shared<Sprite>();
    auto a = named("a", 10);
    a->setX(-5);
    auto b = named("b", 20);
    b->setX(30);
    b->setY(40);
    sprite->addChild(a);
    sprite->addChild(b);
    sprite->setX(100);
    sprite->setScaleX(2);
    // In its own space the sprite's position and scale play no part. The quads cover -5..5 by
    // 0..10 and 30..50 by 40..60, together -5..50 by 0..60. The width as the parent sees it is 55
    // x 2 = 110.
    EXPECT_EQ(sprite->getBounds(sprite.get()), (Rectangle{-5, 0, 55, 60}));
    EXPECT_DOUBLE_EQ(sprite->width(), 110);
    EXPECT_DOUBLE_EQ(sprite->height(), 60);
    EXPECT_EQ(std::make_shared<Sprite>()->getBounds(nullptr), (Rectangle{0, 0, 0, 0}));
}

TEST(DisplayObjectContainerTest, TheClipRectangleBoundsWhatCanBeSeen) {
    auto sprite = std::make_shared<Sprite>();
    auto wide = named("wide", 100);
    wide->setX(-20);
    sprite->addChild(wide);
    sprite->setClipRect(Rectangle{0, 0, 50, 30});
    // The quad covers -20..80 by 0..100, so only the part inside the clip counts. Taking the clip
    // away below brings back the full 100.
    EXPECT_EQ(sprite->getBounds(sprite.get()), (Rectangle{0, 0, 50, 30}));
    sprite->setClipRect(std::nullopt);
    EXPECT_DOUBLE_EQ(sprite->width(), 100);
}

struct HitCase {
    const char* label;
    Point point;
    const char* expected; // name of the object hit, "" for none
};

class HitTestTest : public testing::TestWithParam<HitCase> {};

// A background, an area over its right half that is transparent (alpha 0) but touchable, an
// invisible quad and an untouchable one over the left half, and a clipped container whose
// child overflows its clip.
std::shared_ptr<Sprite> hitScene() {
    auto root = std::make_shared<Sprite>();
    root->setName("root");
    auto background = named("background", 100);
    root->addChild(background);
    auto area = std::make_shared<Quad>(50, 100);
    area->setName("area");
    area->setX(50);
    area->setAlpha(0);
    root->addChild(area);
    auto hidden = named("hidden", 50);
    hidden->setVisible(false);
    root->addChild(hidden);
    auto untouchable = named("untouchable", 20);
    untouchable->setTouchable(false);
    root->addChild(untouchable);
    auto clipped = std::make_shared<Sprite>();
    clipped->setName("clipped");
    clipped->setX(200);
    clipped->setClipRect(Rectangle{0, 0, 10, 10});
    clipped->addChild(named("overflowing", 40));
    root->addChild(clipped);
    return root;
}

TEST_P(HitTestTest, HonoursVisibilityTouchabilityAndClipsButNotAlpha) {
    auto root = hitScene();
    // The result is a plain pointer into the tree, good only while the root lives.
    DisplayObject* hit = root->hitTest(GetParam().point);
    EXPECT_EQ(hit ? hit->name() : "", GetParam().expected);
}

// Later children lie on top, so a hit on the background proves that the ones above were passed
// over. At 10, 30 only the hidden quad is in the way, at 5, 5 the untouchable one too. The point
// 230, 30 is 30, 30 inside the clipped sprite: within its child of 40 but outside the clip of 10.
// Right edges are exclusive, so x = 100 hits nothing.
INSTANTIATE_TEST_SUITE_P(Cases, HitTestTest,
                         testing::Values(HitCase{"transparentArea", {75, 10}, "area"},
                                         HitCase{"underInvisible", {10, 30}, "background"},
                                         HitCase{"underUntouchable", {5, 5}, "background"},
                                         HitCase{"insideClip", {205, 5}, "overflowing"},
                                         HitCase{"clippedAway", {230, 30}, ""},
                                         HitCase{"rightEdgeBelongsToTheNeighbour", {100, 10}, ""},
                                         HitCase{"nothing", {150, 150}, ""}),
                         [](const testing::TestParamInfo<HitCase>& info) {
                             return info.param.label;
                         });

TEST(DisplayObjectContainerTest, HitTestsFollowTransformations) {
    auto root = std::make_shared<Sprite>();
    auto turned = named("turned", 10);
    turned->setX(50);
    turned->setRotation(90); // covers x 40..50, y 0..10
    root->addChild(turned);
    EXPECT_EQ(root->hitTest({45, 5}), turned.get());
    // Unturned, the quad would cover 50..60 and be hit here.
    EXPECT_EQ(root->hitTest({55, 5}), nullptr);
    turned->setScaleX(0); // flattened: never hit
    EXPECT_EQ(root->hitTest({45, 5}), nullptr);
}

// The group has no area of its own: it is hit where its child is, and takes the touch in the
// child's place. Made untouchable, it shuts out its whole subtree, even a child that is itself
// touchable.
TEST(DisplayObjectContainerTest, AContainerCanKeepTouchesForItself) {
    auto root = std::make_shared<Sprite>();
    auto group = std::make_shared<Sprite>();
    auto child = named("child");
    group->addChild(child);
    root->addChild(group);
    EXPECT_EQ(root->hitTest({5, 5}), child.get());
    group->setTouchChildren(false);
    EXPECT_EQ(root->hitTest({5, 5}), group.get());
    group->setTouchable(false);
    EXPECT_EQ(root->hitTest({5, 5}), nullptr);
}

} // namespace
