/*
 * Checks what a play through LuAudio opens in the runtime and what it refuses. Sounds go into
 * named groups, options come together from the group, the sound and the single play, and the
 * resulting channel is read back from the runtime's event lines. Some refusals, such as a busy id
 * or a full stack, are silent, while missing groups or sounds and unfinished loads are written to
 * the log, whose texts are compared word for word. The tests also cover removal and the random
 * choice of noise groups.
 */
#include "support/ErrorReports.h"
#include "vexa/lumo/media/AudioFixture.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

class LuAudioPlayTest : public AudioFixture {};

// LuAudio counts volumes in percent and the runtime as a fraction of 1. With the master at 100,
// the group at 50, the sound at 30 and the channel at 80, the product is 12 percent, or 0.12 in
// the runtime.
TEST_F(LuAudioPlayTest, AChannelPlaysAtTheProductOfTheFourVolumes) {
    addLoaded("roll", "sound", DynValue::bag({{"volume", 30}}));
    LuAudio::play("roll", "sound");
    ASSERT_EQ(runtime.audio().events(), Strings{"play roll.mp3 #1 at 0 ms, 0 repeats, volume 0.3"});

    LuAudio::getGroup("sound")->setVolume(50);
    LuAudio::getAudio("roll", "sound")->pro().getChannel()->setVolume(80);
    EXPECT_EQ(LuAudio::getAudio("roll", "sound")->pro().getChannel()->applyVolume(), 12);
    EXPECT_DOUBLE_EQ(runtime.audio().channels()[0].volume, 0.5 * 0.3 * 0.8);
}

// Out-of-range values are clamped to 0 and 100, and NaN is read as 100. The NaN case comes after
// the one that leaves the master at 0, so its 100 cannot be a left-over value.
TEST_F(LuAudioPlayTest, MasterVolumeClampsAndEveryChannelFollowsAtOnce) {
    addLoaded("click", "sound");
    addLoaded("music", "music");
    LuAudio::play("click", "sound");
    LuAudio::play("music", "music", DynValue::bag({{"volume", 50}}));
    struct Case {
        double set;
        double read;
    };
    for (const Case& c : {Case{150, 100}, Case{-5, 0}, Case{40, 40}, Case{INFINITY, 100},
                          Case{-INFINITY, 0}, Case{NAN, 100}}) {
        LuAudio::setVolume(c.set);
        EXPECT_EQ(LuAudio::volume(), c.read) << c.set;
        EXPECT_DOUBLE_EQ(runtime.audio().channels()[0].volume, c.read / 100) << c.set;
        // The music was played at 50, so its channel stays at half of the master: a master of 40
        // gives 0.4 for the click and 0.2 for the music.
        EXPECT_DOUBLE_EQ(runtime.audio().channels()[1].volume, c.read / 200) << c.set;
    }
}

// A play whose id is still sounding is dropped without a report and without touching the running
// channel. The id belongs to the channel only while that plays, so the same request succeeds after
// the end.
TEST_F(LuAudioPlayTest, PlaysWithoutIdNumberTheChannelsAndAGivenIdStillPlayingIsIgnored) {
    addLoaded("click", "sound");
    LuAudio::play("click", "sound");
    LuAudio::play("click", "sound");
    const std::shared_ptr<LuSound> click = LuAudio::getAudio("click", "sound");
    EXPECT_EQ(click->pro().listChannel(), (Strings{"_1", "_2"}));
    LuAudio::play("click", "sound", {}, DynValue::bag({{"id", "_2"}}));
    EXPECT_EQ(runtime.audio().playing(), (std::vector<int>{1, 2}));
    EXPECT_EQ(click->info().number, 2);
    EXPECT_EQ(click->info().numero, 3);
    EXPECT_TRUE(runtime.logLines().empty());

    // Ends the channel opened last, "_2", and leaves "_1" playing.
    ASSERT_TRUE(endLastOf("click.mp3"));
    EXPECT_EQ(click->pro().listChannel(), Strings{"_1"});
    LuAudio::play("click", "sound", {}, DynValue::bag({{"id", "_2"}}));
    EXPECT_EQ(click->pro().listChannel(), (Strings{"_1", "_2"})) << "the id is free again";
}

// The limit counts channels that are playing, not plays made: the second play is dropped silently,
// and the third passes because the first channel has ended. The dropped play must not give its
// play call either.
TEST_F(LuAudioPlayTest, StackCapsTheChannelsOfASound) {
    addLoaded("click", "sound", {}, DynValue::bag({{"stack", 1}}));
    LuAudio::play("click", "sound", {}, notedCalls("first"));
    LuAudio::play("click", "sound", {}, notedCalls("second"));
    EXPECT_EQ(playsOf("click.mp3"), 1);
    EXPECT_EQ(order, Strings{"first Play"});
    EXPECT_TRUE(runtime.logLines().empty());
    ASSERT_TRUE(endLastOf("click.mp3"));
    LuAudio::play("click", "sound", {}, notedCalls("third"));
    EXPECT_EQ(playsOf("click.mp3"), 2);
}

// The later level wins key by key. The position 200 of the sound replaces the group's 100, the
// group's loopReal 1 survives in the first play, and the second play replaces it with 3 while
// keeping the position.
TEST_F(LuAudioPlayTest, OptionsMergeGroupThenSoundThenPlay) {
    LuAudio::addGroup("sound", {}, DynValue::bag({{"position", 100}, {"loopReal", 1}}));
    addLoaded("click", "sound", {}, DynValue::bag({{"position", 200}}));
    LuAudio::play("click", "sound");
    LuAudio::play("click", "sound", {}, DynValue::bag({{"loopReal", 3}}));
    EXPECT_EQ(runtime.audio().events(),
              (Strings{"play click.mp3 #1 at 200 ms, 1 repeats, volume 1",
                       "play click.mp3 #2 at 200 ms, 3 repeats, volume 1"}));
    const DynValue options = LuAudio::getAudio("click", "sound")->pro().getChannel("_2")->param();
    // Keys that no level has set are filled with defaults, here hasCall and a stack of 50, so a
    // channel's options can be read without testing for missing keys.
    EXPECT_TRUE(options.get("hasCall").truthy());
    EXPECT_EQ(options.get("stack").number(), 50);
}

// Each refused play leaves one report and neither a channel nor a play call. The lookup tells a
// missing group, a missing sound and a sound still loading apart.
TEST_F(LuAudioPlayTest, MissingOrLoadingSoundsAreReportedAndNeverPlay) {
    ASSERT_TRUE(LuAudio::add("click", "sound", "click.mp3"));
    LuAudio::play("click", "sound", {}, notedCalls("click"));
    LuAudio::play("other", "sound");
    LuAudio::play("click", "nowhere");
    EXPECT_TRUE(runtime.audio().channels().empty());
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(errorReports(runtime.logLines()),
              (std::vector<Strings>{{"Erreur dans la fonction play() de LuAudio",
                                     "L'audio «click» du groupe «sound» n'est pas encore chargé."},
                                    {"Erreur dans la fonction play() de LuAudio",
                                     "L'audio «other» n'existe pas dans le groupe «sound»."},
                                    {"Erreur dans la fonction play() de LuAudio",
                                     "Le groupe «nowhere» n'existe pas."}}));

    runtime.clearLog();
    // 5 of 10 bytes is not enough: a sound becomes playable only when its load stands at 100.
    runtime.audio().reportLoad("click.mp3", 5, 10);
    LuAudio::play("click", "sound");
    EXPECT_TRUE(runtime.audio().channels().empty()) << "half loaded";
    runtime.audio().reportLoad("click.mp3", 10, 10);
    LuAudio::play("click", "sound");
    EXPECT_EQ(runtime.audio().channels().size(), 1u);
}

// The same lookup failure is reported under the name of the function the caller used, so the
// reports follow the five calls in order.
TEST_F(LuAudioPlayTest, EachOperationNamesItselfInItsReports) {
    LuAudio::addGroup("sound");
    LuAudio::stop("x", "sound");
    EXPECT_FALSE(LuAudio::remove("x", "nowhere"));
    EXPECT_EQ(LuAudio::getAudio("x", "sound"), nullptr);
    LuAudio::stopGroup("nowhere");
    EXPECT_FALSE(LuAudio::removeGroup("nowhere"));
    EXPECT_EQ(
        errorReports(runtime.logLines()),
        (std::vector<Strings>{
            {"Erreur dans la fonction stop() de LuAudio",
             "L'audio «x» n'existe pas dans le groupe «sound»."},
            {"Erreur dans la fonction remove() de LuAudio", "Le groupe «nowhere» n'existe pas."},
            {"Erreur dans la fonction getAudio() de LuAudio",
             "L'audio «x» n'existe pas dans le groupe «sound»."},
            {"Erreur dans la fonction stopGroup() de LuAudio", "Le groupe «nowhere» n'existe pas."},
            {"Erreur dans la fonction removeGroup() de LuAudio",
             "Le groupe «nowhere» n'existe pas."}}));
}

// The prefix in pathInit is put before both paths, and the report shows them in that full form.
// The refused add starts no load and leaves the path of the first sound in place.
TEST_F(LuAudioPlayTest, ASecondSoundOfTheSameNameIsRefusedWithBothPaths) {
    LuAudio::pathInit = "ZZZ/";
    ASSERT_TRUE(LuAudio::add("click", "sound", "audio/click.mp3"));
    EXPECT_FALSE(LuAudio::add("click", "sound", "audio/other.mp3"));
    EXPECT_EQ(LuAudio::getAudio("click", "sound")->info().path(), "ZZZ/audio/click.mp3");
    EXPECT_EQ(runtime.audio().pendingLoads(), Strings{"ZZZ/audio/click.mp3"});
    EXPECT_EQ(errorReports(runtime.logLines()),
              (std::vector<Strings>{{"Erreur dans la fonction add() de LuAudio",
                                     "L'Audio de nom «click» existe déjà dans le groupe «sound»",
                                     "son lien est : ZZZ/audio/click.mp3",
                                     "lien tenté : ZZZ/audio/other.mp3"}}));
}

// Missing keys are written into the caller's own bags, while given ones such as unity keep their
// value. Code that passes one bag to several calls will therefore find it already filled the
// second time.
TEST_F(LuAudioPlayTest, GroupsAndSoundsCompleteTheirBagsInPlace) {
    DynValue groupValue = DynValue::bag({{"volume", 70}});
    DynValue groupParam = DynValue::bag({{"unity", true}});
    EXPECT_TRUE(LuAudio::addGroup("music", groupValue, groupParam));
    EXPECT_FALSE(LuAudio::addGroup("music"));
    EXPECT_EQ(LuAudio::getGroup("music")->volume(), 70);
    for (const char* key : {"stack", "loop", "loopReal", "position", "fadeIn", "fadeOut"}) {
        EXPECT_TRUE(groupParam.asBag().has(key)) << key;
    }
    EXPECT_TRUE(groupParam.get("unity").truthy());
    DynValue soundValue = DynValue::bag();
    LuAudio::add("theme", "music", "theme.mp3", soundValue);
    // The default volume of a sound is 100 and does not copy the group's 70; the group volume is
    // multiplied in as a separate factor.
    EXPECT_EQ(soundValue.get("volume").number(), 100);
    EXPECT_EQ(LuAudio::listGroups(), Strings{"music"});
    EXPECT_EQ(LuAudio::getAudio("theme", "music")->info().pathType(), "extern");
}

// A playing sound is stopped with its stop call before it goes. A sound that is still loading has
// no channel to stop, but its pending load has to be dropped so that a late answer finds no
// listener.
TEST_F(LuAudioPlayTest, RemoveStopsALoadedSoundAndForgetsALoadingOne) {
    addLoaded("click", "sound");
    LuAudio::add("roll", "sound", "roll.mp3");
    LuAudio::play("click", "sound", {}, notedCalls("click"));
    EXPECT_TRUE(LuAudio::remove("click", "sound"));
    EXPECT_TRUE(LuAudio::remove("roll", "sound"));
    EXPECT_EQ(order, (Strings{"click Play", "click Stop"}));
    EXPECT_TRUE(runtime.audio().playing().empty());
    EXPECT_TRUE(runtime.audio().pendingLoads().empty()) << "the load is no longer listened to";
    EXPECT_TRUE(LuAudio::getGroup("sound")->listByName().empty());
    EXPECT_TRUE(LuAudio::removeGroup("sound"));
    EXPECT_EQ(LuAudio::getGroup("sound"), nullptr);
    EXPECT_TRUE(LuAudio::listGroups().empty());
}

TEST_F(LuAudioPlayTest, NoiseGroupsPlayOneChoiceAtRandom) {
    addLoaded("a", "sound");
    addLoaded("b", "sound");
    EXPECT_TRUE(LuAudio::addNoiseGroup("steps"));
    // A second noise group of the same name is refused by the return value alone; the reports at
    // the end of the test hold no line for it.
    EXPECT_FALSE(LuAudio::addNoiseGroup("steps"));
    EXPECT_TRUE(LuAudio::addNoise(
        "walk", "steps",
        {DynValue::bag({{"name", "a"}, {"group", "sound"}}),
         DynValue::bag(
             {{"name", "b"}, {"group", "sound"}, {"value", DynValue::bag({{"volume", 50}})}})}));
    EXPECT_FALSE(LuAudio::addNoise("walk", "steps", {}));
    // Fixes the random draw: 0.99 falls on the last of the two entries, so "b" is played, at the
    // volume of 50 given in its entry.
    runtime.setRandomValues({0.99});
    LuAudio::playNoise("walk", "steps");
    EXPECT_EQ(runtime.audio().events(), Strings{"play b.mp3 #1 at 0 ms, 0 repeats, volume 0.5"});

    // An entry without a group is accepted here and only reported when it is played, since
    // addNoise() does not check the entries.
    LuAudio::addNoise("broken", "steps", {DynValue::bag({{"name", "a"}})});
    LuAudio::playNoise("broken", "steps");
    EXPECT_TRUE(LuAudio::removeNoise("walk", "steps"));
    EXPECT_FALSE(LuAudio::removeNoise("walk", "steps"));
    LuAudio::playNoise("walk", "steps");
    // The broken and the removed noise have opened nothing, so the only channel is that of the
    // first playNoise().
    EXPECT_EQ(runtime.audio().channels().size(), 1u);
    const std::string missing = "Le Noise de nom «walk» n'existe pas dans le groupe «steps»";
    EXPECT_EQ(errorReports(runtime.logLines()),
              (std::vector<Strings>{
                  {"Erreur dans la fonction addNoise() de LuAudio",
                   "Le Noise de nom «walk» existe déjà dans le groupe «steps»"},
                  {"Erreur dans la fonction playNoise() de LuAudio",
                   "Le Noise de nom «broken» n'existe pas dans le groupe «steps» n'a pas son "
                   "contenu correctement calibré.",
                   "Les éléments doivent être des objets avec au minimum les clés : group et name"},
                  {"Erreur dans la fonction removeNoise() de LuAudio", missing},
                  {"Erreur dans la fonction playNoise() de LuAudio", missing}}));
}

} // namespace
