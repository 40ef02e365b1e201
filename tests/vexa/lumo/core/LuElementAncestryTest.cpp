/*
 * Walks up a three-level display tree with LuElement::getParent and names classes with getClass.
 * The fixture links scene, panel and picture; a test asks for the ancestor a number of steps up
 * and of a given kind, then compares the complete log to see whether a report was written.
 */
#include "display/Quad.h"
#include "display/Sprite.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuElement.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using display::Quad;
using display::Sprite;
using Lines = std::vector<std::string>;

// Line of 61 dashes that opens and closes a report in the log.
const std::string RULE(61, '-');

// A scene holding a panel holding a picture.
class LuElementAncestryTest : public testing::Test {
protected:
    LuElementAncestryTest() {
        picture->setName("picture");
        scene->addChild(panel);
        panel->addChild(picture);
    }
    // Declared first, so it is built before the display objects and destroyed after them.
    TestRuntime runtime;
    std::shared_ptr<Sprite> scene = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<Quad> picture = std::make_shared<Quad>(10, 10);
};

TEST_F(LuElementAncestryTest, TheAncestorOfTheAskedKindIsGiven) {
    EXPECT_TRUE(LuElement::getParent(picture, 1, "Sprite").identical(DynValue(panel)));
    EXPECT_TRUE(LuElement::getParent(picture, 2, "Sprite").identical(DynValue(scene)));
    // With a list of kinds, a match with one of them is enough.
    EXPECT_TRUE(
        LuElement::getParent(picture, 2, DynValue::list({"Quad", "Sprite"})).identical(scene));
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(LuElementAncestryTest, AnAncestorOfAnotherKindGivesNull) {
    // The kind is a check on the ancestor reached, not a search: the panel is a Sprite, so asking
    // for a Quad gives null, and nothing is logged.
    EXPECT_TRUE(LuElement::getParent(picture, 1, "Quad").isNull());
    EXPECT_TRUE(LuElement::getParent(picture).isNull()); // no frame-based clip here
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(LuElementAncestryTest, EachStepPastTheTopIsReportedAndStaysThere) {
    // Step 1 reaches the panel, step 2 the scene, and step 3 finds no parent. The walk stays on
    // the scene, and the report names the step that failed.
    EXPECT_TRUE(LuElement::getParent(picture, 3, "Sprite").identical(DynValue(scene)));
    EXPECT_EQ(runtime.logLines(),
              (Lines{RULE, "Erreur dans la fonction getParent() de LuElement",
                     "Pour l'élément picture les parents s'arrêtent après le numero 3", RULE}));
    // The log is compared as a whole, so the first report has to go before the next call.
    runtime.clearLog();
    auto alone = std::make_shared<Sprite>();
    alone->setName("alone");
    // Takes the picture out of the panel; its chain now has one ancestor, and step 2 is already
    // too far.
    alone->addChild(picture);
    EXPECT_TRUE(LuElement::getParent(picture, 2, "Sprite").identical(DynValue(alone)));
    EXPECT_EQ(runtime.logLines(),
              (Lines{RULE, "Erreur dans la fonction getParent() de LuElement",
                     "Pour l'élément picture les parents s'arrêtent après le numero 2", RULE}));
}

TEST_F(LuElementAncestryTest, TheClassIsNamedByTheKind) {
    EXPECT_EQ(LuElement::getClass(picture).text(), "Quad");
    EXPECT_EQ(LuElement::getClass(panel).text(), "Sprite");
    // A plain bag has a class name too, while null gives null and not a text.
    EXPECT_EQ(LuElement::getClass(DynValue::bag()).text(), "Object");
    EXPECT_TRUE(LuElement::getClass(DynValue::null()).isNull());
}

} // namespace
