/*
 * Checks how LuAudio turns the load state of its sounds into one percentage and one completion.
 * The fixture registers a progress and a completion call that both write into `order`, and the
 * tests then feed byte counts or failures through the runtime's audio. Removing a sound, losing
 * one to a failure or calling checkLoadComplete() can also finish a load, so `order` shows which
 * event triggered what. The completion clears both calls, and later loads stay unheard until new
 * ones are registered.
 */
#include "support/ErrorReports.h"
#include "vexa/lumo/media/AudioFixture.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

class LuAudioLoadTest : public AudioFixture {
protected:
    // The calls are registered before a test adds its first sound, so no early report is missed.
    LuAudioLoadTest() {
        LuAudio::addEventLoadProgress(
            makeFunction([this](DynValue percent) { order.push_back(percent.text()); }));
        LuAudio::addEventLoadComplete(noteName(order, "complete"));
    }
    void addFour() {
        for (const char* name : {"a", "b", "c", "d"}) {
            LuAudio::add(name, "sound", std::string(name) + ".mp3");
        }
    }
};

// Sounds of different groups count in the same mean, and each counts equally whatever its file
// size. Once b is full the values are 100, 100, 50 and 0, giving 62.5.
TEST_F(LuAudioLoadTest, ProgressIsTheMeanOverEverySoundAndCompletesOnce) {
    addFour();
    LuAudio::add("e", "other", "e.mp3");
    runtime.audio().reportLoad("e.mp3", 1, 1);
    runtime.audio().reportLoad("a.mp3", 8, 8);
    runtime.audio().reportLoad("b.mp3", 1, 2);
    runtime.audio().reportLoad("c.mp3", 5, 10);
    order.clear();
    // "e" is already at 100, so keeping it in the count would give 60 instead of 50 below.
    LuAudio::remove("e", "other");
    runtime.audio().reportLoad("d.mp3", 0, 3);
    EXPECT_EQ(order, Strings{"50"}) << "100, 50, 50 and 0";
    for (const char* name : {"b.mp3", "c.mp3"}) {
        runtime.audio().reportLoad(name, 10, 10);
    }
    runtime.audio().reportLoad("d.mp3", 3, 3);
    EXPECT_EQ(order, (Strings{"50", "62.5", "75", "100", "complete"}));
    LuAudio::add("late", "sound", "late.mp3");
    runtime.audio().reportLoad("late.mp3", 4, 4);
    EXPECT_EQ(order.size(), 5u) << "both calls are cleared by the completion";
    EXPECT_EQ(LuAudio::getAudio("d", "sound")->info().load, 100);
}

// The failed sound is taken out of the count, not kept at 0. The three sounds left are all at 100,
// so the mean jumps from 75 to 100 and the load completes.
TEST_F(LuAudioLoadTest, AFailedFileIsReportedLeavesItsGroupAndTheRestStillCompletes) {
    addFour();
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        runtime.audio().reportLoad(name, 2, 2);
    }
    EXPECT_EQ(order.back(), "75");
    runtime.audio().failLoad("d.mp3");
    EXPECT_EQ(order, (Strings{"25", "50", "75", "100", "complete"}));
    EXPECT_EQ(LuAudio::getGroup("sound")->listByName(), (Strings{"a", "b", "c"}));
    EXPECT_EQ(errorReports(runtime.logLines()),
              (std::vector<Strings>{{"Erreur dans la fonction add() de LuAudio",
                                     "Erreur lors du chargement de l'audio «d» dans le groupe "
                                     "«sound» au lien : ",
                                     "d.mp3"}}));
    runtime.clearLog();
    LuAudio::play("d", "sound");
    EXPECT_TRUE(runtime.audio().channels().empty());
}

// The first failure leaves one sound at 0, hence "0". The second leaves none, and an empty list
// counts as 100.
TEST_F(LuAudioLoadTest, MissingEmptyOrUndecodableFilesFailThroughTheRuntime) {
    runtime.addFile("empty.mp3", "");
    LuAudio::add("empty", "sound", "empty.mp3");
    LuAudio::add("missing", "sound", "missing.mp3");
    runtime.releaseAllReads();
    EXPECT_EQ(errorReports(runtime.logLines()).size(), 2u);
    EXPECT_TRUE(LuAudio::getGroup("sound")->listByName().empty());
    EXPECT_EQ(order, (Strings{"0", "100", "complete"})) << "nothing is left to wait for";
}

// The debug flag governs more than the log here: the failed sound also stays in its group, and
// neither progress nor completion follows.
TEST_F(LuAudioLoadTest, WithoutDebugModeFailuresAreNotHeard) {
    LuAudio::debugMode = false;
    LuAudio::add("a", "sound", "a.mp3");
    runtime.audio().failLoad("a.mp3");
    EXPECT_TRUE(runtime.logLines().empty());
    EXPECT_EQ(LuAudio::getGroup("sound")->listByName(), Strings{"a"});
    EXPECT_TRUE(order.empty());
}

TEST_F(LuAudioLoadTest, AListWithoutSoundsCompletesWhenChecked) {
    LuAudio::addGroup("music");
    LuAudio::checkLoadComplete();
    EXPECT_EQ(order, (Strings{"100", "complete"}));
    // The first check has used up and cleared the calls, so this one adds nothing to `order`.
    LuAudio::checkLoadComplete();
    EXPECT_EQ(order.size(), 2u);
}

// A check on unfinished loads is silent: it does not even report the present progress of 0.
TEST_F(LuAudioLoadTest, ACheckWhileSoundsLoadWaitsForThem) {
    addFour();
    LuAudio::checkLoadComplete();
    EXPECT_TRUE(order.empty());
}

// With a at 100 and b at 0 the mean is 50. Taking b away leaves only finished sounds, so the
// removal itself has to trigger the completion, as no further load report will come.
TEST_F(LuAudioLoadTest, RemovingTheLastLoadingSoundCompletesTheLoad) {
    LuAudio::add("a", "sound", "a.mp3");
    LuAudio::add("b", "sound", "b.mp3");
    runtime.audio().reportLoad("a.mp3", 1, 1);
    LuAudio::remove("b", "sound");
    EXPECT_EQ(order, (Strings{"50", "100", "complete"}));
}

} // namespace
