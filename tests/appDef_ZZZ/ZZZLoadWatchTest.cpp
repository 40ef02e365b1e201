#include "appDef_ZZZ/ZZZLoadWatch.h"

#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuMisc.h"
#include "base/object/StaticReset.h"
#include "vexa/lumo/media/LuXML.h"

#include <gtest/gtest.h>

namespace {

class ZZZLoadWatchTest : public testing::Test {
protected:
    ~ZZZLoadWatchTest() override { StaticReset::resetAll(); }

    TestRuntime runtime;
};

TEST_F(ZZZLoadWatchTest, TheFirstLoaderReportFailsTheLoadAndNamesTheFile) {
    ZZZLoadWatch::start();
    LuMisc::tError("ZZZ SCENE", "onLoad", "une autre erreur");
    EXPECT_FALSE(ZZZLoadWatch::hasFailed()) << "only the file loaders' reports count";

    LuXML::load("data/missing.xml");
    runtime.addFile("data/broken.xml", "<DATA><a></DATA>");
    LuXML::load("data/broken.xml");
    runtime.releaseAllReads();
    ASSERT_TRUE(ZZZLoadWatch::hasFailed());
    EXPECT_NE(ZZZLoadWatch::report().find("data/missing.xml"), std::string::npos)
        << ZZZLoadWatch::report();
    EXPECT_EQ(ZZZLoadWatch::report().find("data/broken.xml"), std::string::npos)
        << "the first failure is the one kept";
    ASSERT_EQ(runtime.dialogs().shown().size(), 1u) << "one alert, for the first failure";
    EXPECT_EQ(runtime.dialogs().shown().front().message, ZZZLoadWatch::report());
}

TEST_F(ZZZLoadWatchTest, ABrokenFileReadAfterTheLoadIsNotTheLoadsFailure) {
    ZZZLoadWatch::start();
    ZZZLoadWatch::stop();
    runtime.addFile("data/broken.xml", "<DATA><a></DATA>");
    LuXML::load("data/broken.xml");
    runtime.releaseAllReads();
    EXPECT_TRUE(runtime.logContains("data/broken.xml"));
    EXPECT_FALSE(ZZZLoadWatch::hasFailed());
}

} // namespace
