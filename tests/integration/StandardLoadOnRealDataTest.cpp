/*
 * Runs the standard asset load on the files under the real data root and checks what it leaves in
 * the values bag, the shared image, audio and text registries and the load tracker. The fixture
 * sets the data root and the static path prefixes before a load is asked. The test then asks for
 * the load, answers its reads, checks the results and switches language on the texts already
 * loaded.
 */
#include "plug/load/PlaLoadList.h"
#include "root/Too.h"
#include "support/SameValue.h"
#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/data/LuIntegration.h"
#include "vexa/lumo/display/LuText.h"
#include "vexa/lumo/media/LuAudio.h"
#include "vexa/lumo/media/LuXML.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The application's data index read from the real data root, as the application core asks.
class StandardLoadOnRealDataTest : public testing::Test {
protected:
    StandardLoadOnRealDataTest() {
        runtime.setDataRoot(ZIBBO_ASSETS_DIR);
        // The prefixes and the flag are class-wide state. Members are constructed before this body
        // runs, so `statics` is already alive when they change.
        LuXML::pathInit = "ZZZ/";
        LuAudio::pathInit = "ZZZ/";
        LuIntegration::trigger().image = false;
    }
    TestRuntime runtime;
    StaticsScope statics;
    std::shared_ptr<PlaLoadList> tracker = std::make_shared<PlaLoadList>(
        "ZZZCore", DynValue::list(),
        std::initializer_list<std::string_view>{"global", "values", "audioData", "audio", "text",
                                                "bitmapData"});
};

TEST_F(StandardLoadOnRealDataTest, GivesTheValuesTheTextsOfBothLanguagesAndTheLists) {
    DynValue values = DynValue::bag();
    // The load fills the bag passed as targetValue, and the checks below read it through the
    // test's own handle.
    Too::loadStandardAssets(Too::LOAD_VERSION_FULL_1_0, tracker,
                            DynValue::bag({{"targetValue", values}}));
    runtime.releaseAllReads();
    EXPECT_FALSE(runtime.logContains("Erreur")) << testing::PrintToString(runtime.logLines());
    for (const char* entry : {"global", "values", "audioData", "audio", "text", "bitmapData"}) {
        EXPECT_TRUE(sameValue(tracker->getList(entry), 100)) << entry;
    }
    EXPECT_TRUE(sameValue(values.get("xml").get("anim").get("conversion"),
                          DynValue::list({"transtype", "Smooth"})));
    EXPECT_TRUE(LuIntegration::listData().get("image").isBag());
    EXPECT_TRUE(LuIntegration::listData().get("audio").isBag());
    EXPECT_EQ(LuAudio::getGroup("sound")->listByName(),
              (std::vector<std::string>{"click", "clickMedia", "roll", "rollMedia"}));
    EXPECT_EQ(LuAudio::getAudio("roll", "sound")->volumeReal(), 0.3);
    EXPECT_EQ(LuAudio::getAudio("click", "sound")->info().load, 100);
    const std::shared_ptr<LuSoundGroup> music = LuAudio::getGroup("music");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->listByName().empty());
    EXPECT_TRUE(sameValue(music->param().get("loop"), "inf"));
    EXPECT_TRUE(sameValue(music->param().get("fadeOut"), 10));

    Too::applyLanguage("en", "fr");
    EXPECT_TRUE(sameValue(Too::getText().get("loading"), "patientez"));
    // German has no texts here, so the first argument is what stays: language() gives "en" and the
    // English wording returns.
    Too::applyLanguage("en", "de");
    EXPECT_EQ(Too::language(), "en");
    EXPECT_TRUE(sameValue(Too::getText().get("loading"), "please wait"));
}

} // namespace
