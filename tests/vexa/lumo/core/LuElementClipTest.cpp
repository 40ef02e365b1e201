#include "plug/element/ClipFixture.h"
#include "support/ErrorReports.h"
#include "vexa/lumo/core/LuElement.h"

#include <gtest/gtest.h>

namespace {

class LuElementClipTest : public ClipFixture {
protected:
    void SetUp() override {
        // gtest calls just the overriding SetUp, so the base one is run by hand, before the clip
        // takes the fixture's layer.
        ClipFixture::SetUp();
        clip = std::make_shared<PlaClip>(layer, "tenFrames");
        // Ten frames over two animations: f1 to f4, then f5 to f10.
        clip->addAnimation("first", pictures({"f1", "f2", "f3", "f4"}));
        clip->addAnimation("second", pictures({"f5", "f6", "f7", "f8", "f9", "f10"}));
    }

    std::shared_ptr<PlaClip> clip;
};

TEST_F(LuElementClipTest, ScrollingWrapsRoundTheFramesAndStops) {
    struct Case {
        double from;
        double by;
        long long to;
    };
    // Rows give start, shift and expected frame. 8 + 5 is 13, less ten frames 3; 3 - 5 is -2, plus
    // ten 8. Multiples of ten land on the last frame and not on 0: 8 + 12 is 20, which gives 10.
    const Case cases[] = {{8, 5, 3},   {3, -5, 8}, {8, 12, 10}, {10, 1, 1},
                          {1, -1, 10}, {4, 0, 4},  {2, 1, 3},   {5, -25, 10}};
    for (const Case& c : cases) {
        // Starts the clip playing, so the looping check below proves that scrolling stopped it,
        // even for a shift of 0.
        clip->gotoAndPlay(c.from);
        LuElement::setFrameByScroll(DynValue(clip), c.by);
        EXPECT_EQ(clip->currentFrame(), c.to) << c.from << " by " << c.by;
        EXPECT_EQ(shown(*clip), "f" + std::to_string(c.to) + "@0,0");
        EXPECT_FALSE(clip->isLooping());
    }
}

TEST_F(LuElementClipTest, ARandomFrameIsDrawnOverTheFramesAndStopsOrPlays) {
    runtime.setRandomValues({0.55, 0.25, 0.5});
    LuElement::setRandomFrame(DynValue(clip));
    EXPECT_EQ(clip->currentFrame(), 6); // 1 + 0.55 of 10
    EXPECT_FALSE(clip->isLooping());
    LuElement::setRandomFrame(DynValue(clip), "play", 6);
    EXPECT_EQ(clip->currentFrame(), 7); // 6 + 0.25 of 5
    EXPECT_TRUE(clip->isLooping());
    LuElement::setRandomFrame(DynValue(clip), "STOP", 2, 4);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isLooping());
}

TEST_F(LuElementClipTest, ARandomFrameByDefaultIsAnyFrameAlikeTheLastIncluded) {
    struct Case {
        double random;
        long long frame;
    };
    const Case cases[] = {{0, 1},   {0.0999, 1}, {0.1, 2},  {0.15, 2},
                          {0.5, 6}, {0.85, 9},   {0.9, 10}, {0.9999, 10}};
    for (const Case& c : cases) {
        runtime.setRandomValues({c.random});
        LuElement::setRandomFrame(DynValue(clip));
        EXPECT_EQ(clip->currentFrame(), c.frame) << c.random;
    }
}

TEST_F(LuElementClipTest, LabelsGiveTheirNamesOrTheirFirstFrames) {
    EXPECT_EQ(LuElement::changeLabelsToArray(DynValue(clip)).text(), "first,second");
    // "second" starts at 5 because "first" fills the four frames before it.
    EXPECT_EQ(LuElement::changeLabelsToArray(DynValue(clip), "frame").text(), "1,5");
}

TEST_F(LuElementClipTest, TheParentOfAShownPictureIsItsClip) {
    const DynValue picture = DynValue(clip->getChildAt(0));
    EXPECT_TRUE(LuElement::getParent(picture).identical(DynValue(clip)));
    // The kind asked for has to fit the clip; another class name gives null.
    EXPECT_TRUE(LuElement::getParent(picture, 1, "PlaSprite").isNull());
}

TEST_F(LuElementClipTest, AClipWithoutFramesIsLeftAsItIs) {
    auto empty = std::make_shared<PlaClip>(layer, "empty");
    // Drops whatever creating the clip logged, so the check sees just the calls that follow.
    runtime.clearLog();
    LuElement::setFrameByScroll(DynValue(empty), 3);
    LuElement::setRandomFrame(DynValue(empty), "play");
    EXPECT_EQ(empty->currentFrame(), 0);
    EXPECT_FALSE(empty->isLooping());
    EXPECT_TRUE(errorReports(runtime.logLines()).empty());
    EXPECT_EQ(LuElement::changeLabelsToArray(DynValue(empty)).text(), "");
}

TEST_F(LuElementClipTest, AnActionTheClipCannotDoIsReported) {
    runtime.clearLog();
    // The action word becomes part of the operation's name, so "jump" is looked up as gotoAndJump.
    // The null element below adds the second report.
    LuElement::setRandomFrame(DynValue(clip), "jump");
    LuElement::setRandomFrame(DynValue::null());
    const auto reports = errorReports(runtime.logLines());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], (std::vector<std::string>{
                              "Erreur dans la fonction setRandomFrame() de LuElement",
                              "L'élément de type PlaClip n'a pas d'opération gotoAndJump."}));
    // A refused action leaves the clip on its first frame.
    EXPECT_EQ(clip->currentFrame(), 1);
}

} // namespace
