/*
 * Resizes and measures small display objects through the static calls of LuElement, then compares
 * the resulting sizes and scales. The first tests multiply both scales by one factor until a
 * single measure is reached. The later ones treat width and height separately and take them as if
 * the element were not rotated. The last group does the same on a panel while one child is left
 * out of the measuring. A parent's width follows from its children and its own scale, so the
 * expected numbers depend on both.
 */
#include "display/Quad.h"
#include "display/Sprite.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuElement.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using display::Quad;
using display::Sprite;

// The label becomes part of the generated test name, so it has to be unique in the list and made
// of letters, digits or underscores.
struct ScaleByCase {
    const char* label;
    double width;
    double height;
    DynValue param;
    double expectedWidth;
    double expectedHeight;
};

class SetScaleByTest : public testing::TestWithParam<ScaleByCase> {};

TEST_P(SetScaleByTest, OneMeasureReachesTheSizeAndTheProportionsStay) {
    const ScaleByCase& scale = GetParam();
    auto element = std::make_shared<Quad>(scale.width, scale.height);
    LuElement::setScaleBy(element, scale.param);
    EXPECT_DOUBLE_EQ(element->width(), scale.expectedWidth);
    EXPECT_DOUBLE_EQ(element->height(), scale.expectedHeight);
    // A new Quad has scale 1 on both axes, so equal scales here mean that one factor was applied
    // to both.
    EXPECT_DOUBLE_EQ(element->scaleX(), element->scaleY());
}

// With max the longer side is sized, with min the shorter: 200 x 600 and max 300 give 300 / 600 =
// 0.5, hence 100 x 300. Width wins over height and over max, whatever their order in the bag. A
// width of 0 is passed over, so height 50 halves 200 x 100.
INSTANTIATE_TEST_SUITE_P(
    Modes, SetScaleByTest,
    testing::Values(ScaleByCase{"width", 600, 200, DynValue::bag({{"width", 300}}), 300, 100},
                    ScaleByCase{"height", 200, 100, DynValue::bag({{"height", 50}}), 100, 50},
                    ScaleByCase{"maxOfTall", 200, 600, DynValue::bag({{"max", 300}}), 100, 300},
                    ScaleByCase{"maxOfWide", 300, 150, DynValue::bag({{"max", 600}}), 600, 300},
                    ScaleByCase{"maxOfSquare", 200, 200, DynValue::bag({{"max", 100}}), 100, 100},
                    ScaleByCase{"minOfTall", 200, 600, DynValue::bag({{"min", 100}}), 100, 300},
                    ScaleByCase{"minOfWide", 600, 200, DynValue::bag({{"min", 100}}), 300, 100},
                    ScaleByCase{"minOfSquare", 300, 300, DynValue::bag({{"min", 100}}), 100, 100},
                    ScaleByCase{"widthBeforeHeight", 600, 200,
                                DynValue::bag({{"width", 300}, {"height", 50}}), 300, 100},
                    ScaleByCase{"widthBeforeMax", 600, 200,
                                DynValue::bag({{"max", 60}, {"width", 300}}), 300, 100},
                    ScaleByCase{"zeroCountsAsAbsent", 200, 100,
                                DynValue::bag({{"width", 0}, {"height", 50}}), 100, 50}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LuElementScaleTest, AScaledElementChangesBothScalesByTheSameFactor) {
    auto title = std::make_shared<Sprite>();
    auto picture = std::make_shared<Quad>(640, 100);
    title->addChild(picture);
    title->setScaleX(2);
    title->setScaleY(3);
    // The title is 640 * 2 = 1280 wide at this point. Asking for 2560 gives the factor 2, which
    // multiplies the scales already set: 2 becomes 4 and 3 becomes 6.
    LuElement::setScaleBy(title, DynValue::bag({{"width", 1280 * 2}}));
    EXPECT_DOUBLE_EQ(title->scaleX(), 4);
    EXPECT_DOUBLE_EQ(title->scaleY(), 6);
    EXPECT_DOUBLE_EQ(title->width(), 2560);
}

TEST(LuElementScaleTest, ASizeThatCannotBeReachedLeavesTheElementAsItIs) {
    // An empty bag and an empty value name no measure. Width 100 does name one, but no factor can
    // stretch a width of 0 to 100.
    const DynValue params[] = {DynValue::bag(), DynValue(), DynValue::bag({{"width", 100}})};
    auto flat = std::make_shared<Quad>(0, 50);
    for (const DynValue& param : params) {
        LuElement::setScaleBy(flat, param);
        EXPECT_EQ(flat->scaleX(), 1);
        EXPECT_EQ(flat->scaleY(), 1);
    }
}

// Turned by 90 degrees, the element reports its scaled height, 40 * 3 = 120, as its width. The
// measuring has to give 100 * 2 = 200 by 120 instead, and the rotation must be back afterwards.
TEST(LuElementScaleTest, RealScaleMeasuresUnrotatedAndLeavesTheRotation) {
    auto element = std::make_shared<Quad>(100, 40);
    element->setScaleX(2);
    element->setScaleY(3);
    element->setRotation(90);
    const DynValue scaled = LuElement::getRealScale(element);
    EXPECT_NEAR(scaled.get("width").toNumber(), 200, 1e-9);
    EXPECT_NEAR(scaled.get("height").toNumber(), 120, 1e-9);
    // The second argument asks for the size with the scales left out as well.
    const DynValue original = LuElement::getRealScale(element, true);
    EXPECT_NEAR(original.get("width").toNumber(), 100, 1e-9);
    EXPECT_NEAR(original.get("height").toNumber(), 40, 1e-9);
    EXPECT_EQ(element->rotation(), 90);
    EXPECT_NEAR(element->width(), 120, 1e-9); // still standing on its side
}

TEST(LuElementScaleTest, SetRealScaleSizesUnrotatedFromANumberOrABag) {
    auto element = std::make_shared<Quad>(100, 40);
    element->setRotation(90);
    // A plain number serves for both sides, so the proportions change: 60 / 100 = 0.6 and 60 / 40
    // = 1.5.
    LuElement::setRealScale(element, 60);
    EXPECT_EQ(element->rotation(), 90);
    EXPECT_DOUBLE_EQ(element->scaleX(), 0.6);
    EXPECT_DOUBLE_EQ(element->scaleY(), 1.5);

    // Null leaves the scales from the previous call standing.
    LuElement::setRealScale(element, DynValue::null());
    EXPECT_DOUBLE_EQ(element->scaleX(), 0.6);
    // The sizes count against the unscaled 100 x 40, not against the current 60 x 60: 50 / 100 and
    // 20 / 40 both give 0.5.
    LuElement::setRealScale(element, DynValue::bag({{"width", 50}, {"height", 20}}));
    EXPECT_DOUBLE_EQ(element->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(element->scaleY(), 0.5);
}

// A panel of two 100 x 50 pictures side by side.
class RealScaleWithoutTest : public testing::Test {
protected:
    // The child that the tests exclude sits in the middle, at index 1, so putting it back at the
    // end would show. The last child lies inside the left one and adds nothing to the panel's
    // size.
    RealScaleWithoutTest() {
        right->setX(100);
        panel->addChild(left);
        panel->addChild(right);
        panel->addChild(last);
    }
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<Quad> left = std::make_shared<Quad>(100, 50);
    std::shared_ptr<Quad> right = std::make_shared<Quad>(100, 50);
    std::shared_ptr<Quad> last = std::make_shared<Quad>(10, 10);
};

TEST_F(RealScaleWithoutTest, MeasuresWithoutTheChildAndPutsItBackInItsPlace) {
    const DynValue measured = LuElement::getRealScaleWithout(panel, right);
    EXPECT_DOUBLE_EQ(measured.get("width").toNumber(), 100);
    EXPECT_DOUBLE_EQ(measured.get("height").toNumber(), 50);
    EXPECT_EQ(panel->getChildIndex(*right), 1);
    // The full width of 200 shows that the child counts again once the measuring is over.
    EXPECT_DOUBLE_EQ(panel->width(), 200);
}

TEST_F(RealScaleWithoutTest, SizesWithoutTheChildAndPutsItBackInItsPlace) {
    // Without the right picture the panel is 100 x 50, so 50 gives the scales 0.5 and 1. Once the
    // child is back, the panel is 200 * 0.5 = 100 wide.
    LuElement::setRealScaleWithout(panel, right, 50);
    EXPECT_DOUBLE_EQ(panel->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(panel->scaleY(), 1);
    EXPECT_EQ(panel->getChildIndex(*right), 1);
    EXPECT_DOUBLE_EQ(panel->width(), 100);
}

// The excluded element is not in the panel, so the full 200 is measured. It must not be given a
// parent by the step that puts a child back.
TEST_F(RealScaleWithoutTest, AnExcludedElementWithoutParentChangesNothing) {
    auto alone = std::make_shared<Quad>(500, 500);
    const DynValue measured = LuElement::getRealScaleWithout(panel, alone);
    EXPECT_DOUBLE_EQ(measured.get("width").toNumber(), 200);
    EXPECT_EQ(alone->parent(), nullptr);
}

} // namespace
