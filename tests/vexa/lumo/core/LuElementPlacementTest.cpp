/*
 * Tests the geometry in LuElement: a point at a distance along an angle, a rope stretched between
 * two points, a push away from a point, and the meeting of two rectangles. Points and zones are
 * passed as bags of named numbers, though a zone may also be an element. Angles are in degrees,
 * and results go either into a returned bag or straight into the element.
 */
#include "display/Quad.h"
#include "vexa/lumo/core/LuElement.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using display::Quad;

// Sine and cosine leave tiny remainders, for example at 90 degrees, so coordinates are compared
// within this margin.
constexpr double NEAR = 1e-9;

DynValue point(double x, double y) {
    return DynValue::bag({{"x", x}, {"y", y}});
}

TEST(LuElementPlacementTest, DirectionFollowsTheElementsRotationByDefault) {
    auto element = std::make_shared<Quad>(10, 10);
    element->setX(10);
    element->setY(20);
    element->setRotation(90);
    // The angle is 90, so the whole distance of 5 goes to y: 20 becomes 25 and x stays 10.
    const DynValue there = LuElement::getDirectionTo(element, 5);
    EXPECT_NEAR(there.get("x").toNumber(), 10, NEAR);
    EXPECT_NEAR(there.get("y").toNumber(), 25, NEAR);
    EXPECT_EQ(element->x(), 10); // only asked
}

TEST(LuElementPlacementTest, DirectionOptionsAreFilledInPlaceAndMultiplyScalesTheAngle) {
    auto element = std::make_shared<Quad>(10, 10);
    element->setRotation(30);
    DynValue given = DynValue::bag({{"rotation", 0}});
    DynValue there = LuElement::getDirectionTo(element, 2, given);
    EXPECT_NEAR(there.get("x").toNumber(), 2, NEAR);
    EXPECT_NEAR(there.get("y").toNumber(), 0, NEAR);
    // The caller's own bag receives the defaults it lacked, so a bag used again carries them
    // along.
    EXPECT_EQ(given.get("multiply").toNumber(), 1);

    // No rotation is given, so the element's 30 is used; times 3 it is 90, which points along y.
    there = LuElement::getDirectionTo(element, 2, DynValue::bag({{"multiply", 3}}));
    EXPECT_NEAR(there.get("x").toNumber(), 0, NEAR);
    EXPECT_NEAR(there.get("y").toNumber(), 2, NEAR);
}

TEST(LuElementPlacementTest, SetDirectionMovesTheElementThere) {
    auto element = std::make_shared<Quad>(10, 10);
    element->setX(1);
    element->setRotation(180);
    LuElement::setDirectionTo(element, 4);
    // 1 plus 4 times the cosine of 180 degrees is -3.
    EXPECT_NEAR(element->x(), -3, NEAR);
    EXPECT_NEAR(element->y(), 0, NEAR);
}

TEST(LuElementPlacementTest, ARopeSpansTwoPointsTurnedAlongThem) {
    auto rope = std::make_shared<Quad>(10, 10);
    // The rope is centred halfway, at (15, 20), and is as long as the distance, 50 for sides of 30
    // and 40. The square quad grows evenly, so its height becomes 50 too. getRealScale gives the
    // size before turning; a box around the turned rope would be larger.
    LuElement::applyRopeEffect(rope, point(0, 0), point(30, 40));
    EXPECT_NEAR(rope->x(), 15, NEAR);
    EXPECT_NEAR(rope->y(), 20, NEAR);
    EXPECT_NEAR(rope->rotation(), std::atan2(40, 30) * 180 / M_PI, NEAR);
    const DynValue size = LuElement::getRealScale(rope);
    EXPECT_NEAR(size.get("width").toNumber(), 50, NEAR);
    EXPECT_NEAR(size.get("height").toNumber(), 50, NEAR);

    // "position" shifts the middle from (0, 5) to (1, 7), and "size" adds 5 to the distance of 10.
    // The width of 15 also shows that the scale from the first call does not build up.
    LuElement::applyRopeEffect(rope, point(0, 0), point(0, 10),
                               DynValue::bag({{"position", point(1, 2)}, {"size", 5}}));
    EXPECT_NEAR(rope->x(), 1, NEAR);
    EXPECT_NEAR(rope->y(), 7, NEAR);
    EXPECT_NEAR(rope->rotation(), 90, NEAR);
    EXPECT_NEAR(LuElement::getRealScale(rope).get("width").toNumber(), 15, NEAR);
}

TEST(LuElementPlacementTest, RepulsionPushesStraightAwayFromThePoint) {
    struct Case {
        double x, y, expectedX, expectedY;
    };
    // The default push is 50 along the line from the point. From (-3, -4), at distance 5, the
    // direction is (-0.6, -0.8), which adds (-30, -40).
    for (const Case& push : {Case{10, 0, 60, 0}, Case{0, 10, 0, 60}, Case{-3, -4, -33, -44}}) {
        auto element = std::make_shared<Quad>(10, 10);
        element->setX(push.x);
        element->setY(push.y);
        LuElement::applyRepulseEffect(element, point(0, 0));
        EXPECT_NEAR(element->x(), push.expectedX, NEAR);
        EXPECT_NEAR(element->y(), push.expectedY, NEAR);
    }
    auto element = std::make_shared<Quad>(10, 10);
    element->setX(5);
    LuElement::applyRepulseEffect(element, point(0, 0), 10);
    EXPECT_NEAR(element->x(), 15, NEAR);
}

struct ZoneCase {
    const char* label;
    DynValue zone1;
    DynValue zone2;
    bool meet;
};

DynValue zone(double x, double y, double width, double height) {
    return DynValue::bag({{"x", x}, {"y", y}, {"width", width}, {"height", height}});
}

class ZoneCollisionTest : public testing::TestWithParam<ZoneCase> {};

// Touching edges count on one side only, so swapping the zones can change the answer. A first zone
// ending at 10 meets a second starting at 10, but a first starting at 10 does not meet a second
// ending there.
TEST_P(ZoneCollisionTest, RectanglesMeetByTheHalfOpenRule) {
    EXPECT_EQ(LuElement::checkZoneCollision(GetParam().zone1, GetParam().zone2), GetParam().meet);
}

// The last row overlaps in x but not in y, so both axes must agree. The labels become test names
// and have to be unique, of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneCollisionTest,
    testing::Values(ZoneCase{"rightEdgeOnLeftEdge", zone(0, 0, 10, 10), zone(10, 0, 10, 10), true},
                    ZoneCase{"leftEdgeOnRightEdge", zone(10, 0, 10, 10), zone(0, 0, 10, 10), false},
                    ZoneCase{"bottomEdgeOnTopEdge", zone(0, 0, 10, 10), zone(0, 10, 10, 10), true},
                    ZoneCase{"topEdgeOnBottomEdge", zone(0, 10, 10, 10), zone(0, 0, 10, 10), false},
                    ZoneCase{"inside", zone(2, 2, 3, 3), zone(0, 0, 10, 10), true},
                    ZoneCase{"around", zone(0, 0, 10, 10), zone(2, 2, 3, 3), true},
                    ZoneCase{"apart", zone(0, 0, 10, 10), zone(11, 0, 10, 10), false},
                    ZoneCase{"sideBySideButLower", zone(0, 0, 10, 10), zone(5, 20, 10, 10), false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LuElementPlacementTest, ZonesMayBeElements) {
    auto first = std::make_shared<Quad>(10, 10);
    auto second = std::make_shared<Quad>(10, 10);
    // Covers 5 to 15 in x and still overlaps the first, which covers 0 to 10.
    second->setX(5);
    EXPECT_TRUE(LuElement::checkZoneCollision(first, second));
    second->setY(30);
    EXPECT_FALSE(LuElement::checkZoneCollision(first, second));
}

} // namespace
