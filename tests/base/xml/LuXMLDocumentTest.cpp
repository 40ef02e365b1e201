/*
 * Exercises LuXMLDocument from parsing to writing: short texts are parsed, and the elements and
 * attributes reached from the root are compared with what the text holds. Most well-formed inputs
 * go through rootOf, which hands back the root alone, while a parameterised suite holds inputs
 * that must give a null document. The last test writes a document out and parses the result again.
 */
#include "base/xml/LuXMLDocument.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A failed parse is recorded and an empty element returned, so the calling test goes on without
// dereferencing null. The document goes out of scope here, so callers rely on the element keeping
// it alive.
LuXMLElement rootOf(const std::string& text) {
    auto document = LuXMLDocument::parse(text);
    EXPECT_NE(document, nullptr) << text;
    return document ? document->root() : LuXMLElement();
}

TEST(LuXMLDocumentTest, ReadsElementsAttributesAndTextsInDocumentOrder) {
    LuXMLElement root = rootOf(R"(<?xml version="1.0"?><ROOT v="2" w="x"><a k="1"/>)"
                               R"(<b>hello</b><a/></ROOT>)");
    EXPECT_EQ(root.name(), "ROOT");
    LuXMLAttribute first = root.firstAttribute();
    ASSERT_TRUE(first);
    EXPECT_EQ(first.name(), "v");
    EXPECT_EQ(first.value(), "2");
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.next().name(), "w");
    EXPECT_EQ(first.next().value(), "x");
    EXPECT_FALSE(first.next().next());
    EXPECT_EQ(root.attribute("w"), "x");
    EXPECT_EQ(root.attribute("missing"), "");
    EXPECT_FALSE(root.hasAttribute("missing"));

    std::vector<LuXMLElement> children = root.children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].name(), "a");
    EXPECT_EQ(children[1].name(), "b");
    EXPECT_EQ(children[2].name(), "a");
    EXPECT_EQ(root.child("b").text(), "hello");
    EXPECT_TRUE(root.child("nothing").empty());
    EXPECT_FALSE(root.isLeaf());
    EXPECT_TRUE(children[0].isLeaf());
    EXPECT_FALSE(children[2].hasAttributes());
}

TEST(LuXMLDocumentTest, SkipsCommentsAndProcessingInstructionsAndDecodesReferences) {
    LuXMLElement root = rootOf("<r><!-- note --><?app do?><t>a &amp; b &#233;&#x41;</t></r>");
    EXPECT_EQ(root.numChildNodes(), 1u);
    // The literal is split because \xA9A would be read as one hex escape. &#233; becomes the two
    // UTF-8 bytes C3 A9, and &#x41; becomes A.
    EXPECT_EQ(root.child("t").text(), "a & b \xC3\xA9"
                                      "A");
}

TEST(LuXMLDocumentTest, TrimsTextAndDropsBlankTexts) {
    LuXMLElement root =
        rootOf("<r>\n  <t>\n\t spaced out \r\n</t>\n  <u>   </u><v><![CDATA[ c ]]></v></r>");
    // Only t, u and v count: the line breaks and blanks between them give no nodes.
    EXPECT_EQ(root.numChildNodes(), 3u);
    EXPECT_EQ(root.child("t").text(), "spaced out");
    EXPECT_EQ(root.child("u").text(), "");
    EXPECT_EQ(root.child("u").numChildNodes(), 0u);
    EXPECT_EQ(root.child("v").text(), "c");
}

TEST(LuXMLDocumentTest, NormalisesAttributeValuesWithoutTrimming) {
    // Tab, line feed and carriage return each become one space, and \r\n becomes a single space
    // because line ends are normalised first.
    LuXMLElement root = rootOf("<r a=\" one\ttwo\nthree\r\nfour\rfive \"/>");
    EXPECT_EQ(root.attribute("a"), " one two three four five ");
}

TEST(LuXMLDocumentTest, CountsMixedContentNodes) {
    LuXMLElement root = rootOf("<r>text<a/>more<b/></r>");
    EXPECT_FALSE(root.isLeaf());
    EXPECT_EQ(root.numChildNodes(), 4u);
}

TEST(LuXMLDocumentTest, AcceptsAByteOrderMarkAndBlanksAroundTheRoot) {
    for (const char* text :
         {"\xEF\xBB\xBF<?xml version=\"1.0\"?><r a=\"1\"/>", "\n  <r a=\"1\"/>\n"}) {
        auto document = LuXMLDocument::parse(text);
        ASSERT_NE(document, nullptr) << text;
        EXPECT_EQ(document->root().attribute("a"), "1");
    }
}

TEST(LuXMLDocumentTest, ViewsKeepTheDocumentAlive) {
    LuXMLElement child;
    {
        auto document = LuXMLDocument::parse("<r><kept name=\"yes\"/></r>");
        // The element is the only thing that leaves the block, so the read after it works only if
        // the view itself owns a share of the document.
        child = document->root().firstChild();
    }
    EXPECT_EQ(child.attribute("name"), "yes");
}

class MalformedXMLTest : public testing::TestWithParam<const char*> {};

TEST_P(MalformedXMLTest, GivesNoDocument) {
    EXPECT_EQ(LuXMLDocument::parse(GetParam()), nullptr);
}

// Besides blank and unclosed inputs, these cover a second root, text outside the root, an unquoted
// value, a repeated attribute and crossed end tags.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedXMLTest,
                         testing::Values("", "   ", "<!-- only a comment -->", "<a>", "<a></b>",
                                         "<a/><b/>", "text", "<a/>trailing", "<a x=1/>",
                                         "<a x=\"1\" x=\"2\"/>", "<a><b></a></b>"));

TEST(LuXMLDocumentTest, WritesItselfOutAsTextThatReadsBackTheSame) {
    auto document = LuXMLDocument::parse(
        "<?xml version=\"1.0\"?><!-- gone --><font><info face=\"a &amp; &quot;b&quot;\"/>"
        "<chars><char id=\"65\"/><char id=\"86\"/></chars><t>x &lt; y</t></font>");
    ASSERT_NE(document, nullptr);
    const std::string text = document->toText();
    EXPECT_EQ(text.find("gone"), std::string::npos);
    auto again = LuXMLDocument::parse(text);
    ASSERT_NE(again, nullptr) << text;
    LuXMLElement root = again->root();
    EXPECT_EQ(root.name(), "font");
    EXPECT_EQ(root.child("info").attribute("face"), "a & \"b\"");
    ASSERT_EQ(root.child("chars").children().size(), 2u);
    EXPECT_EQ(root.child("chars").children()[1].attribute("id"), "86");
    EXPECT_EQ(root.child("t").text(), "x < y");
}

} // namespace
