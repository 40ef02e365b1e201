/*
 * Checks the playing rules of PlaClip with animations built in code: order of frames, looping,
 * chaining, offsets, containers, errors and destruction. Time moves only when a test steps the
 * runtime, which fires the enterFrame event of the layer's group and so advances a playing clip.
 * Most checks compare the strings of shown() or run(), whose first reading is taken before any
 * step. A clip that was not told to play stands on its default animation's first picture.
 */
#include "plug/element/PlaClip.h"

#include "plug/Tes.h"
#include "plug/element/ClipFixture.h"
#include "support/ErrorReports.h"
#include "vexa/lumo/core/LuEvent.h"

#include <gtest/gtest.h>

namespace {

using Seen = std::vector<std::string>;

// The default id "hero" matters in two places: error reports quote it, and the clip's enterFrame
// event is registered under it.
class PlaClipTest : public ClipFixture {
protected:
    std::shared_ptr<PlaClip> newClip(std::string id = "hero") {
        return std::make_shared<PlaClip>(layer, std::move(id));
    }

    // A call value counting its calls in `count`.
    static DynValue counting(int& count) {
        // The counter is captured by reference, so it has to outlive the clip that holds the call.
        return DynValue(makeFunction([&count] { ++count; }));
    }
};

TEST_F(PlaClipTest, ALoopingAnimationRestartsItselfFrameByFrame) {
    auto clip = newClip();
    dyn::List frames = pictures({"a", "b", "c"});
    // number is how many steps a frame lasts; a frame without one lasts a single step.
    frames[1].asBag().set("number", 2);
    clip->addAnimation("walk", frames, options({{"loop", true}}));
    EXPECT_EQ(shown(*clip), "a@0,0"); // the first animation is the default one, shown standing
    // The frames add up to 4 steps, yet a round takes 5: a shows at readings 0, 5 and 10, because
    // the restart shows it once and the first step shows it again.
    clip->play("walk");
    // The first step shows at play and again at the first step; the end restarts at once.
    EXPECT_EQ(run(*clip, 10), (Seen{"a@0,0", "a@0,0", "b@0,0", "b@0,0", "c@0,0", "a@0,0", "a@0,0",
                                    "b@0,0", "b@0,0", "c@0,0", "a@0,0"}));
    EXPECT_TRUE(clip->isLooping());
    EXPECT_EQ(clip->currentLabel(), "walk");
}

TEST_F(PlaClipTest, NextChainsAnimationsAndAnEndWithoutNextHandsOverToTheDefault) {
    auto clip = newClip();
    int jumps = 0;
    int lands = 0;
    // No animation is marked as default, so idle takes that role by being added first.
    clip->addAnimation("idle", pictures({"i1", "i2"}), options({{"loop", true}}));
    clip->addAnimation("jump", pictures({"j1", "j2"}),
                       options({{"next", "land"}, {"callEnd", counting(jumps)}}));
    clip->addAnimation("land", pictures({"l"}), options({{"callEnd", counting(lands)}}));
    // jump ends at step 3 and land shows in that same step. i1 appears only once before i2,
    // because a default taken from the queue is first shown by its own first step.
    clip->play("jump");
    // land ends without next or loop: its picture stays while the empty queue takes the
    // default, whose first picture shows at the step after.
    EXPECT_EQ(run(*clip, 9), (Seen{"j1@0,0", "j1@0,0", "j2@0,0", "l@0,0", "l@0,0", "l@0,0", "l@0,0",
                                   "i1@0,0", "i2@0,0", "i1@0,0"}));
    // One call each shows that land's end is not announced again while the clip waits for the
    // default.
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(lands, 1);
    EXPECT_EQ(clip->currentLabel(), "idle");
}

TEST_F(PlaClipTest, IpsSetsHowManyDisplayFramesAStepLasts) {
    auto clip = newClip();
    dyn::List frames = pictures({"a", "b"});
    frames[1].asBag().set("number", 3);
    clip->addAnimation("walk", frames, options({{"loop", true}}));
    // With 2 display frames a step, b's 3 steps fill 6 readings, 4 to 9. The picture a fills
    // readings 0 to 3, the first of them being the one at play.
    clip->setIps(2);
    clip->play("walk");
    EXPECT_EQ(run(*clip, 10), (Seen{"a@0,0", "a@0,0", "a@0,0", "a@0,0", "b@0,0", "b@0,0", "b@0,0",
                                    "b@0,0", "b@0,0", "b@0,0", "a@0,0"}));
    // Zero and negative values are raised to 1, so a step lasts at least one display frame.
    for (const int ips : {0, -3}) {
        clip->setIps(ips);
        EXPECT_EQ(clip->ips(), 1) << ips;
    }
}

TEST_F(PlaClipTest, FramesPlaceTheirPictureAtTheirOffsetElseAtTheAnimations) {
    auto clip = newClip();
    dyn::List frames = pictures({"a", "a", "b"});
    frames[0].asBag().set("x", 5);
    frames[0].asBag().set("y", -6);
    // A y that is present but not a number counts as 0; it does not fall back to the animation's
    // 20. The missing x still does, which gives b@10,0.
    frames[2].asBag().set("y", "junk");
    clip->addAnimation("walk", frames, options({{"x", 10}, {"y", 20}, {"loop", true}}));
    clip->play("walk");
    // Two frames of one picture share its container, which still moves to each frame's place.
    EXPECT_EQ(run(*clip, 3), (Seen{"a@5,-6", "a@5,-6", "a@10,20", "b@10,0"}));
    EXPECT_EQ(requestedImages(), (std::vector<std::string>{"G/a", "G/b"}));
}

// Group "ab" with image "c" and group "a" with image "bc" both join to "abc", so a key made by
// plain joining would merge two different pictures.
TEST_F(PlaClipTest, EachPictureHasOneContainerRegisteredOnceWithTheLayer) {
    auto clip = newClip();
    const dyn::List frames = {
        DynValue::bag({{"image", "c"}, {"group", "ab"}}),
        DynValue::bag({{"image", "bc"}, {"group", "a"}}), // the same letters joined
        DynValue::bag({{"image", "c"}, {"group", "ab"}}),
    };
    clip->addAnimation("walk", frames);
    // run uses a picture that walk already has, so the clip reuses that container and the layer's
    // list stays at two.
    clip->addAnimation("run", {frames[1]});
    EXPECT_EQ(requestedImages(), (std::vector<std::string>{"ab/c", "a/bc"}));
    const DynValue first = layer->listBitmapContain().asList()[0].get("contain");
    EXPECT_EQ(first.as<PlaSprite>()->param()->get("image").text(), "c");
    EXPECT_EQ(first.as<PlaSprite>()->param()->get("group").text(), "ab");
}

TEST_F(PlaClipTest, TheDefaultIsTheMarkedAnimationElseTheFirstAndShowsStanding) {
    auto clip = newClip();
    clip->addAnimation("walk", pictures({"w"}));
    // walk is the default until this marked animation replaces it; run, added later without a
    // mark, must not take over.
    clip->addAnimation("idle", pictures({"i"}), options({{"isDefault", 1}}));
    clip->addAnimation("run", pictures({"r"}));
    EXPECT_EQ(clip->defaultAnimation(), "idle");
    EXPECT_EQ(shown(*clip), "i@0,0");
    EXPECT_FALSE(clip->isLooping());
    // Nothing was played, so steps leave the picture as it is.
    runtime.stepFrames(3);
    EXPECT_EQ(shown(*clip), "i@0,0");
}

TEST_F(PlaClipTest, AnAnimationWithoutOptionsTakesItsLabelAsId) {
    auto clip = newClip();
    // The options are kept in a variable because addAnimation writes the missing id into this same
    // bag.
    DynValue given = options({{"loop", true}});
    clip->addAnimation("walk", pictures({"a"}), given);
    EXPECT_EQ(given.get("id").text(), "walk"); // filled in place
    // Looping goes by id, not by label: run carries the id walk, so its end starts walk.
    clip->addAnimation("run", pictures({"b"}), options({{"id", "walk"}, {"loop", true}}));
    clip->play("run");
    runtime.stepFrames(2); // run ends and loops by its id: walk
    EXPECT_EQ(shown(*clip), "a@0,0");
    // Options that are not a bag count as none, and the animation is still added. c is frame 3
    // because walk and run take one frame each.
    for (const DynValue& junk : {DynValue("junk"), DynValue(7), DynValue::list({1})}) {
        clip->addAnimation("odd", pictures({"c"}), junk);
        clip->gotoAndStop(3);
        EXPECT_EQ(shown(*clip), "c@0,0") << junk.text();
    }
}

TEST_F(PlaClipTest, AFrameWithoutImageOrGroupEndsTheBuilding) {
    auto clip = newClip();
    dyn::List frames = pictures({"a", "b", "c"});
    // The second frame loses its group, so building stops there: a stays in the clip, and c is not
    // reached although it is complete.
    frames[1].asBag().remove("group");
    // The two messages are looked for in the log, so traces are sent there before the building
    // starts.
    Tes::setTracesToLog(true);
    runtime.clearLog();
    clip->addAnimation("walk", frames);
    EXPECT_TRUE(runtime.logContains("PlaClip: erreur dans addAnimation() : Les Objets de la liste "
                                    "ne sont pas correctement calibrés"));
    EXPECT_TRUE(runtime.logContains("PlaClip: erreur dans addAnimation() : ils doivent avoir au "
                                    "moins les deux paramètres : image et group"));
    frames = pictures({"d", "e"});
    // An empty image counts as a missing one. It is the first frame here, so run adds no step and
    // the total stays at 1.
    frames[0].asBag().set("image", "");
    clip->addAnimation("run", frames);
    EXPECT_EQ(clip->totalFrames(), 1);
    EXPECT_EQ(requestedImages(), (std::vector<std::string>{"G/a"}));
}

TEST_F(PlaClipTest, AnimationsWithoutStepsNeitherShowNorSpin) {
    auto clip = newClip();
    int ends = 0;
    dyn::List frames = pictures({"a", "b"});
    // A number of 0 and one that can't be read both give a frame without steps.
    frames[0].asBag().set("number", 0);
    frames[1].asBag().set("number", "none");
    clip->addAnimation("empty", frames, options({{"loop", true}, {"callEnd", counting(ends)}}));
    clip->play("empty");
    EXPECT_EQ(run(*clip, 5), (Seen{"-", "-", "-", "-", "-", "-"}));
    // A looping animation without steps ends as soon as it starts. Restarting it within the same
    // step would never finish, so each step allows one end: 5 steps, 5 calls.
    EXPECT_EQ(ends, 5); // one end per step, never more
    EXPECT_EQ(clip->totalFrames(), 0);
    EXPECT_EQ(clip->currentFrame(), 0);
    // Frames without steps request no container, so no picture would be loaded for them.
    EXPECT_TRUE(requestedImages().empty());

    auto bare = newClip("bare");
    // play without a label on a clip that has no animations has to do nothing.
    bare->play();
    runtime.stepFrames(3);
    EXPECT_EQ(shown(*bare), "-");
}

TEST_F(PlaClipTest, AnUnknownLabelIsReportedAndChangesNothing) {
    auto clip = newClip();
    clip->addAnimation("walk", pictures({"a", "b"}), options({{"loop", true}}));
    runtime.clearLog();
    // Both play and stop check the label, and each writes one report.
    clip->play("fly");
    clip->stop("fly");
    EXPECT_FALSE(clip->isLooping());
    // The label stays empty because standing on the default picture does not count as playing it.
    EXPECT_EQ(clip->currentLabel(), "");
    const auto reports = errorReports(runtime.logLines());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0],
              (std::vector<std::string>{"Erreur dans la fonction play() de PlaClip",
                                        "L'animation «fly» n'existe pas dans le clip «hero»."}));
    runtime.stepFrames(2);
    EXPECT_EQ(shown(*clip), "a@0,0");
}

TEST_F(PlaClipTest, SteppingStopsWithTheLayersEventGroupAndWithStop) {
    auto clip = newClip();
    clip->addAnimation("walk", pictures({"a", "b", "c", "d"}), options({{"loop", true}}));
    clip->play("walk");
    runtime.stepFrames(2);
    ASSERT_EQ(shown(*clip), "b@0,0");
    // Switching the group off pauses the clip without touching its state: after three idle frames
    // the next active step goes from b to c.
    LuEvent::changeEventGlobalGroup("enterFrame", EVENTS, false);
    runtime.stepFrames(3);
    EXPECT_EQ(shown(*clip), "b@0,0");
    LuEvent::changeEventGlobalGroup("enterFrame", EVENTS, true);
    runtime.stepFrame();
    EXPECT_EQ(shown(*clip), "c@0,0");
    clip->stop();
    // stop goes further than the pause and removes the clip's own event from the group.
    EXPECT_FALSE(LuEvent::isGlobalEvent("enterFrame", "hero", EVENTS));
    runtime.stepFrames(2);
    EXPECT_EQ(shown(*clip), "c@0,0");
}

TEST_F(PlaClipTest, DestroyFromCallEndPreventsTheNextAnimation) {
    auto clip = newClip();
    // destroy runs inside the step that ends jump. The clip must notice this when the call
    // returns, or it would go on to start idle.
    const DynValue destroy = DynValue(makeFunction([&clip] { clip->destroy(); }));
    clip->addAnimation("idle", pictures({"i"}));
    clip->addAnimation("jump", pictures({"j"}), options({{"next", "idle"}, {"callEnd", destroy}}));
    clip->play("jump");
    // Step 1 shows j again; step 2 ends jump and makes the call.
    runtime.stepFrames(2);
    EXPECT_FALSE(clip->exists());
    EXPECT_FALSE(clip->isLooping());
    EXPECT_EQ(shown(*clip), "-");
    EXPECT_TRUE(requestedImages().empty());
    EXPECT_FALSE(LuEvent::isGlobalEvent("enterFrame", "hero", EVENTS));
    // A destroyed clip ignores play, even for a label it once had.
    clip->play("idle");
    runtime.stepFrames(2);
    EXPECT_EQ(shown(*clip), "-");
}

// Frame numbers run across animations: walk takes 1 for a and 2 to 3 for b, run takes 4 for c and
// 5 for d.
TEST_F(PlaClipTest, FramesRunEndToEndThroughTheAnimationsInOrder) {
    auto clip = newClip();
    dyn::List walk = pictures({"a", "b"});
    walk[1].asBag().set("number", 2);
    clip->addAnimation("walk", walk);
    clip->addAnimation("run", pictures({"c", "d"}));
    EXPECT_EQ(clip->totalFrames(), 5);
    EXPECT_EQ(clip->currentLabels().text(), "[object Object],[object Object]");
    // A label's frame is the first step of its animation, here 3 + 1.
    EXPECT_EQ(clip->currentLabels().asList()[1].get("frame").number(), 4);
    // Numbers out of range are clamped, so 0 shows frame 1 and 99 shows frame 5.
    const std::pair<double, std::string> cases[] = {{1, "a@0,0"}, {3, "b@0,0"}, {4, "c@0,0"},
                                                    {5, "d@0,0"}, {0, "a@0,0"}, {99, "d@0,0"}};
    for (const auto& [frame, picture] : cases) {
        clip->gotoAndStop(frame);
        EXPECT_EQ(shown(*clip), picture) << frame;
        EXPECT_EQ(clip->currentFrame(), std::clamp(frame, 1.0, 5.0)) << frame;
    }
    // Frame 3 is b's second step, so playing resumes in the middle of that picture. It stays
    // within walk and does not run on into c.
    clip->gotoAndPlay(3);
    EXPECT_EQ(clip->currentLabel(), "walk");
    EXPECT_EQ(run(*clip, 3), (Seen{"b@0,0", "b@0,0", "b@0,0", "b@0,0"}));
    runtime.stepFrame(); // walk ended: the default, walk, comes back
    EXPECT_EQ(shown(*clip), "a@0,0");
    EXPECT_EQ(clip->currentFrame(), 1);
}

} // namespace
