/*
 * Moves LuAudio fades, repetitions and chained plays forward by hand and compares what they leave
 * behind. A test registers loaded sounds with their options, plays them with calls that write
 * lines such as "theme Play" into `order`, then advances frames with step() or ends a channel with
 * endLastOf(). Volumes can therefore be checked after an exact number of frames. The lists of
 * running fades, the notes in `order` and the runtime's own channels are read side by side,
 * because a channel can be stopped for LuAudio while it still sounds in the runtime.
 */
#include "vexa/lumo/media/AudioFixture.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Strings = std::vector<std::string>;

class LuAudioFadeTest : public AudioFixture {};

// Steps of 100 / n that fall just short of 100 after n steps: the clamp of one more ends the
// fade.
int expectedFrames(int n) {
    // A fade of 4 frames adds 25 four times and lands on 100 exactly. One of 12 adds 8.33... and
    // its rounded sum is still below 100 after 12 frames, so it takes a 13th. The set holds only
    // for steps summed one at a time; another way of computing the volume could need other
    // entries.
    static const std::set<int> oneMore{12, 14, 17, 21, 23, 26, 28, 30};
    return n + (oneMore.contains(n) ? 1 : 0);
}

class LuAudioFadeFramesTest : public AudioFixture, public testing::WithParamInterface<int> {};

// Runs one full fade in and one full fade out for each n and counts the frames of both. The two
// must match the same expected count, so the way down has to round like the way up.
TEST_P(LuAudioFadeFramesTest, AFadeInAndAFadeOutTakeTheirFramesUnderExactComparison) {
    const int n = GetParam();
    addLoaded("theme", "music", {}, DynValue::bag({{"fadeIn", n}, {"fadeOut", n}}));
    LuAudio::play("theme", "music", {}, notedCalls("theme"));
    const std::shared_ptr<LuSoundChannel> channel =
        LuAudio::getAudio("theme", "music")->pro().getChannel();
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->volume(), 0);
    EXPECT_EQ(runtime.audio().channels()[0].volume, 0) << "starts silent";
    int frames = 0;
    // The bound of 100 frames turns a fade that never opens the channel into a failed comparison
    // instead of an endless loop.
    while (!channel->open && frames < 100) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, expectedFrames(n));
    EXPECT_EQ(channel->volume(), 100);
    EXPECT_EQ(LuAudio::numberFadeIn(), 0u);

    LuAudio::stop("theme", "music");
    // Stopping clears `active` at once, but the sound plays on until its fade out has run. The
    // stop call comes only at that end, which is why the loop below waits for "theme Stop".
    EXPECT_FALSE(channel->active);
    EXPECT_EQ(LuAudio::numberFadeOut(), 1u);
    frames = 0;
    while (order.back() != "theme Stop" && frames < 100) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, expectedFrames(n));
    EXPECT_EQ(runtime.audio().channels()[0].volume, 0);
    EXPECT_TRUE(runtime.audio().playing().empty());
    EXPECT_EQ(LuAudio::numberFadeOut(), 0u);
    EXPECT_EQ(LuAudio::getAudio("theme", "music")->info().number, 0);
}

INSTANTIATE_TEST_SUITE_P(UpToThirty, LuAudioFadeFramesTest, testing::Range(1, 31));

// NaN, infinity, a negative number and a text that is no number are treated as no fade: the
// channel does not enter the fade-in list, and the stop call is noted without a single step().
TEST_F(LuAudioFadeTest, FadeCountsThatAreNoPositiveNumbersMeanNoFade) {
    for (const DynValue& frames :
         {DynValue(NAN), DynValue(INFINITY), DynValue(-10), DynValue("abc")}) {
        // The same name is added again on each pass, and a second sound of one name in a group
        // would be refused, so the manager is emptied first.
        LuAudio::reset();
        addLoaded("theme", "music", {}, DynValue::bag({{"fadeIn", frames}, {"fadeOut", frames}}));
        LuAudio::play("theme", "music", {}, notedCalls("theme"));
        EXPECT_EQ(LuAudio::numberFadeIn(), 0u) << frames.text();
        LuAudio::stop("theme", "music");
        EXPECT_EQ(order.back(), "theme Stop") << frames.text();
    }
}

// The fade in runs 25, 50, 75, 100 although the play asked for a volume of 30, since that volume
// is a separate factor from the channel's own.
TEST_F(LuAudioFadeTest, AFadeOutStartsFromThePresentFactorAndAFadeInAlwaysEndsAtFull) {
    addLoaded("theme", "music", {}, DynValue::bag({{"fadeIn", 4}, {"fadeOut", 4}}));
    LuAudio::play("theme", "music", DynValue::bag({{"volume", 30}}));
    const auto channel = LuAudio::getAudio("theme", "music")->pro().getChannel();
    step(4);
    EXPECT_EQ(channel->volume(), 100) << "whatever volume the play gave";
    // Each frame of a 4-frame fade out takes 25 off, whatever the starting point. From 50 the
    // channel is therefore silent after two frames, not four.
    channel->setVolume(50);
    LuAudio::stop("theme", "music");
    step(2);
    EXPECT_EQ(runtime.audio().playing(), std::vector<int>{}) << "50 - 25 - 25";
}

// A stop during a fade out is ignored unless it is forced. The second stop of "a" does not carry
// hasCall false, so "a Stop" would appear in `order` if it were honoured.
TEST_F(LuAudioFadeTest, StopWithoutCallLetsTheFadeRunSilentlyAndASecondStopIsIgnored) {
    addLoaded("theme", "music", {}, DynValue::bag({{"fadeOut", 10}}));
    LuAudio::play("theme", "music", {}, notedCalls("a"));
    LuAudio::stop("theme", "music", DynValue::bag({{"hasCall", false}}));
    step(5);
    LuAudio::stop("theme", "music");
    step(5);
    EXPECT_TRUE(runtime.audio().playing().empty());
    EXPECT_EQ(order, Strings{"a Play"});

    LuAudio::play("theme", "music", {}, notedCalls("b"));
    LuAudio::stop("theme", "music");
    step(3);
    // isForced ends the fade after 3 of its 10 frames and gives the stop call at once. The ten
    // steps that follow run past the 7 frames left, so a fade still in the list would show up as a
    // second "b Stop".
    LuAudio::stop("theme", "music", DynValue::bag({{"isForced", true}}));
    EXPECT_EQ(order, (Strings{"a Play", "b Play", "b Stop"}));
    EXPECT_TRUE(runtime.audio().playing().empty());
    step(10);
    EXPECT_EQ(order.size(), 3u) << "no second stop call from the fade";
}

TEST_F(LuAudioFadeTest, FadesAdvanceOnlyWhileTheHandlerIsRegistered) {
    addLoaded("theme", "music", {}, DynValue::bag({{"fadeIn", 2}}));
    LuAudio::removeGlobalLoop();
    LuAudio::play("theme", "music");
    step(5);
    EXPECT_EQ(LuAudio::numberFadeIn(), 1u);
    LuAudio::defineGlobalLoop();
    // A second registration must not add a second handler. With fadeIn 2 a frame adds 50, so two
    // handlers would bring the channel to 100 in the single step below.
    LuAudio::defineGlobalLoop();
    step(1);
    EXPECT_EQ(LuAudio::getAudio("theme", "music")->pro().getChannel()->volume(), 50)
        << "one handler, however often defined";
}

// Automatic ids are numbered per sound, so the channels of "a" and "b" share one id. Fades tracked
// by id alone would lose one of the two; both have to be counted and both have to reach their stop
// call.
TEST_F(LuAudioFadeTest, ChannelsOfTwoSoundsWithTheSameIdEachFadeToTheirEnd) {
    LuAudio::addGroup("sound", {}, DynValue::bag({{"fadeOut", 3}}));
    addLoaded("a", "sound");
    addLoaded("b", "sound");
    LuAudio::play("a", "sound", {}, notedCalls("a"));
    LuAudio::play("b", "sound", {}, notedCalls("b"));
    LuAudio::stopGroup("sound");
    EXPECT_EQ(LuAudio::numberFadeOut(), 2u);
    step(3);
    EXPECT_EQ(order, (Strings{"a Play", "b Play", "a Stop", "b Stop"}));
    EXPECT_TRUE(runtime.audio().playing().empty());
}

// Playing "b" in a unity group stops "a" through its fade out, so both sound for ten frames. After
// five of them "a" has gone from 100 to 50 and "b" from 0 to 50.
TEST_F(LuAudioFadeTest, AUnityGroupFadesTheOtherSoundOutWhileTheNewOneFadesIn) {
    LuAudio::addGroup(
        "music", {},
        DynValue::bag({{"unity", 1}, {"fadeIn", 10}, {"fadeOut", 10}, {"loop", "inf"}}));
    addLoaded("a", "music");
    addLoaded("b", "music");
    LuAudio::play("a", "music", {}, notedCalls("a"));
    step(10);
    const auto first = LuAudio::getAudio("a", "music")->pro().getChannel();
    EXPECT_TRUE(first->open);
    LuAudio::play("b", "music", {}, notedCalls("b"));
    const auto second = LuAudio::getAudio("b", "music")->pro().getChannel();
    EXPECT_FALSE(first->active);
    EXPECT_EQ(second->volume(), 0);
    step(5);
    EXPECT_EQ(first->volume(), 50);
    EXPECT_EQ(second->volume(), 50);
    step(5);
    EXPECT_EQ(second->volume(), 100);
    EXPECT_TRUE(second->open);
    EXPECT_EQ(order, (Strings{"a Play", "b Play", "a Stop"}));
    // The runtime numbers its channels from 1 in order of opening, so 2 is the channel of "b".
    EXPECT_EQ(runtime.audio().playing(), std::vector<int>{2});
}

// The group has no fadeOut, so "a", only three frames into its fade in, is cut at once and its
// stop call comes before the play call of "b". Its entry must also leave the fade-in list, or the
// list would hold two.
TEST_F(LuAudioFadeTest, UnityStopsAFadingInSoundAndTheNewPlayStartsAtOnce) {
    LuAudio::addGroup("music", {}, DynValue::bag({{"unity", true}, {"fadeIn", 10}}));
    addLoaded("a", "music");
    addLoaded("b", "music");
    LuAudio::play("a", "music", {}, notedCalls("a"));
    step(3);
    LuAudio::play("b", "music", {}, notedCalls("b"));
    EXPECT_EQ(order, (Strings{"a Play", "a Stop", "b Play"}));
    EXPECT_EQ(LuAudio::listFadeIn().size(), 1u);
    EXPECT_EQ(LuAudio::listFadeIn().front()->sound(), LuAudio::getAudio("b", "music"));
}

// Each ended channel is replaced by a new one in the runtime, so one play and five repetitions
// make six plays. The end call does not come; only the stop finishes the sound.
TEST_F(LuAudioFadeTest, LoopInfRepeatsUntilStoppedAndNeverEnds) {
    addLoaded("theme", "music", {}, DynValue::bag({{"loop", "inf"}}));
    LuAudio::play("theme", "music", {}, notedCalls("theme"));
    for (int repetition = 0; repetition < 5; ++repetition) {
        ASSERT_TRUE(endLastOf("theme.mp3"));
    }
    EXPECT_EQ(playsOf("theme.mp3"), 6);
    LuAudio::stop("theme", "music");
    EXPECT_EQ(order, (Strings{"theme Play", "theme Loop", "theme Loop", "theme Loop", "theme Loop",
                              "theme Loop", "theme Stop"}));
    EXPECT_EQ(LuAudio::getAudio("theme", "music")->info().number, 0);
}

TEST_F(LuAudioFadeTest, ANumberedLoopPlaysOnceMoreThanItsCountThenEnds) {
    addLoaded("click", "sound", {}, DynValue::bag({{"loop", 2}}));
    LuAudio::play("click", "sound", {}, notedCalls("click"));
    // endLastOf() returns false once no channel of the file is left to end, which closes the loop
    // after the third play.
    while (endLastOf("click.mp3")) {
    }
    EXPECT_EQ(playsOf("click.mp3"), 3);
    EXPECT_EQ(order, (Strings{"click Play", "click Loop", "click Loop", "click End"}));
    // Counts that are negative, NaN or no number give no repetition: the first end is already the
    // final one.
    for (const DynValue& loop : {DynValue(-1), DynValue(NAN), DynValue("x")}) {
        order.clear();
        LuAudio::play("click", "sound", {}, notedCalls("again", DynValue::bag({{"loop", loop}})));
        ASSERT_TRUE(endLastOf("click.mp3"));
        EXPECT_EQ(order, (Strings{"again Play", "again End"})) << loop.text();
    }
}

// After 2 of 4 frames the volume is 50. The repetition opens a second runtime channel, which has
// to start at 0.5 and rise from there. LuAudio still counts one channel, because a repetition
// continues the play and is not a new one.
TEST_F(LuAudioFadeTest, AFadeContinuesAcrossARepetition) {
    addLoaded("theme", "music", {}, DynValue::bag({{"loop", "inf"}, {"fadeIn", 4}}));
    LuAudio::play("theme", "music");
    step(2);
    ASSERT_TRUE(endLastOf("theme.mp3"));
    EXPECT_EQ(runtime.audio().channels()[1].volume, 0.5) << "the repetition takes the volume";
    step(2);
    EXPECT_EQ(runtime.audio().channels()[1].volume, 1);
    EXPECT_EQ(LuAudio::numberFadeIn(), 0u);
    EXPECT_EQ(LuAudio::getAudio("theme", "music")->info().number, 1);
}

// The next sound of the chain starts before the end call of the previous one, so "b Play" stands
// ahead of "a End". An entry without a group, like "b", is looked up in the group of the first
// sound; "c" names its own.
TEST_F(LuAudioFadeTest, AnAmalgamPlaysItsSoundsOneAfterTheOther) {
    addLoaded("a", "sound");
    addLoaded("b", "sound");
    addLoaded("c", "other");
    const DynValue chain = DynValue::list(
        {DynValue::bag({{"name", "b"}, {"param", notedCalls("b")}}),
         DynValue::bag({{"name", "c"}, {"group", "other"}, {"param", notedCalls("c")}})});
    LuAudio::play("a", "sound", {}, notedCalls("a", DynValue::bag({{"amalgam", chain}})));
    EXPECT_EQ(chain.asList().size(), 2u) << "the caller's list is left alone";
    ASSERT_TRUE(endLastOf("a.mp3"));
    EXPECT_EQ(order, (Strings{"a Play", "b Play", "a End"}));
    ASSERT_TRUE(endLastOf("b.mp3"));
    EXPECT_EQ(order, (Strings{"a Play", "b Play", "a End", "c Play", "b End"}));
    ASSERT_TRUE(endLastOf("c.mp3"));
    EXPECT_EQ(order.back(), "c End");
    EXPECT_EQ(playsOf("a.mp3") + playsOf("b.mp3") + playsOf("c.mp3"), 3);
}

} // namespace
