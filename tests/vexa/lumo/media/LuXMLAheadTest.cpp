/*
 * Checks that a file read ahead of its load hands over its parsed document to one load, and to
 * that load alone if it read the same text. The direct tests call start, answer the pending read,
 * then ask with take, passing the text the load is supposed to have read. The parameterised test
 * goes through LuXML instead, where the read ahead and the load's own read are both pending and
 * may be answered in either order. What was read ahead is static state, so each test runs inside a
 * StaticsScope.
 */
#include "vexa/lumo/media/LuXMLAhead.h"

#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "base/object/FunctionValue.h"
#include "vexa/lumo/media/LuXML.h"
#include "base/xml/LuXMLDocument.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string TEXT = R"(<font><info face="f" size="9"/><chars count="1"/></font>)";

class LuXMLAheadTest : public testing::Test {
protected:
    LuXMLAheadTest() { runtime.addFile("font.fnt", TEXT); }

    TestRuntime runtime;
    StaticsScope statics;
};

TEST_F(LuXMLAheadTest, ALoadThatReadTheSameTextTakesTheDocumentParsedAheadOnce) {
    LuXMLAhead::start("font.fnt");
    LuXMLAhead::start("font.fnt"); // already under way: no second read
    EXPECT_EQ(runtime.pendingReads(), (std::vector<std::string>{"font.fnt"}));
    runtime.releaseAllReads();
    // The outer optional tells whether a parse of this text was kept; the pointer inside tells
    // whether that parse gave a document.
    const auto taken = LuXMLAhead::take("font.fnt", TEXT);
    ASSERT_TRUE(taken.has_value());
    ASSERT_NE(*taken, nullptr);
    EXPECT_EQ((*taken)->toText(), LuXMLDocument::parse(TEXT)->toText());
    EXPECT_FALSE(LuXMLAhead::take("font.fnt", TEXT)) << "a file read ahead serves one load";
}

// A failed parse is still an answer: take gives a filled optional holding a null pointer, so it
// can be told apart from an empty optional, where nothing was read ahead.
TEST_F(LuXMLAheadTest, ATextThatIsNoDocumentIsTakenAsNone) {
    runtime.addFile("broken.fnt", "<font><chars></font>");
    LuXMLAhead::start("broken.fnt");
    runtime.releaseAllReads();
    const auto taken = LuXMLAhead::take("broken.fnt", "<font><chars></font>");
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(*taken, nullptr);
}

TEST_F(LuXMLAheadTest, NothingIsTakenUnlessTheSameTextWasParsed) {
    EXPECT_FALSE(LuXMLAhead::take("font.fnt", TEXT)) << "nothing read ahead";

    LuXMLAhead::start("font.fnt");
    runtime.releaseAllReads();
    // One added space is enough to refuse the document. The refusal also uses up the entry, so the
    // next call with the right text finds nothing either.
    EXPECT_FALSE(LuXMLAhead::take("font.fnt", TEXT + " ")) << "the file changed between reads";
    EXPECT_FALSE(LuXMLAhead::take("font.fnt", TEXT)) << "the load that came took it";

    LuXMLAhead::start("missing.fnt");
    runtime.releaseAllReads();
    // A read that failed leaves nothing to take, even for a load whose text is empty.
    EXPECT_FALSE(LuXMLAhead::take("missing.fnt", ""));

    // The load comes before the read ahead is answered: its answer is dropped when it comes.
    LuXMLAhead::start("font.fnt");
    EXPECT_FALSE(LuXMLAhead::take("font.fnt", TEXT));
    runtime.releaseAllReads();
    EXPECT_FALSE(LuXMLAhead::take("font.fnt", TEXT));
}

TEST_F(LuXMLAheadTest, ResetForgetsWhatWasReadAhead) {
    LuXMLAhead::start("font.fnt");
    runtime.releaseAllReads();
    LuXMLAhead::reset();
    EXPECT_FALSE(LuXMLAhead::take("font.fnt", TEXT));
}

// A load of a file read ahead reads it itself and gets the document of what it read, whichever
// of the two reads is answered first, and uses up what was read ahead.
struct OrderCase {
    const char* label;
    bool aheadFirst;
    bool changedBetween; // the file is rewritten after the read ahead was answered
};

class LuXMLReadAheadTest : public LuXMLAheadTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(LuXMLReadAheadTest, TheLoadGetsTheDocumentOfItsOwnRead) {
    LuXML::pathInit = "data/";
    // Differs from TEXT in its face, g instead of f, so the face seen by callXML tells which of
    // the two texts was parsed.
    const std::string changed = R"(<font><info face="g" size="9"/></font>)";
    runtime.addFile("data/font.fnt", TEXT);
    LuXML::readAhead("font.fnt");
    std::vector<std::string> faces;
    LuXML::load(
        "font.fnt", {},
        DynValue::bag({{"callXML", makeFunction([&](DynValue xml) {
                            faces.emplace_back(
                                xml.as<LuXMLDocument>()->root().child("info").attribute("face"));
                        })}}));
    // The read ahead and the load each ask for the prefixed path, in that order; the load does not
    // wait for the first read or share it.
    ASSERT_EQ(runtime.pendingReads(), (std::vector<std::string>{"data/font.fnt", "data/font.fnt"}));
    if (GetParam().aheadFirst) {
        runtime.files().release("data/font.fnt");
        if (GetParam().changedBetween) {
            // The load's read is already pending here, yet it gets the new text, since a file's
            // content is looked up when its read is answered.
            runtime.addFile("data/font.fnt", changed);
        }
        runtime.files().release("data/font.fnt");
    } else {
        // Answers the load's read, the later of the two, before the one made ahead.
        runtime.files().releaseLatest("data/font.fnt");
        runtime.files().release("data/font.fnt");
    }
    EXPECT_EQ(faces, (std::vector<std::string>{GetParam().changedBetween ? "g" : "f"}));
    EXPECT_FALSE(LuXMLAhead::take("data/font.fnt", TEXT)) << "the load used it up";
    EXPECT_TRUE(runtime.logLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Orders, LuXMLReadAheadTest,
                         testing::Values(OrderCase{"aheadFirst", true, false},
                                         OrderCase{"aheadFirstThenChanged", true, true},
                                         OrderCase{"loadFirst", false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
