#include "plug/Tes.h"

#include "root/Core.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

class TesTest : public testing::Test {
protected:
    ~TesTest() override { Core::reset(); }

    TestRuntime runtime;
};

TEST_F(TesTest, DiscardsTracesAndErrorReportsByDefault) {
    Tes::t("Taille de référence 1280x800", "CORE");
    Tes::tr("CORE");
    Tes::tError("init", DynValue::list({"a", "b"}), "ZZZ CORE");
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(TesTest, WritesThemToTheDebugLogWhenAskedAndForgetsTheWishAtReset) {
    Tes::setTracesToLog(true);
    Tes::t("Taille de référence 1280x800", "CORE");
    Tes::t(42);
    Tes::tr("LAYER MANAGER", 1);
    Tes::tError("openLayer", "Calque inconnu", "LAYER MANAGER");
    Tes::tError("init", DynValue::list({"première", "seconde"}), "ZZZ CORE");
    EXPECT_EQ(runtime.logLines(), (std::vector<std::string>{
                                      "CORE: Taille de référence 1280x800",
                                      "42",
                                      "LAYER MANAGER: " + std::string(57, '.'),
                                      "LAYER MANAGER: erreur dans openLayer() : Calque inconnu",
                                      "ZZZ CORE: erreur dans init() : première",
                                      "ZZZ CORE: erreur dans init() : seconde",
                                  }));

    Core::reset();
    EXPECT_FALSE(Tes::tracesToLog());
    runtime.clearLog();
    Tes::t("après", "CORE");
    EXPECT_TRUE(runtime.logLines().empty());
}

} // namespace
