/*
 * Checks which error reports count as a failure of the load, and how they are shown. The tests
 * make LuXML read absent or malformed files through a TestRuntime, where reads and posted work
 * proceed when the test releases them, then compare the watch's report with the dialogs and the
 * log. The watch is used through static calls, so the fixture resets static state after each test.
 */
#include "appDef_ZZZ/ZZZLoadWatch.h"

#include "base/object/StaticReset.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/media/LuXML.h"

#include <gtest/gtest.h>

namespace {

class ZZZLoadWatchTest : public testing::Test {
protected:
    // The destructor's body runs before the member `runtime` is destroyed, so the reset happens
    // while the runtime still exists.
    ~ZZZLoadWatchTest() override { StaticReset::resetAll(); }

    TestRuntime runtime;
};

TEST_F(ZZZLoadWatchTest, EveryLoaderReportFailsTheLoadAndNamesItsFile) {
    ZZZLoadWatch::start();
    LuMisc::tError("ZZZ SCENE", "onLoad", "une autre erreur");
    EXPECT_FALSE(ZZZLoadWatch::hasFailed()) << "only the file loaders' reports count";

    // This file is never added, so it fails by its absence; the next one fails by its unclosed
    // element. The outcomes are looked at only after releaseAllReads().
    LuXML::load("data/missing.xml");
    runtime.addFile("data/broken.xml", "<DATA><a></DATA>");
    LuXML::load("data/broken.xml");
    runtime.releaseAllReads();
    ASSERT_TRUE(ZZZLoadWatch::hasFailed());
    EXPECT_NE(ZZZLoadWatch::report().find("data/missing.xml"), std::string::npos)
        << ZZZLoadWatch::report();
    EXPECT_NE(ZZZLoadWatch::report().find("data/broken.xml"), std::string::npos)
        << ZZZLoadWatch::report();
    ASSERT_EQ(runtime.dialogs().shown().size(), 1u) << "one alert at a time";
    EXPECT_EQ(runtime.dialogs().shown()[0].message.find("data/broken.xml"), std::string::npos);
    ASSERT_TRUE(runtime.dialogs().answer(0));
    // Answering the first alert is not enough for this check: the posted work has to run before
    // the second alert is counted.
    runtime.runPosted();
    ASSERT_EQ(runtime.dialogs().shown().size(), 2u) << "the next alert once the first is seen";
    EXPECT_EQ(runtime.dialogs().shown()[0].message + "\n" + runtime.dialogs().shown()[1].message,
              ZZZLoadWatch::report());
}

// A report joins its lines with carriage returns, which overwrite one another on a terminal,
// and frames them with rules for the debug log: a person reads lines.
TEST_F(ZZZLoadWatchTest, AReportIsKeptAndShownInLinesWithoutItsRules) {
    // tError() returns the report it makes, and fail() takes it directly, without a start() before
    // it.
    ZZZLoadWatch::fail(LuMisc::tError("ZZZ CORE", "loadFont", DynValue::list({"one", "two"})));
    EXPECT_EQ(ZZZLoadWatch::report(), "Erreur dans la fonction loadFont() de ZZZ CORE\none\ntwo");
    ASSERT_EQ(runtime.dialogs().shown().size(), 1u);
    EXPECT_EQ(runtime.dialogs().shown()[0].message, ZZZLoadWatch::report());
}

TEST_F(ZZZLoadWatchTest, ABrokenFileReadAfterTheLoadIsNotTheLoadsFailure) {
    ZZZLoadWatch::start();
    ZZZLoadWatch::stop();
    runtime.addFile("data/broken.xml", "<DATA><a></DATA>");
    LuXML::load("data/broken.xml");
    runtime.releaseAllReads();
    // Proves that the file was read and reported; otherwise the next check would also pass if
    // nothing had happened.
    EXPECT_TRUE(runtime.logContains("data/broken.xml"));
    EXPECT_FALSE(ZZZLoadWatch::hasFailed());
}

} // namespace
