/*
 * Checks how an atlas description and a page of the texture registry become a frame clip, which
 * holds the parts whose names start with the atlas's prefix. Most tests register a page and an
 * atlas with heroAtlas(), ask getFrameClip() for the clip, and look at its frames, speed or
 * position. Playing needs a display engine, which startEngine() creates before the clip is made;
 * without one the clip exists but stands still. The error cases read the reports in the log.
 */
#include "vexa/bilumoStr/Lu2StrAnimator.h"

#include "display/DisplayEngine.h"
#include "display/Sprite.h"
#include "vexa/bilumoStr/TextureRegistryFixture.h"
#include "base/xml/LuXMLDocument.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Frames of 8 x 8 in a row on a 64 x 32 page, named so that name order differs from the
// order of the file: run_10 comes before run_2. idle_0 is not part of the animation "run_".
const std::string SHEET = R"(<TextureAtlas imagePath="hero.png">
  <SubTexture name="run_2" x="16" y="0" width="8" height="8"/>
  <SubTexture name="run_1" x="8" y="0" width="8" height="8"/>
  <SubTexture name="idle_0" x="40" y="0" width="8" height="8"/>
  <SubTexture name="run_10" x="24" y="0" width="8" height="8"/>
  <SubTexture name="run_0" x="0" y="0" width="8" height="8"/>
</TextureAtlas>)";

class Lu2StrAnimatorTest : public TextureRegistryFixture {
protected:
    // A loaded page "hero" in a fresh group, and an atlas `name` cut from it.
    std::string heroAtlas(const DynValue& description = DynValue(SHEET)) {
        // Fresh names for the group and the atlas keep entries registered by other tests from
        // being found here.
        const std::string group = freshGroup("anim");
        page = Lu2StrBitmap::add("hero", group, "hero.png");
        // The texture is set directly, so no hero.png is needed. At 64 x 32 the page holds every
        // part of SHEET, the furthest of which ends at x = 48.
        page->setTexture(display::Texture::fromSource(
            runtime.gpu().createTexture(display::PixelBuffer(64, 32))));
        const std::string name = freshGroup("atlas");
        Lu2StrAnimator::addAtlas(name, "run_", "hero", group, description);
        return name;
    }

    // The region of the page each frame of the clip shows, as its x.
    static std::vector<double> frameXs(const display::FrameClip& clip) {
        std::vector<double> xs;
        for (const auto& frame : clip.frames()) {
            xs.push_back(frame->region().x);
        }
        return xs;
    }

    void startEngine() {
        engine = std::make_shared<display::DisplayEngine>(runtime.displayHost(), nullptr,
                                                          display::Rectangle{0, 0, 64, 64});
        runtime.runPosted();
        engine->start();
    }

    void TearDown() override {
        // The engine was built on the runtime's display host, so it is let go before the fixture's
        // own teardown.
        engine.reset();
        TextureRegistryFixture::TearDown();
    }

    std::shared_ptr<Lu2StrTexture> page;
    std::shared_ptr<display::DisplayEngine> engine;
};

TEST_F(Lu2StrAnimatorTest, KeepsTheAtlasFieldsAndALaterAtlasOfTheNameReplacesIt) {
    // No page called "sheet" is added in this test; the atlas keeps the names it is given all the
    // same.
    Lu2StrAnimator::addAtlas("walk", "walk_", "sheet", "scene", DynValue(SHEET));
    auto atlas = Lu2StrAnimator::getAtlas("walk");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->id(), "walk");
    EXPECT_EQ(atlas->idAnimation(), "walk_");
    EXPECT_EQ(atlas->nameImage(), "sheet");
    EXPECT_EQ(atlas->groupImage(), "scene");
    EXPECT_EQ(atlas->xml().text(), SHEET);
    EXPECT_EQ(atlas->getProperty("groupImage").text(), "scene");
    Lu2StrAnimator::addAtlas("walk", "step_", "other", "UI", DynValue(""));
    EXPECT_EQ(Lu2StrAnimator::getAtlas("walk")->idAnimation(), "step_");
    EXPECT_EQ(Lu2StrAnimator::getAtlas("run"), nullptr);
}

TEST_F(Lu2StrAnimatorTest, AnUnregisteredAtlasIsReportedAndGivesNoClip) {
    const std::string name = freshGroup("nowhere");
    EXPECT_EQ(Lu2StrAnimator::getFrameClip(name), nullptr);
    EXPECT_EQ(reportCount(), 1);
    EXPECT_TRUE(runtime.logContains("Erreur dans la fonction getFrameClip() de Lu2StrAnimator"));
    EXPECT_TRUE(runtime.logContains("L'Atlas «" + name + "» n'existe pas."));
}

// Says whether the description is handed over as plain text or as a parsed document. Both forms
// must lead to the same frames.
struct DescriptionCase {
    const char* label;
    bool parsed;
};

class Lu2StrAnimatorFormTest : public Lu2StrAnimatorTest,
                               public testing::WithParamInterface<DescriptionCase> {};

TEST_P(Lu2StrAnimatorFormTest, TheFramesAreThePartsOfThePrefixInNameOrder) {
    const DynValue description =
        GetParam().parsed ? DynValue(LuXMLDocument::parse(SHEET)) : DynValue(SHEET);
    // heroAtlas() also sets page, which the source check below reads.
    auto clip = Lu2StrAnimator::getFrameClip(heroAtlas(description), 12);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->kindName(), "Lu2StrFrameClip");
    // run_0, run_1, run_10, run_2
    EXPECT_EQ(frameXs(*clip), (std::vector<double>{0, 8, 24, 16}));
    EXPECT_EQ(clip->frames()[0]->source(), page->texture()->source());
    EXPECT_EQ(reportCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, Lu2StrAnimatorFormTest,
                         testing::Values(DescriptionCase{"text", false},
                                         DescriptionCase{"document", true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Lu2StrAnimatorTest, TwoCallsGiveTwoIndependentClipsSharingThePage) {
    startEngine();
    const std::string name = heroAtlas();
    auto first = Lu2StrAnimator::getFrameClip(name, 12);
    auto second = Lu2StrAnimator::getFrameClip(name, 12);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->param(), second->param());
    EXPECT_EQ(first->frames()[1]->source(), second->frames()[1]->source());
    // Just the first clip is paused. Five steps at 60 frames per second last 1/12 s, exactly one
    // frame at speed 12, so the second clip reaches frame 1; with shared state both would stand at
    // the same frame.
    first->pause();
    runtime.stepFrames(5); // one twelfth of a second at 60 frames per second
    EXPECT_EQ(first->currentFrame(), 0u);
    EXPECT_EQ(second->currentFrame(), 1u);
}

// ips is the speed asked for, and 0 means that none was asked. The clip then takes the stage's
// rate cut to a whole number, so 29.97 gives 29. An asked speed is not limited by the stage: 45
// stays 45 on a stage of 30.
struct SpeedCase {
    const char* label;
    double stageRate;
    double ips;
    double expected;
};

class Lu2StrAnimatorSpeedTest : public Lu2StrAnimatorTest,
                                public testing::WithParamInterface<SpeedCase> {};

TEST_P(Lu2StrAnimatorSpeedTest, PlaysAtTheAskedSpeedOrElseTheStageFrameRate) {
    runtime.stage()->setFrameRate(GetParam().stageRate);
    auto clip = Lu2StrAnimator::getFrameClip(heroAtlas(), GetParam().ips);
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->fps(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lu2StrAnimatorSpeedTest,
                         testing::Values(SpeedCase{"stageRate", 60, 0, 60},
                                         SpeedCase{"asked", 60, 12, 12},
                                         SpeedCase{"askedAboveTheStage", 30, 45, 45},
                                         SpeedCase{"stageRateTruncated", 29.97, 0, 29}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Lu2StrAnimatorTest, TheDisplayClockAdvancesTheClipUntilItIsRemoved) {
    startEngine();
    auto clip = Lu2StrAnimator::getFrameClip(heroAtlas(), 12);
    ASSERT_NE(clip, nullptr);
    auto holder = std::make_shared<display::Sprite>();
    holder->addChild(clip);
    EXPECT_TRUE(engine->clock().contains(*clip));
    // Ten steps at 60 frames per second last 1/6 s, which is two frames at speed 12, so the clip
    // goes from frame 0 to frame 2.
    runtime.stepFrames(10);
    EXPECT_EQ(clip->currentFrame(), 2u);

    // remove() takes the clip off the clock but not out of its parent. The holder keeps it as a
    // child, and it stays visible at frame 2 however many steps follow.
    clip->remove();
    EXPECT_FALSE(engine->clock().contains(*clip));
    runtime.stepFrames(10);
    EXPECT_EQ(clip->currentFrame(), 2u); // still showing its frame
    EXPECT_EQ(clip->texture(), clip->frames()[2]);
    EXPECT_EQ(clip->parent(), holder.get());
    clip->remove(); // a second time changes nothing
    EXPECT_EQ(clip->currentFrame(), 2u);
}

TEST_F(Lu2StrAnimatorTest, WithoutADisplayTheClipIsMadeButNotAdvanced) {
    // Makes sure that no engine is left from elsewhere, as the clip would then be advanced and the
    // test would prove nothing.
    ASSERT_EQ(display::DisplayEngine::current(), nullptr);
    auto clip = Lu2StrAnimator::getFrameClip(heroAtlas(), 12);
    ASSERT_NE(clip, nullptr);
    runtime.stepFrames(10);
    // With an engine the same ten steps would have brought the clip to frame 2.
    EXPECT_EQ(clip->currentFrame(), 0u);
    clip->remove();
}

TEST_F(Lu2StrAnimatorTest, AMissingPageGivesTheRegistryReportAndFramesOnTheFallback) {
    // The fallback stands in for the missing page and the parts are cut from it. a_0 covers x 0 to
    // 4 and fits into the width of 7; a_1 covers 4 to 8, so it is reported and left out.
    std::shared_ptr<display::Texture> fallback = giveFallback(); // 7 x 5: only one frame fits
    const std::string name = freshGroup("atlas");
    const std::string sheet = R"(<TextureAtlas><SubTexture name="a_0" x="0" y="0" width="4"
        height="4"/><SubTexture name="a_1" x="4" y="0" width="4" height="4"/></TextureAtlas>)";
    Lu2StrAnimator::addAtlas(name, "a_", "missing", freshGroup("absent"), DynValue(sheet));
    auto clip = Lu2StrAnimator::getFrameClip(name, 12);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(runtime.logContains("Erreur dans la fonction getTexture() de Lu2StrBitmap"));
    EXPECT_TRUE(runtime.logContains("Erreur dans la fonction getFrameClip() de Lu2StrAnimator"));
    EXPECT_TRUE(runtime.logContains("'a_1' is malformed, rotated or outside its page"));
    ASSERT_EQ(clip->numFrames(), 1u);
    EXPECT_EQ(clip->frames()[0]->source(), fallback->source());
}

TEST_F(Lu2StrAnimatorTest, AMalformedDescriptionIsReportedAndGivesAClipWithoutFrames) {
    // The page is loaded and valid here, so the cut-off description is the one cause of the empty
    // clip. The caller still gets a clip and not a null pointer, unlike with an unregistered
    // atlas.
    auto clip = Lu2StrAnimator::getFrameClip(heroAtlas(DynValue("<TextureAtlas><Sub")), 12);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->numFrames(), 0u);
    EXPECT_TRUE(runtime.logContains("Erreur dans la fonction getFrameClip() de Lu2StrAnimator"));
    EXPECT_TRUE(runtime.logContains("the atlas description cannot be read"));
    // Nothing is compared after these steps; the test just has to get through them while an empty
    // clip exists.
    runtime.stepFrames(3);
}

TEST_F(Lu2StrAnimatorTest, APageOfAGroupNotLoadedLeavesEveryFrameOut) {
    const std::string group = freshGroup("anim");
    // The page is registered but gets no texture, unlike in heroAtlas(), so there is nothing to
    // cut the four matching parts from.
    Lu2StrBitmap::add("hero", group, "hero.png");
    const std::string name = freshGroup("atlas");
    Lu2StrAnimator::addAtlas(name, "run_", "hero", group, DynValue(SHEET));
    auto clip = Lu2StrAnimator::getFrameClip(name, 12);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->numFrames(), 0u);
    EXPECT_GE(reportCount(), 1);
}

} // namespace
