/*
 * Covers the choice of language, the conversion of seconds to frames, the memory of the current
 * music and the standard loading of assets. The language tests register strings in LuText and then
 * let Too::applyLanguage choose between a given language, the device's language and a default. The
 * loading tests serve XML files from TestRuntime, whose reads stay pending until released, so
 * progress in a PlaLoadList can be checked between one file and the next. Both fixtures also hold
 * a StaticsScope, since these modules keep their state in statics.
 */
#include "root/Too.h"

#include "plug/load/PlaLoadList.h"
#include "root/Def.h"
#include "support/SameValue.h"
#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/display/LuText.h"
#include "vexa/lumo/media/LuAudio.h"
#include "vexa/lumo/media/LuXML.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

platform::DeviceInfo deviceIn(const std::string& language) {
    platform::DeviceInfo device;
    device.language = language;
    return device;
}

// Gives strings in French and English only, so any other language code has no texts and must fall
// back. The text is added to its group before its strings are.
void addTexts() {
    LuText::add("text", "texts");
    LuText::addString("text", "texts", "fr", DynValue::bag({{"share", "Partager"}}));
    LuText::addString("text", "texts", "en", DynValue::bag({{"share", "Share"}}));
}

// The device's language, the language expected from it when the default is "en", and the string
// that shows which texts were really taken.
struct LanguageCase {
    const char* device;
    const char* chosen;
    const char* share;
};

class TooLanguageTest : public testing::TestWithParam<LanguageCase> {
protected:
    StaticsScope statics;
};

TEST_P(TooLanguageTest, FollowsTheDeviceWhenItsLanguageHasTexts) {
    TestRuntime runtime(deviceIn(GetParam().device));
    addTexts();
    Too::applyLanguage("en");
    EXPECT_EQ(Too::language(), GetParam().chosen);
    // Checking the text as well as the code proves that the strings follow the choice: "de" has
    // none, so the default "en" is chosen and "Share" comes out.
    EXPECT_TRUE(sameValue(Too::getText(), DynValue::bag({{"share", GetParam().share}})));
    EXPECT_TRUE(runtime.logLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, TooLanguageTest,
                         testing::Values(LanguageCase{"de", "en", "Share"},
                                         LanguageCase{"fr", "fr", "Partager"},
                                         LanguageCase{"en", "en", "Share"}),
                         [](const testing::TestParamInfo<LanguageCase>& info) {
                             // The language code becomes the suffix of the test name, so it must
                             // stay unique among the cases and hold only characters that
                             // googletest accepts in a name.
                             return std::string(info.param.device);
                         });

// This is a plain TEST_F on a parameterised fixture, so GetParam() has no value here and must not
// be called.
TEST_F(TooLanguageTest, AGivenLanguageWinsOverTheDevice) {
    TestRuntime runtime(deviceIn("de"));
    addTexts();
    Too::applyLanguage("en", "fr");
    EXPECT_EQ(Too::language(), "fr");
    // "it" has no strings, and neither has the device's "de", so the default, here "fr", is the
    // result.
    Too::applyLanguage("fr", "it");
    EXPECT_EQ(Too::language(), "fr");
    EXPECT_TRUE(sameValue(Too::getText(), DynValue::bag({{"share", "Partager"}})));
}

TEST_F(TooLanguageTest, WithoutTextsTheDefaultIsTakenAfterTheStoreReport) {
    TestRuntime runtime(deviceIn("fr"));
    // Even though the device asks for "fr", no group of texts has been registered to confirm it,
    // so the default stands and the missing group is logged.
    Too::applyLanguage("en");
    EXPECT_EQ(Too::language(), "en");
    EXPECT_TRUE(runtime.logContains("Le groupe «texts» n'existe pas."));
}

TEST(TooTest, ByFPSCutsTheFraction) {
    // The frame rate is a shared static, so it is saved here and restored at the end for the tests
    // that follow.
    const int frameRate = Def::FRAME_RATE;
    Def::FRAME_RATE = 30;
    EXPECT_EQ(Too::byFPS(0.5), 15);
    EXPECT_EQ(Too::byFPS(2), 60);
    Def::FRAME_RATE = 25;
    // 25 * 0.5 is 12.5 and gives 12, and 25 * 0.07 is 1.75 and gives 1; rounding to the nearest
    // would have made the second one 2.
    EXPECT_EQ(Too::byFPS(0.5), 12);
    EXPECT_EQ(Too::byFPS(0.07), 1);
    Def::FRAME_RATE = frameRate;
}

TEST(TooTest, TheCurrentMusicSurvivesAStopAndAnEmptyName) {
    TestRuntime runtime; // the plays of a music that is not registered are reported
    Too::playMusic("theme");
    EXPECT_EQ(Too::currentMusic(), "theme");
    // "stop" is a command and not a name: it leaves the remembered music in place, as do an empty
    // name and a call without one.
    Too::playMusic("stop");
    EXPECT_EQ(Too::currentMusic(), "theme");
    Too::playMusic("");
    Too::playMusic();
    EXPECT_EQ(Too::currentMusic(), "theme");
    Too::playMusic("other");
    EXPECT_EQ(Too::currentMusic(), "other");
}

class TooStandardLoadTest : public testing::Test {
protected:
    // The members are already built when this body runs, so the files can be added to the runtime.
    // Paths are joined from pathInit, the folder attribute and the path attribute: "ZZZ/" +
    // "data/texts/" + "fr/text.xml" is the name the French file must be served under.
    TooStandardLoadTest() {
        LuXML::pathInit = "ZZZ/";
        runtime.addFile("ZZZ/data/global.xml",
                        R"(<data><text type="text" path="data/text.xml"/>)"
                        R"(<audio type="audio" path="data/audio.xml"/>)"
                        R"(<image type="image" path="data/image.xml"/>)"
                        R"(<value type="value" path="data/value.xml"/></data>)");
        runtime.addFile("ZZZ/data/text.xml", R"(<t><texts><text folder="data/texts/">)"
                                             R"(<fr path="fr/text.xml"/><en path="en/text.xml"/>)"
                                             R"(</text></texts></t>)");
        runtime.addFile("ZZZ/data/texts/fr/text.xml", R"(<r><text share="Partager"/></r>)");
        runtime.addFile("ZZZ/data/texts/en/text.xml", R"(<r><text share="Share"/></r>)");
        runtime.addFile("ZZZ/data/audio.xml", "<audio/>");
        runtime.addFile("ZZZ/data/image.xml", "<image/>");
        runtime.addFile("ZZZ/data/value.xml", "<value><title>Zibbo</title></value>");
    }
    TestRuntime runtime;
    StaticsScope statics;
    std::shared_ptr<PlaLoadList> tracker = std::make_shared<PlaLoadList>(
        "ZZZCore", DynValue::list(),
        std::initializer_list<std::string_view>{"global", "values", "audioData", "audio", "text",
                                                "bitmapData"});
};

TEST_F(TooStandardLoadTest, CompletesEveryEntryOfTheTracker) {
    // The test keeps its own handle on this bag, and the loader fills the same bag through
    // "targetValue", which is how the title can be read from it below.
    DynValue values = DynValue::bag();
    Too::loadStandardAssets(Too::LOAD_VERSION_FULL_1_0, tracker,
                            DynValue::bag({{"targetValue", values}}));
    // Releasing one read at a time fixes the order. The text entry is complete once its list has
    // been read, although the language files are still pending, and the values stay at 0 until
    // their own file arrives.
    runtime.releaseRead("ZZZ/data/global.xml");
    EXPECT_TRUE(sameValue(tracker->getList("global"), 100));
    runtime.releaseRead("ZZZ/data/text.xml");
    EXPECT_TRUE(sameValue(tracker->getList("text"), 100)) << "the text list's own progress";
    runtime.releaseRead("ZZZ/data/texts/fr/text.xml");
    EXPECT_TRUE(sameValue(tracker->getList("values"), 0));
    runtime.releaseAllReads();
    for (const char* entry : {"global", "values", "audioData", "text", "bitmapData"}) {
        EXPECT_TRUE(sameValue(tracker->getList(entry), 100)) << entry;
    }
    EXPECT_TRUE(sameValue(tracker->getList("audio"), 100)) << "a list without sounds";
    EXPECT_TRUE(sameValue(values.get("title"), DynValue::bag({{"contain", "Zibbo"}})));
    // The English file was read among the last ones, so this also shows that its strings reached
    // LuText.
    Too::applyLanguage("fr", "en");
    EXPECT_TRUE(sameValue(Too::getText(), DynValue::bag({{"share", "Share"}})));
}

TEST_F(TooStandardLoadTest, GivenCompletionsReplaceThoseOfValuesAndPictures) {
    int valuesDone = 0;
    int picturesDone = 0;
    Too::loadStandardAssets(
        Too::LOAD_VERSION_FULL_1_0, tracker,
        DynValue::bag({{"callValueComplete", makeFunction([&] { ++valuesDone; })},
                       {"callImageComplete", makeFunction([&] { ++picturesDone; })}}));
    runtime.releaseAllReads();
    EXPECT_EQ(valuesDone, 1);
    EXPECT_EQ(picturesDone, 1);
    EXPECT_TRUE(sameValue(tracker->getList("values"), 100)) << "its read progress still counts";
    EXPECT_TRUE(sameValue(tracker->getList("bitmapData"), 100));
    EXPECT_TRUE(sameValue(tracker->getList("global"), 100));
}

TEST_F(TooStandardLoadTest, AnotherVersionReadsNothing) {
    // An unknown version is ignored silently: no read is queued and nothing is logged.
    Too::loadStandardAssets(2, tracker);
    EXPECT_TRUE(runtime.pendingReads().empty());
    EXPECT_TRUE(runtime.logLines().empty());
}

} // namespace
