/*
 * Covers the way from XML text to a bag, and the loading around it. LuString::changeXMLToObject
 * gives the raw bag; LuXML::load reads a file and LuXML::loadCompleteXML turns its text into
 * calls, applying the conversions named in the options. Loads wait until the test runtime releases
 * their reads, whereas loadCompleteXML makes its calls before it returns, which is what the
 * convert helper relies on. Several suites compare two ways to the same result, by values, key
 * order and log lines, and the rest fix the reports for files that are missing, malformed or
 * nested too deep.
 */
#include "vexa/lumo/media/LuXML.h"

#include "base/object/Utf8Text.h"
#include "base/xml/LuXMLDocument.h"
#include "support/ErrorReports.h"
#include "support/SameValue.h"
#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuString.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The last two lines of the reserved name report, which are the same whichever term was found.
const std::vector<std::string> RESERVED_WARNING_TAIL{
    "Ce terme est déjà utilisé pour la conversion, il est largement recommandé de ne pas le ",
    "laisser dans le fichier xml."};

// The pieces join into one text with no blanks between elements. It has attributes on the root, a
// repeated sibling, an empty leaf, a nested element and a list, so the three tests that use it
// show what each conversion adds.
const char* const WORKED_EXAMPLE =
    R"(<ROOT version="2"><item name="a"/><item name="b">hello</item><group folder="img/">)"
    R"(<logo path="logo.png"/></group><title>Hi , all</title></ROOT>)";

// Records the arguments of every call made to the functions it gives.
struct CallLog {
    // One entry per call, holding the arguments in order, so the size of the list is the number of
    // calls.
    std::vector<dyn::List> calls;
    // With 0 the function takes no argument and notes an empty list, as the error call needs;
    // otherwise it notes the one value it was given. Both forms keep the address of this log, so
    // the log must stay in place for as long as they can be called.
    DynValue function(int declared = 1) {
        if (declared == 0) {
            return makeFunction([this] { calls.push_back({}); });
        }
        return makeFunction([this](DynValue value) { calls.push_back({value}); }, 0);
    }
};

class LuXMLTest : public testing::Test {
protected:
    std::vector<std::vector<std::string>> reports() const {
        return errorReports(runtime.logLines());
    }

    struct LoadCalls {
        CallLog done;
        CallLog error;
        CallLog xml;
    };
    // Loads `path` with a final, an error and a document call, and answers the read.
    LoadCalls loadAndRelease(const std::string& path) {
        LoadCalls calls;
        LuXML::load(path, calls.done.function(),
                    DynValue::bag({{"callError", calls.error.function(0)},
                                   {"callXML", calls.xml.function()}}));
        // Must come before the return: the functions point into the local logs, and answering all
        // reads here means no call is left to come once they are handed over.
        runtime.releaseAllReads();
        return calls;
    }

    // Needs no file and no release, as loadCompleteXML calls the final function before it returns.
    // A text that cannot be converted fails the expectation and gives an empty value, so the
    // caller can go on without reading a missing call.
    DynValue convert(const std::string& xml, const DynValue& conversion = {}) {
        CallLog done;
        LuXML::loadCompleteXML(xml, done.function(), "memory.xml",
                               DynValue::bag({{"conversion", conversion}}));
        EXPECT_EQ(done.calls.size(), 1u) << xml;
        return done.calls.empty() ? DynValue() : done.calls[0][0];
    }

    TestRuntime runtime;
    StaticsScope statics;
};

// In the raw bag every value is still text. The root's own name does not appear, its attributes
// stand under param, and an empty leaf has an empty contain. The two items are numbered because
// the name is repeated, while group and title keep their plain names.
TEST_F(LuXMLTest, WorkedExampleRawBag) {
    EXPECT_TRUE(sameValue(
        LuString::changeXMLToObject(WORKED_EXAMPLE),
        DynValue::bag(
            {{"param", DynValue::bag({{"version", "2"}})},
             {"item1", DynValue::bag({{"contain", ""}, {"param", DynValue::bag({{"name", "a"}})}})},
             {"item2",
              DynValue::bag({{"contain", "hello"}, {"param", DynValue::bag({{"name", "b"}})}})},
             {"group",
              DynValue::bag(
                  {{"param", DynValue::bag({{"folder", "img/"}})},
                   {"logo", DynValue::bag({{"contain", ""},
                                           {"param", DynValue::bag({{"path", "logo.png"}})}})}})},
             {"title", DynValue::bag({{"contain", "Hi , all"}})}})));
    EXPECT_TRUE(runtime.logLines().empty());
}

// Types change but the shape does not: "2" becomes 2, the empty contain of item1 and logo becomes
// 0, and "Hi , all" becomes a list of two. The param bags are still in place.
TEST_F(LuXMLTest, WorkedExampleAfterTranstype) {
    EXPECT_TRUE(sameValue(
        convert(WORKED_EXAMPLE, "transtype"),
        DynValue::bag(
            {{"param", DynValue::bag({{"version", 2}})},
             {"item1", DynValue::bag({{"contain", 0}, {"param", DynValue::bag({{"name", "a"}})}})},
             {"item2",
              DynValue::bag({{"contain", "hello"}, {"param", DynValue::bag({{"name", "b"}})}})},
             {"group",
              DynValue::bag(
                  {{"param", DynValue::bag({{"folder", "img/"}})},
                   {"logo", DynValue::bag({{"contain", 0},
                                           {"param", DynValue::bag({{"path", "logo.png"}})}})}})},
             {"title", DynValue::bag({{"contain", DynValue::list({"Hi", "all"})}})}})));
}

// The 0 that the first conversion made of an empty contain is what the second one drops, so item1
// is left with its name alone, while item2 keeps "hello" beside its name.
TEST_F(LuXMLTest, WorkedExampleAfterTranstypeAndSmooth) {
    const DynValue expected = DynValue::bag(
        {{"version", 2},
         {"item1", DynValue::bag({{"name", "a"}})},
         {"item2", DynValue::bag({{"contain", "hello"}, {"name", "b"}})},
         {"group",
          DynValue::bag({{"folder", "img/"}, {"logo", DynValue::bag({{"path", "logo.png"}})}})},
         {"title", DynValue::bag({{"contain", DynValue::list({"Hi", "all"})}})}});
    EXPECT_TRUE(
        sameValue(convert(WORKED_EXAMPLE, DynValue::list({"transtype", "Smooth"})), expected));
    // Conversion names match in any case.
    EXPECT_TRUE(
        sameValue(convert(WORKED_EXAMPLE, DynValue::list({"TRANStype", "sMOOTH"})), expected));
}

// A first conversion to types is made while the bag is built: whatever the order of the names,
// the bag is the one the conversions give applied one after the other.
TEST_F(LuXMLTest, ConversionsGiveTheBagOfTheirStepsAppliedInTurn) {
    // Has a value for each rule of the type conversion, both in attributes and in leaves. The
    // order of the names matters for none="#": converted to null first, it is then dropped by
    // Smooth, but with Smooth first it moves up as text and ends as a null entry.
    const std::string xml =
        R"(<ROOT n="12" f="-0.5" hex="0x1F" list="1 , two , [b]3[/b]" markup="a [b]b[/b]")"
        R"( code="#x#y" none="#" blank=" " word="Infinity"><leaf>7</leaf><leaf> 8 , 9 </leaf>)"
        R"(<text>  hello  </text><empty/><deep a="1"><deeper b="c , d">0x10</deeper></deep>)"
        R"(</ROOT>)";
    // This bag is converted in place by the next line. The later comparisons therefore build a new
    // one from the text instead of using it again.
    const DynValue raw = LuString::changeXMLToObject(xml);
    EXPECT_TRUE(sameValue(convert(xml, "transtype"), LuXML::applyTranstype(raw)));
    EXPECT_TRUE(
        sameValue(convert(xml, DynValue::list({"transtype", "Smooth"})),
                  LuXML::applySmooth(LuXML::applyTranstype(LuString::changeXMLToObject(xml)))));
    EXPECT_TRUE(
        sameValue(convert(xml, DynValue::list({"Smooth", "transtype"})),
                  LuXML::applyTranstype(LuXML::applySmooth(LuString::changeXMLToObject(xml)))));
    // A second conversion to types is not idle. The leaf " 8 , 9 " is a list after the first pass
    // and a joined text after the second, so dropping a repeated name would change the bag.
    EXPECT_TRUE(
        sameValue(convert(xml, DynValue::list({"transtype", "transtype"})),
                  LuXML::applyTranstype(LuXML::applyTranstype(LuString::changeXMLToObject(xml)))));
}

// Without a document reader the bag is built straight from the text, with the leading
// conversions made on the way; with one, from the document. Both give the bag and the reports
// of the conversions applied one after the other to the document's bag.
struct TwoWayCase {
    std::string xml;
    std::vector<std::string> conversions;
};

// A case is shown by its first 80 characters and its conversion names, since the nested documents
// run to thousands of characters.
std::ostream& operator<<(std::ostream& out, const TwoWayCase& c) {
    // Long documents are known by their start.
    out << c.xml.substr(0, 80) << " with";
    for (const std::string& name : c.conversions) {
        out << ' ' << name;
    }
    return out;
}

// Reads one document in three ways: without a document reader, with one, and step by step from the
// parsed document, which serves as the expected result.
class TwoWayTest : public LuXMLTest, public testing::WithParamInterface<TwoWayCase> {
protected:
    struct Read {
        DynValue bag;
        // The log lines written during this one read, as the log is cleared before it starts.
        std::vector<std::string> log;
    };

    DynValue conversions() const {
        dyn::List names(GetParam().conversions.begin(), GetParam().conversions.end());
        return DynValue::list(std::move(names));
    }

    // Both ways run through loadCompleteXML with the same options but for callXML. The bag stays
    // empty when the final call was not made, which stands for a document that was refused.
    Read read(bool withDocumentReader) {
        runtime.clearLog();
        CallLog done;
        DynValue options = DynValue::bag({{"conversion", conversions()}});
        if (withDocumentReader) {
            // The reader ignores what it gets. Its presence alone makes the load go through a
            // parsed document.
            options.asBag().set("callXML", makeFunction([](DynValue) {}));
        }
        LuXML::loadCompleteXML(GetParam().xml, done.function(), "two.xml", options);
        return {done.calls.empty() ? DynValue() : done.calls[0][0], runtime.logLines()};
    }

    // The conversions applied in turn to the bag of the parsed document.
    Read stepByStep() {
        runtime.clearLog();
        const auto document = LuXMLDocument::parse(GetParam().xml);
        if (!document) {
            // A text that does not parse gives neither a bag nor log lines here, so the test then
            // asks the other two ways for at least one line of their own.
            return {};
        }
        DynValue bag = LuString::changeXMLToObject(document->root());
        // The document parsed but its bag was refused, as happens when it is nested too deep. The
        // conversions are skipped and the report already written is kept for the comparison.
        if (!bag.isBag()) {
            return {DynValue(), runtime.logLines()};
        }
        for (const std::string& name : GetParam().conversions) {
            // Names are brought to one case first, so "TRANSTYPE" matches too. Any other name
            // counts as Smooth, so the table of conversions may hold no third name.
            bag = LuString::setNameCase(name) == "Transtype" ? LuXML::applyTranstype(bag)
                                                             : LuXML::applySmooth(bag);
        }
        return {bag, runtime.logLines()};
    }
};

// The keys of a value's bags in their order, nested bags in braces.
std::string keyOrder(const DynValue& value) {
    // Values that are not bags add nothing, lists included, so the text depends on keys alone. A
    // bag with a leaf "a" and a number "b" gives "{a{contain,},b,}".
    if (!value.isBag()) {
        return "";
    }
    std::string keys = "{";
    for (const auto& [key, entry] : value.asBag()) {
        keys += key + keyOrder(entry) + ",";
    }
    return keys + "}";
}

TEST_P(TwoWayTest, StraightFromTheTextAndThroughTheDocumentGiveOneBag) {
    const Read straight = read(false);
    const Read throughDocument = read(true);
    const Read expected = stepByStep();
    EXPECT_TRUE(sameValue(straight.bag, expected.bag));
    EXPECT_TRUE(sameValue(throughDocument.bag, expected.bag));
    // Whoever walks the bag meets its keys in one order, however the file was read.
    EXPECT_EQ(keyOrder(straight.bag), keyOrder(expected.bag));
    EXPECT_EQ(keyOrder(throughDocument.bag), keyOrder(expected.bag));
    // The two ways must agree on every log line, for refused documents as well.
    EXPECT_EQ(throughDocument.log, straight.log);
    if (expected.bag.isBag()) {
        EXPECT_EQ(straight.log, expected.log);
    } else {
        // Not convertible: the completion's own report follows the conversion's.
        ASSERT_GT(straight.log.size(), expected.log.size());
        EXPECT_TRUE(std::equal(expected.log.begin(), expected.log.end(), straight.log.begin()));
    }
}

// Each level carries its depth as an attribute, so a level lost or swapped shows in the values. A
// depth of 2 gives <n a="0"><n a="1">deepest</n></n>.
std::string nestedLeaves(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) {
        xml += "<n a=\"" + std::to_string(i) + "\">";
    }
    xml += "deepest";
    for (int i = 0; i < depth; ++i) {
        xml += "</n>";
    }
    return xml;
}

// Grouped by what could make the two ways part: keys that collide, text broken up by comments or
// child elements, character references, reserved names, and depths at, one past and two past the
// limit of 256. The last two do not parse at all.
const std::vector<std::string> TWO_WAY_DOCUMENTS{
    WORKED_EXAMPLE,
    "<r/>",
    "<r a=\"1\">root text is no contain</r>",
    "<r><a/><b/><a/><a>x</a></r>",
    "<r><item/><item1>literal</item1><item>2</item></r>",
    // Attributes win over children and a leaf's text of the same name; absent ones do not.
    "<r name=\"attribute\" gone=\"#\"><name>child</name><gone>stays</gone></r>",
    "<r><a contain2=\"x\"> keep </a><b>   </b><c>  #  </c><d>0</d><e> , </e></r>",
    // Runs of text: blank ones dropped, the rest joined and trimmed.
    "<r><t>a<!--c-->   <!--d-->b</t><u>  one <?pi x?> two  </u><v><![CDATA[ <x> ]]></v></r>",
    "<r><mixed>before<child k=\"v\"/>after</mixed></r>",
    "<?xml version=\"1.0\"?><!-- lead --><r><a v=\"&lt;&amp;&#65;\">&#x263A; &gt;</a></r>",
    "<r><l v=\"cat ,\n dog ,\t horse\"/><m>1 , 2 , [i]3[/i]</m><n>#1 , 2</n></r>",
    "<r><deep><deeper><deepest x=\"0x10\">Infinity</deepest></deeper></deep></r>",
    // Reserved names and depth beyond the limit, with their reports.
    "<r param=\"1\"><a contain=\"2\"/><contain/><param k=\"v\"><x/></param></r>",
    "<r><param/><param/></r>",
    "<param/>",
    "<r><contain a=\"1\"/>tail</r>",
    nestedLeaves(256),
    nestedLeaves(257),
    nestedLeaves(258),
    // Not XML.
    "<r><a></r>",
    "<r>&bogus;</r>",
};

// The empty list gives the raw bag. The others put each conversion first once, repeat one, and mix
// the case of the names, because the leading type conversions are made while the bag is built and
// later ones on the finished bag.
const std::vector<std::vector<std::string>> TWO_WAY_CONVERSIONS{
    {},
    {"transtype"},
    {"Smooth"},
    {"transtype", "Smooth"},
    {"Smooth", "transtype"},
    {"TRANSTYPE", "smooth", "transtype"},
    {"transtype", "transtype", "Smooth"},
};

// Pairs each document with each list of conversions: 21 documents and 7 lists give 147 cases.
std::vector<TwoWayCase> twoWayCases() {
    std::vector<TwoWayCase> cases;
    for (const std::string& xml : TWO_WAY_DOCUMENTS) {
        for (const std::vector<std::string>& conversions : TWO_WAY_CONVERSIONS) {
            cases.push_back({xml, conversions});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, TwoWayTest, testing::ValuesIn(twoWayCases()));

// A name is numbered from 1 as soon as it occurs twice among its siblings, so the first a is
// already a1. The b between them occurs once and gets no number.
TEST_F(LuXMLTest, NumbersRepeatedSiblingsInDocumentOrder) {
    DynValue bag = LuString::changeXMLToObject("<r><a/><b/><a/></r>");
    EXPECT_TRUE(sameValue(bag, DynValue::bag({{"a1", DynValue::bag({{"contain", ""}})},
                                              {"b", DynValue::bag({{"contain", ""}})},
                                              {"a2", DynValue::bag({{"contain", ""}})}})));
}

// Numbering does not look out for names that are already taken. In the first document the literal
// item1 comes after the first item and replaces it; in the second it comes before, so it is the
// one replaced.
TEST_F(LuXMLTest, ALiteralNumberedSiblingSharesItsKeyAndTheLaterWins) {
    DynValue bag = LuString::changeXMLToObject(
        "<r><item>first</item><item1>literal</item1><item>second</item></r>");
    EXPECT_TRUE(sameValue(bag, DynValue::bag({{"item1", DynValue::bag({{"contain", "literal"}})},
                                              {"item2", DynValue::bag({{"contain", "second"}})}})));
    bag = LuString::changeXMLToObject("<r><item1>literal</item1><item>a</item><item>b</item></r>");
    EXPECT_TRUE(sameValue(bag.get("item1"), DynValue::bag({{"contain", "a"}})));
}

// An element with children has no contain, and one without attributes has no empty param. The root
// gives the bag itself, not an entry under its own name.
TEST_F(LuXMLTest, LeavesHaveContainAndOnlyElementsWithAttributesHaveParam) {
    DynValue bag =
        LuString::changeXMLToObject("<r><leaf a=\"1\"/><bare/><parent><child>x</child></parent>"
                                    "<path>data/anim.xml</path></r>");
    EXPECT_TRUE(sameValue(
        bag.get("leaf"), DynValue::bag({{"contain", ""}, {"param", DynValue::bag({{"a", "1"}})}})));
    EXPECT_TRUE(sameValue(bag.get("bare"), DynValue::bag({{"contain", ""}})));
    EXPECT_FALSE(bag.get("parent").asBag().has("contain"));
    EXPECT_FALSE(bag.asBag().has("param"));
    EXPECT_FALSE(bag.asBag().has("r"));
    // With both conversions an empty leaf is left as an empty bag rather than dropped, so a reader
    // can still see that flag was there.
    DynValue smooth = convert("<r><path>data/anim.xml</path><flag/></r>",
                              DynValue::list({"transtype", "Smooth"}));
    EXPECT_TRUE(
        sameValue(smooth, DynValue::bag({{"path", DynValue::bag({{"contain", "data/anim.xml"}})},
                                         {"flag", DynValue::bag()}})));
}

// The empty attribute becomes 0 and is kept, while the lone # becomes null and is dropped by
// Smooth. The # before 0042 keeps the leading zeros that a number would lose.
TEST_F(LuXMLTest, AttributeValuesConvertAsTheirRulesSay) {
    DynValue bag = convert(R"(<r loop="inf" volume="30" smooth="1" a="" hash="#" code="#0042"/>)",
                           DynValue::list({"transtype", "Smooth"}));
    EXPECT_TRUE(sameValue(
        bag, DynValue::bag(
                 {{"loop", "inf"}, {"volume", 30}, {"smooth", 1}, {"a", 0}, {"code", "0042"}})));
}

// XML turns a line break inside an attribute into one space, and a CR LF pair counts as one break.
// The text thus reads "cat ,  dog": the separator takes the first space after the comma and the
// second stays at the start of " dog".
TEST_F(LuXMLTest, AListWrittenOverSeveralLinesKeepsTheSpaceOfEachNewLine) {
    DynValue bag = convert("<r words=\"cat ,\n dog ,\r\n horse\"/>", "transtype");
    EXPECT_TRUE(
        sameValue(bag.get("param").get("words"), DynValue::list({"cat", " dog", " horse"})));
}

// A language with a single word keeps it as text, not as a list of one, so "courir" stays a text
// beside the list of nouns.
TEST_F(LuXMLTest, AWordListBecomesOneBagOfListsPerLanguage) {
    DynValue bag = convert(
        R"(<words><fr nouns="chat , chien" verbs="courir"/><en nouns="cat , dog , horse"/></words>)",
        DynValue::list({"transtype", "Smooth"}));
    EXPECT_TRUE(sameValue(
        bag, DynValue::bag(
                 {{"fr", DynValue::bag(
                             {{"nouns", DynValue::list({"chat", "chien"})}, {"verbs", "courir"}})},
                  {"en", DynValue::bag({{"nouns", DynValue::list({"cat", "dog", "horse"})}})}})));
}

// A comment does not count as content, and a root without children gets no contain either, unlike
// an empty leaf below it.
TEST_F(LuXMLTest, ACommentOnlyRootGivesAnEmptyBag) {
    EXPECT_TRUE(sameValue(LuString::changeXMLToObject("<r><!-- nothing --></r>"), DynValue::bag()));
}

struct ReservedCase {
    const char* xml;
    // The terms expected to be reported, in order, one report for each; an empty list means that
    // no report is written.
    std::vector<const char*> terms;
};

class ReservedNameTest : public LuXMLTest, public testing::WithParamInterface<ReservedCase> {};

// The whole list of reports is compared, so a term reported twice fails as much as one left out.
// The warning does not stop the conversion: a bag still comes back.
TEST_P(ReservedNameTest, WarnsOncePerTermAndStoresTheDataAllTheSame) {
    DynValue bag = LuString::changeXMLToObject(GetParam().xml);
    std::vector<std::vector<std::string>> expected;
    for (const char* term : GetParam().terms) {
        std::vector<std::string> report{"Erreur dans la fonction LuString() de LuString",
                                        std::string("Attention ! Le terme « ") + term +
                                            " » a été détecté dans le xml."};
        report.insert(report.end(), RESERVED_WARNING_TAIL.begin(), RESERVED_WARNING_TAIL.end());
        expected.push_back(report);
    }
    EXPECT_EQ(reports(), expected);
    EXPECT_TRUE(bag.isBag());
}

// Two param elements side by side give no warning because they are stored as param1 and param2,
// which are not reserved. The last case shows one warning for an element named param that has an
// attribute and a child.
INSTANTIATE_TEST_SUITE_P(Cases, ReservedNameTest,
                         testing::Values(ReservedCase{"<r param=\"1\"/>", {"param"}},
                                         ReservedCase{"<r><a contain=\"x\"/></r>", {"contain"}},
                                         ReservedCase{"<r><contain/></r>", {"contain"}},
                                         ReservedCase{"<r><param/><param/></r>", {}},
                                         ReservedCase{"<r><param k=\"v\"><x/></param></r>",
                                                      {"param"}}));

// Both are stored under the key param, and the child comes later. The attribute a is lost from the
// raw bag.
TEST_F(LuXMLTest, AChildNamedParamReplacesTheAttributes) {
    DynValue bag = LuString::changeXMLToObject("<r a=\"1\"><param>child</param></r>");
    EXPECT_TRUE(sameValue(bag, DynValue::bag({{"param", DynValue::bag({{"contain", "child"}})}})));
}

// An element that is empty or holds only text counts 0. Once there is a child element, its text
// nodes count along with the elements but comments do not, so the third document gives 3 and the
// fourth 2.
TEST_F(LuXMLTest, XMLLengthCountsChildNodesOfNonLeaves) {
    EXPECT_EQ(LuString::getXMLLength("<r/>"), 0);
    EXPECT_EQ(LuString::getXMLLength("<r>only text</r>"), 0);
    EXPECT_EQ(LuString::getXMLLength("<r><a/><b/><!-- c --><a/></r>"), 3);
    EXPECT_EQ(LuString::getXMLLength("<r>text<a/></r>"), 2);
    auto document = LuXMLDocument::parse("<r><a/><b/></r>");
    EXPECT_EQ(LuString::getXMLLength(DynValue(document)), 2);
}

TEST_F(LuXMLTest, ChangeXMLToObjectTakesAParsedDocument) {
    auto document = LuXMLDocument::parse("<r><a>1</a></r>");
    EXPECT_TRUE(sameValue(LuString::changeXMLToObject(DynValue(document)),
                          DynValue::bag({{"a", DynValue::bag({{"contain", "1"}})}})));
}

// Text that does not parse and a value that is neither text nor a document both give null, with
// one report each.
TEST_F(LuXMLTest, ChangeXMLToObjectReportsWhatIsNoXML) {
    EXPECT_TRUE(LuString::changeXMLToObject("<r>").isNull());
    EXPECT_TRUE(LuString::changeXMLToObject(DynValue::bag()).isNull());
    EXPECT_EQ(reports().size(), 2u);
}

TEST_F(LuXMLTest, LoadReadsUnderThePrefixAndReportsProgress) {
    LuXML::pathInit = "ZZZ/";
    runtime.addFile("ZZZ/data/global.xml", "<r><a v=\"5\"/></r>");
    CallLog done;
    CallLog progress;
    CallLog error;
    LuXML::load("data/global.xml", done.function(),
                DynValue::bag({{"callProgress", progress.function()},
                               {"callError", error.function(0)},
                               {"conversion", "transtype"}}));
    // Nothing has been released yet, so a final call made here would have come from inside load
    // itself.
    EXPECT_TRUE(done.calls.empty()) << "a read is never answered inside the call that asks";
    // The prefix and the path are joined as they stand, which is why pathInit ends in a slash.
    ASSERT_EQ(runtime.pendingReads(), std::vector<std::string>{"ZZZ/data/global.xml"});
    runtime.releaseAllReads();
    // Progress is reported once, as 100, when the read is answered.
    ASSERT_EQ(progress.calls.size(), 1u);
    EXPECT_TRUE(sameValue(progress.calls[0][0], 100));
    ASSERT_EQ(done.calls.size(), 1u);
    EXPECT_TRUE(sameValue(done.calls[0][0].get("a").get("param"), DynValue::bag({{"v", 5}})));
    EXPECT_TRUE(error.calls.empty());
    EXPECT_TRUE(runtime.logLines().empty());
}

// The 5 stays a text, since no conversion is made unless the options name one.
TEST_F(LuXMLTest, LoadWithoutOptionsGivesTheRawBag) {
    runtime.addFile("plain.xml", "<r><a>5</a></r>");
    CallLog done;
    LuXML::load("plain.xml", done.function());
    runtime.releaseAllReads();
    ASSERT_EQ(done.calls.size(), 1u);
    EXPECT_TRUE(
        sameValue(done.calls[0][0], DynValue::bag({{"a", DynValue::bag({{"contain", "5"}})}})));
}

// The bag comes before the arguments bound to the function. A handler made with bound values must
// therefore take the bag as its first parameter.
TEST_F(LuXMLTest, LoadCallsABoundLuFunctionWithTheBagFirst) {
    runtime.addFile("plain.xml", "<r/>");
    dyn::List received;
    auto call = LuFunction::create(makeFunction([&](DynValue bag, DynValue bound) {
                                       received = {bag, bound};
                                   }),
                                   "bound");
    LuXML::load("plain.xml", DynValue(call));
    runtime.releaseAllReads();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[0].isBag());
    EXPECT_TRUE(sameValue(received[1], "bound"));
}

// The report names the full path with its prefix, so it can be compared with where the file really
// stands. Neither the final call nor the document call is made, so the error call is how a caller
// learns of the failure.
TEST_F(LuXMLTest, AnUnreadableFileIsReportedAndCallsOnlyTheErrorCall) {
    LuXML::pathInit = "ZZZ/";
    const LoadCalls calls = loadAndRelease("missing.xml");
    EXPECT_EQ(reports(), (std::vector<std::vector<std::string>>{
                             {"Erreur dans la fonction load() de LuXML",
                              "Impossible de charger le XML au lien : ZZZ/missing.xml"}}));
    EXPECT_EQ(calls.error.calls.size(), 1u);
    EXPECT_TRUE(calls.done.calls.empty());
    EXPECT_TRUE(calls.xml.calls.empty());
}

TEST_F(LuXMLTest, WithCacheFalseTheQueryIsInThePathReadAndInTheReport) {
    // The number 0 and the texts "0" and "" switch the cache off just as false does.
    for (const DynValue& cache : {DynValue(false), DynValue(0), DynValue("0"), DynValue("")}) {
        LuXML::load("nocache.xml", {}, DynValue::bag({{"cache", cache}}));
    }
    // An option that is absent or null leaves the cache on, as true and 1 do.
    for (const DynValue& cache : {DynValue(), DynValue::null(), DynValue(true), DynValue(1)}) {
        LuXML::load("cached.xml", {}, DynValue::bag({{"cache", cache}}));
    }
    const std::vector<std::string> paths = runtime.pendingReads();
    ASSERT_EQ(paths.size(), 8u);
    // The reads are pending in the order they were asked, so the first four are those with the
    // cache off.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(paths[i].rfind("nocache.xml?uniq=", 0), 0u) << paths[i];
        const std::string time = paths[i].substr(std::string("nocache.xml?uniq=").size());
        EXPECT_GT(time.size(), 12u) << "milliseconds since 1970";
        EXPECT_EQ(time.find_first_not_of("0123456789"), std::string::npos) << time;
    }
    for (int i = 4; i < 8; ++i) {
        EXPECT_EQ(paths[i], "cached.xml");
    }
    // No file stands at this path, so the read fails and its report must repeat the path with the
    // query, exactly as it was asked for.
    runtime.releaseRead(paths[0]);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0][1], "Impossible de charger le XML au lien : " + paths[0]);
}

// The unknown name is skipped after its report. That the result is a number directly under "a"
// shows that both the conversion before it and the one after it were made.
TEST_F(LuXMLTest, ReportsAnUnknownConversionAndStillAppliesTheOthers) {
    DynValue options =
        DynValue::bag({{"conversion", DynValue::list({"transtype", "shout", "Smooth"})}});
    CallLog done;
    LuXML::loadCompleteXML("<r a=\"1\"/>", done.function(), "p.xml", options);
    EXPECT_EQ(reports(),
              (std::vector<std::vector<std::string>>{{"Erreur dans la fonction load() de LuXML",
                                                      "La conversion « shout » n'existe pas."}}));
    ASSERT_EQ(done.calls.size(), 1u);
    EXPECT_TRUE(sameValue(done.calls[0][0], DynValue::bag({{"a", 1}})));
}

// The option is not split at its commas: two names must be given as a list. As no such conversion
// exists the bag stays raw, and the caller's options bag is changed to hold the name in a list of
// one.
TEST_F(LuXMLTest, ASingleNameIsWrittenBackAsAListAndAJoinedTextIsOneUnknownName) {
    DynValue options = DynValue::bag({{"conversion", "transtype , Smooth"}});
    CallLog done;
    LuXML::loadCompleteXML("<r a=\"1\"/>", done.function(), "p.xml", options);
    EXPECT_EQ(reports(), (std::vector<std::vector<std::string>>{
                             {"Erreur dans la fonction load() de LuXML",
                              "La conversion « transtype , Smooth » n'existe pas."}}));
    EXPECT_TRUE(sameValue(options.get("conversion"), DynValue::list({"transtype , Smooth"})));
    ASSERT_EQ(done.calls.size(), 1u);
    EXPECT_TRUE(
        sameValue(done.calls[0][0], DynValue::bag({{"param", DynValue::bag({{"a", "1"}})}})));
}

// The document reader gets the parsed document itself, where the root's name can still be read,
// and it is done before the final function sees the bag.
TEST_F(LuXMLTest, CallXMLReceivesTheParsedDocumentBeforeTheFinalCall) {
    std::vector<std::string> order;
    DynValue document;
    DynValue options = DynValue::bag({{"callXML", makeFunction([&](DynValue xml) {
                                           order.push_back("xml");
                                           document = xml;
                                       })}});
    LuXML::loadCompleteXML("<atlas><sub name=\"a\" x=\"3\"/></atlas>",
                           makeFunction([&](DynValue) { order.push_back("bag"); }), "p.xml",
                           options);
    EXPECT_EQ(order, (std::vector<std::string>{"xml", "bag"}));
    auto parsed = document.as<LuXMLDocument>();
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->root().name(), "atlas");
    EXPECT_EQ(parsed->root().child("sub").attribute("x"), "3");
}

// Elements with neither text nor attributes, so depth is the one thing that varies: a depth of 2
// gives <n><n></n></n>.
std::string nested(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) {
        xml += "<n>";
    }
    for (int i = 0; i < depth; ++i) {
        xml += "</n>";
    }
    return xml;
}

// A reader of the document alone (a font, an atlas) takes no bag; whether it has one made or
// not, the reports and the calls stay those of a load that takes both.
struct DocumentOnlyCase {
    const char* label;
    std::string xml;
};

// Loads the same text twice with a document reader, once with a final call and once without, and
// compares what was logged and how often the reader was called.
class DocumentOnlyTest : public LuXMLTest, public testing::WithParamInterface<DocumentOnlyCase> {
protected:
    struct Seen {
        std::vector<std::string> log;
        int documents = 0;
    };
    Seen load(bool takesTheBag) {
        runtime.clearLog();
        Seen seen;
        const DynValue options =
            DynValue::bag({{"callXML", makeFunction([&seen](DynValue) { ++seen.documents; })}});
        // An empty value as the final call says that nobody wants the bag.
        const DynValue call = takesTheBag ? makeFunction([](DynValue) {}) : DynValue();
        LuXML::loadCompleteXML(GetParam().xml, call, "only.xml", options);
        seen.log = runtime.logLines();
        return seen;
    }
};

TEST_P(DocumentOnlyTest, ReportsAndCallsAsWhenTheBagIsTaken) {
    const Seen withBag = load(true);
    const Seen documentOnly = load(false);
    EXPECT_EQ(documentOnly.log, withBag.log);
    EXPECT_EQ(documentOnly.documents, withBag.documents);
}

// The cases are texts whose reports depend on walking the whole document: reserved names, depths
// round the limit of 256 and texts that do not parse. The font stands for an ordinary file.
INSTANTIATE_TEST_SUITE_P(
    Files, DocumentOnlyTest,
    testing::Values(
        DocumentOnlyCase{"font", "<font><info face=\"f\" size=\"9\"/></font>"},
        DocumentOnlyCase{"paramAttribute", "<r param=\"1\"/>"},
        DocumentOnlyCase{"containAttribute", "<r><a contain=\"x\"/></r>"},
        DocumentOnlyCase{"containElement", "<r><contain/></r>"},
        DocumentOnlyCase{"paramElement", "<r><param k=\"v\"><x/></param></r>"},
        DocumentOnlyCase{"nested256", nested(256)}, DocumentOnlyCase{"nested257", nested(257)},
        DocumentOnlyCase{"nested258", nested(258)}, DocumentOnlyCase{"nested300", nested(300)},
        DocumentOnlyCase{"notXML", "not xml"}, DocumentOnlyCase{"unclosed", "<r><a></r>"}),
    [](const auto& info) { return std::string(info.param.label); });

const char* const NOT_CONVERTIBLE_TAIL =
    "mais il n'a pas été possible de le convertir. Il se peut que l'écriture de ce XML comporte "
    "une erreur";

// Each text goes through a real load, so the file is found and read and the refusal comes from the
// conversion alone.
class NotConvertibleTest : public LuXMLTest, public testing::WithParamInterface<std::string> {};

TEST_P(NotConvertibleTest, IsReportedAndCallsNothing) {
    runtime.addFile("bad.xml", GetParam());
    const LoadCalls calls = loadAndRelease("bad.xml");
    const std::vector<std::vector<std::string>> written = reports();
    ASSERT_FALSE(written.empty());
    // Other reports may come first, such as the one on depth; the completion's own report closes
    // the list.
    EXPECT_EQ(written.back(),
              (std::vector<std::string>{
                  "Erreur dans la fonction loadCompleteXML() de LuXML",
                  "Le fichier XML au lien « bad.xml » a bien été chargé correctement",
                  NOT_CONVERTIBLE_TAIL}));
    EXPECT_TRUE(calls.done.calls.empty());
    // The error call is kept for files that cannot be read. A file that was read but not converted
    // is seen in the reports alone.
    EXPECT_TRUE(calls.error.calls.empty());
    EXPECT_TRUE(calls.xml.calls.empty());
}

// Entities that each hold ten of the one before: expanded, the last would be 10^10 characters.
std::string entityExpansionAttack() {
    std::string xml = "<!DOCTYPE r [<!ENTITY a \"0123456789\">";
    char previous = 'a';
    // The two letters move together, so each entity refers ten times to the one declared just
    // before it: b to a, c to b, up to j.
    for (char name = 'b'; name <= 'j'; ++name, ++previous) {
        xml += std::string("<!ENTITY ") + name + " \"";
        for (int i = 0; i < 10; ++i) {
            xml += std::string("&") + previous + ";";
        }
        xml += "\">";
    }
    return xml + "]><r><t>&j;</t></r>";
}

// Besides texts that are cut short or have two roots, these are built to exhaust a reader: very
// deep nesting and entities that grow tenfold at each step. Each must end in the ordinary report.
INSTANTIATE_TEST_SUITE_P(Hostile, NotConvertibleTest,
                         testing::Values("", "not xml", "<r><a></r>", "<r a=\"1\" a=\"2\"/>",
                                         "<r/><r/>", std::string("<r>") + "\xEF\xBB\xBF" + "<",
                                         nested(5000), nested(200000), entityExpansionAttack()));

// What XML 1.0 forbids, each in an otherwise sound file.
INSTANTIATE_TEST_SUITE_P(Malformed, NotConvertibleTest,
                         testing::Values("<r>&bogus;</r>", "<r>fish & chips</r>",
                                         "<r a=\"x < y\"/>", "<r><!-- a -- b --></r>",
                                         "<r>a ]]> b</r>", "<r>&#0;</r>",
                                         std::string("<r>bell \x07</r>"), "<r a=\"&#1;\"/>",
                                         "<r>&#xD800;</r>", "<r><a></r>", "<r a=\"1\"b=\"2\"/>",
                                         "<1r/>", "<r>\xC3\x28</r>",
                                         "<?xml version=\"1.0\"?><?xml version=\"1.0\"?><r/>",
                                         "<!DOCTYPE r SYSTEM \"outside.dtd\"><r>&outside;</r>"));

// An entity whose text stands in another file would be left out of the text: a document that
// declares one is refused, whether it uses it or not.
INSTANTIATE_TEST_SUITE_P(
    ExternalEntities, NotConvertibleTest,
    testing::Values("<!DOCTYPE r [<!ENTITY x SYSTEM \"x.txt\">]><r>a &x; b</r>",
                    "<!DOCTYPE r [<!ENTITY x PUBLIC \"-//x//EN\" \"x.txt\">]><r>a &x; b</r>",
                    "<!DOCTYPE r [<!ENTITY x SYSTEM \"x.txt\">]><r>never used</r>"));

// An entity declared with NDATA names data that is not part of the text, so nothing would be
// missing from it. The document is accepted and its other entity is expanded as usual.
TEST_F(LuXMLTest, AnUnparsedEntityIsNoHoleInTheTextAndIsAccepted) {
    const DynValue bag =
        convert("<!DOCTYPE r [<!NOTATION png SYSTEM \"png\"><!ENTITY logo SYSTEM \"logo.png\" "
                "NDATA png><!ENTITY name \"Zibbo\">]><r><t>&name;</t></r>");
    ASSERT_TRUE(bag.isBag());
    EXPECT_EQ(bag.get("t").get("contain").text(), "Zibbo");
}

// The report of a file that is no XML says so in the system's words; the trace line after it
// says where the parser stopped and why, whichever way the file was read.
TEST_F(LuXMLTest, ARefusedFileIsFollowedByTheParsersLineAndReason) {
    const std::pair<std::string, std::string> cases[] = {
        {"<r>\n<a>\n</r>", "line 3: mismatched tag"},
        {"<r>\n&bogus;</r>", "line 2: undefined entity"},
        {"<!DOCTYPE r [\n<!ENTITY x SYSTEM \"x.txt\">]><r>&x;</r>",
         "line 2: the entity 'x' stands in another file, which is not read"}};
    for (const auto& [xml, account] : cases) {
        // Runs each text without and with a document reader, as the two ways of reading must give
        // the same account.
        for (const bool withDocument : {false, true}) {
            SCOPED_TRACE(xml + (withDocument ? " with its document" : ""));
            runtime.clearLog();
            runtime.addFile("bad.xml", xml);
            DynValue options = DynValue::bag();
            if (withDocument) {
                options.asBag().set("callXML", makeFunction([](DynValue) {}));
            }
            LuXML::load("bad.xml", {}, options);
            runtime.releaseAllReads();
            ASSERT_FALSE(runtime.logLines().empty());
            // The trace line comes after the reports, so it is the last line of the log.
            EXPECT_EQ(runtime.logLines().back(), "LuXML : bad.xml : " + account);
        }
    }
}

// The depth report names the deepest level accepted: one more is refused, a leaf too.
TEST_F(LuXMLTest, TheLevelPastTheLimitIsRefusedAsItsReportSays) {
    EXPECT_TRUE(convert(nested(256)).isBag());
    // An opening tag is three characters, so position 256 * 3 lies just inside the innermost
    // element. The leaf put there stands at level 257, like the last element of the other text.
    for (const std::string& xml : {nested(257), nested(256).insert(256 * 3, "<leaf/>")}) {
        runtime.clearLog();
        CallLog done;
        LuXML::loadCompleteXML(xml, done.function(), "memory.xml", DynValue::bag());
        EXPECT_TRUE(done.calls.empty());
        const auto written = reports();
        ASSERT_FALSE(written.empty());
        // The depth report is written before the completion's own and ends with this sentence.
        EXPECT_EQ(written.front().back(),
                  "Le XML dépasse les 256 niveaux d'imbrication que la conversion accepte.");
    }
}

// A document nested past the limit is read no further than the limit: what lies beyond, a fault
// included, is never reached.
TEST_F(LuXMLTest, NestingPastTheLimitEndsTheReadingThere) {
    // Puts a tag that is never closed inside level 300, well past the limit of 256. If the whole
    // text were read, the parser would stop there on a mismatched tag.
    runtime.addFile("deep.xml", nested(300).insert(300 * 3, "<broken>"));
    LuXML::load("deep.xml");
    runtime.releaseAllReads();
    const auto written = reports();
    // One report for the depth and one from the completion, and none for the unclosed tag.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].back(),
              "Le XML dépasse les 256 niveaux d'imbrication que la conversion accepte.");
    EXPECT_FALSE(runtime.logContains("mismatched tag"));
}

// Writes the byte order mark, then two bytes for each character with the low one first: "A"
// becomes 41 00. One pair of bytes holds code points up to U+FFFF, so texts passed here must stay
// within that range.
std::string utf16LittleEndianWithMark(std::string_view utf8) {
    std::string out = "\xFF\xFE";
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Text::Character character = Utf8Text::characterAt(utf8, at);
        // Moves on by the length of the UTF-8 sequence, which is two bytes for an accented letter
        // such as è.
        at += character.bytes.size();
        out += static_cast<char>(character.codePoint & 0xFF);
        out += static_cast<char>(character.codePoint >> 8);
    }
    return out;
}

TEST_F(LuXMLTest, AUtf16FileReadsLikeItsUtf8Twin) {
    const std::string utf8 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<TEXT><fr titre=\"Thème\tdu jour\">Été , hiver</fr><n v=\"0x1F\"/></TEXT>";
    std::string utf16 = utf16LittleEndianWithMark(utf8);
    const std::string declared = utf16LittleEndianWithMark("encoding=\"UTF-8\"");
    // The text now is UTF-16, so its declaration must say so too. The search and the replacement
    // are both made on encoded bytes, and the first two are cut off each piece because the mark
    // may stand only at the start of the file.
    utf16.replace(utf16.find(declared.substr(2)), declared.size() - 2,
                  utf16LittleEndianWithMark("encoding=\"UTF-16\"").substr(2));
    const DynValue conversions = DynValue::list({"transtype", "Smooth"});
    const DynValue fromUtf8 = convert(utf8, conversions);
    const DynValue fromUtf16 = convert(utf16, conversions);
    ASSERT_TRUE(fromUtf16.isBag());
    EXPECT_TRUE(sameValue(fromUtf16, fromUtf8));
    // XML turns a tab inside an attribute into a space, in both encodings.
    EXPECT_EQ(fromUtf16.get("fr").get("titre").text(), "Thème du jour");
    EXPECT_EQ(fromUtf16.get("fr").get("contain").asList()[0].text(), "Été");
    EXPECT_EQ(fromUtf16.get("n").get("v").number(), 31);
}

// The exception does not leave loadCompleteXML. It ends the load there, so the final function is
// not called, and the failure is reported under the name of that method.
TEST_F(LuXMLTest, AFailureInsideCallXMLIsCaughtByTheGuard) {
    CallLog done;
    DynValue options = DynValue::bag(
        {{"callXML", makeFunction([](DynValue) { throw Failure("broken reader"); })}});
    LuXML::loadCompleteXML("<r/>", done.function(), "p.xml", options);
    EXPECT_TRUE(done.calls.empty());
    EXPECT_EQ(reports().back()[0], "Erreur dans la fonction loadCompleteXML() de LuXML");
}

TEST_F(LuXMLTest, NestingUpToTheLimitConverts) {
    DynValue bag = LuString::changeXMLToObject(nested(256));
    int depth = 0;
    for (DynValue level = bag; level.isBag() && level.asBag().has("n"); level = level.get("n")) {
        ++depth;
    }
    // The root is the first of the 256 levels and has no key of its own, so 255 keys lead down to
    // the innermost leaf.
    EXPECT_EQ(depth, 255);
    EXPECT_TRUE(runtime.logLines().empty());
}

// Width has no limit as depth has. The siblings share one name, so each needs its own number, and
// the last key shows that the count runs to the end. Smooth leaves every element as an empty bag,
// so the size stays a million.
TEST_F(LuXMLTest, AMillionSiblingsConvert) {
    std::string xml = "<r>";
    for (int i = 0; i < 1000000; ++i) {
        xml += "<i/>";
    }
    xml += "</r>";
    DynValue bag = convert(xml, DynValue::list({"transtype", "Smooth"}));
    ASSERT_TRUE(bag.isBag());
    EXPECT_EQ(bag.asBag().size(), 1000000u);
    EXPECT_TRUE(bag.asBag().has("i1000000"));
}

// The entity is replaced in an attribute and in a leaf's text alike, and the predefined &amp;
// still works beside the document's own.
TEST_F(LuXMLTest, EntitiesDeclaredInTheDocumentAreExpanded) {
    DynValue bag = convert("<!DOCTYPE r [<!ENTITY name \"Zibbo\">]><r><t a=\"&name;!\">&name; "
                           "&amp; co</t></r>");
    ASSERT_TRUE(bag.isBag());
    EXPECT_EQ(bag.get("t").get("contain").text(), "Zibbo & co");
    EXPECT_EQ(bag.get("t").get("param").get("a").text(), "Zibbo!");
}

} // namespace
