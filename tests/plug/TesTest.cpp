/*
 * Checks that the calls of Tes leave no log lines by default, that they reach the debug log once
 * setTracesToLog(true) asks for it, and that displayBackground() lays a coloured quad behind a
 * parent's children. The log tests compare whole lists of lines, while the background tests paint
 * the parent through a RecordingPainter and read back colours and bounds. Def::SCREEN is shared by
 * the whole program, so the fixture sets it anew for each test and resets Core after it.
 */
#include "plug/Tes.h"

#include "display/Quad.h"
#include "display/Sprite.h"
#include "root/Core.h"
#include "root/Def.h"
#include "root/object/PlaScreenValue.h"
#include "support/RecordingPainter.h"
#include "support/TestRuntime.h"
#include "base/object/FunctionValue.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using display::Rectangle;

namespace {

class TesTest : public testing::Test {
protected:
    TesTest() { Def::SCREEN = std::make_shared<PlaScreenValue>(1024, 640, 0.8, 10, 1024, false); }
    // A destructor's body runs before the members are destroyed, so Core is reset while `runtime`
    // still exists.
    ~TesTest() override { Core::reset(); }

    TestRuntime runtime;
};

TEST_F(TesTest, DiscardsTracesErrorReportsAndTheConsoleSetUpByDefault) {
    bool buttonCalled = false;
    Tes::define();
    Tes::defineGpu();
    Tes::t("-- Initialisation", "CORE");
    Tes::t();
    Tes::tr("CORE");
    Tes::tr("CORE", 1);
    Tes::tError("openLayer", DynValue::list({"Le groupe «x» n'existe pas.", "second"}),
                "LAYER MANAGER");
    Tes::displayCorner();
    Tes::addButton("Console", DynValue(makeFunction([&] { buttonCalled = true; })));
    // Two frames give anything put off to a later frame the time to show itself before the checks.
    runtime.stepFrames(2);

    EXPECT_TRUE(runtime.logLines().empty());
    EXPECT_FALSE(buttonCalled);
    EXPECT_FALSE(Tes::isDisplay());
}

TEST_F(TesTest, WritesThemToTheDebugLogWhenAskedAndForgetsTheWishAtReset) {
    Tes::setTracesToLog(true);
    Tes::t("Taille de référence 1280x800", "CORE");
    Tes::t(42);
    Tes::tr("LAYER MANAGER", 1);
    Tes::tError("openLayer", "Calque inconnu", "LAYER MANAGER");
    Tes::tError("init", DynValue::list({"première", "seconde"}), "ZZZ CORE");
    // A call without a source gives the bare value, "42", and a list of errors gives one line for
    // each item under the same heading.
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
    // Emptied so that only a line from the call after the reset could make the last check fail.
    runtime.clearLog();
    Tes::t("après", "CORE");
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(TesTest, TheBackgroundCoversTheLogicalScreenInRedBehindTheOtherChildren) {
    auto parent = std::make_shared<display::Sprite>();
    auto first = std::make_shared<display::Quad>(10, 20, 0x123456);
    first->setX(5);
    parent->addChild(first);
    parent->addChild(std::make_shared<display::Quad>(30, 40, 0x654321));

    Tes::displayBackground(parent);

    // The background goes in at index 0, which moves `first` from 0 to 1. Children are painted in
    // index order, so the red quad is recorded first and the others cover it.
    ASSERT_EQ(parent->numChildren(), 3u);
    EXPECT_EQ(parent->getChildAt(1), first);
    RecordingPainter painter;
    parent->paint(painter, display::Matrix(), 1);
    ASSERT_EQ(painter.drawn().size(), 3u);
    EXPECT_EQ(painter.drawn()[0].quad.colour, 0xFF0000u);
    EXPECT_EQ(painter.boundsOf(0), (Rectangle{0, 0, 1024, 640}));
    EXPECT_EQ(painter.drawn()[1].quad.colour, 0x123456u);
    EXPECT_EQ(painter.drawn()[2].quad.colour, 0x654321u);
}

TEST_F(TesTest, AGivenSizeReplacesTheScreensSideBySide) {
    struct Case {
        double width;
        double height;
        Rectangle expected;
    };
    // A side of 0 counts as not given and takes the screen's: {300, 0} becomes 300 x 640 and {0,
    // 200} becomes 1024 x 200.
    const Case cases[] = {
        {300, 0, {0, 0, 300, 640}},
        {0, 200, {0, 0, 1024, 200}},
        {300, 200, {0, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        auto parent = std::make_shared<display::Sprite>();
        Tes::displayBackground(parent, 0x00FF7F, c.width, c.height);
        RecordingPainter painter;
        parent->paint(painter, display::Matrix(), 1);
        // This stops the test when nothing was drawn, before drawn()[0] would read past the end.
        ASSERT_EQ(painter.drawn().size(), 1u);
        EXPECT_EQ(painter.drawn()[0].quad.colour, 0x00FF7Fu);
        EXPECT_EQ(painter.boundsOf(0), c.expected) << c.width << " x " << c.height;
    }
}

TEST_F(TesTest, ABackgroundWithoutParentIsReported) {
    // A null parent has to end in a log line that names the call.
    Tes::displayBackground(nullptr);
    EXPECT_TRUE(runtime.logContains("displayBackground() de Tes"));
}

} // namespace
