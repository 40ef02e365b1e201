/*
 * Converts the data files inside a running test runtime and checks the types and values in the
 * bags that come out. Several tests read one file twice, through AssetFiles::converted() and
 * through AssetFiles::root(), so that anything the conversion changed, lost or added shows up
 * against the written text. The others compare with fixed values. The list of conversions passed
 * in decides both the types of the values and where attributes sit in the bag, so it has to fit
 * the lookups that follow.
 */
#include "assets/AssetFiles.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

// The data files as their loaders receive them: through the framework's own XML conversion,
// with the conversions each loader asks for.

namespace {

const dyn::List TRANSTYPE = {"transtype"};
// With "Smooth" an element's attributes sit directly in its bag, as in get("list").get("target").
// Without it they sit one level down under "param", as in get("roll").get("param").get("volume").
const dyn::List TRANSTYPE_SMOOTH = {"transtype", "Smooth"};

class DataSetConversionTest : public testing::Test {
protected:
    // As a fixture member it is built before each test body and destroyed after it, so a runtime
    // is installed whenever converted() is called.
    TestRuntime runtime;
};

// Every entry arrives as the text written: none reads as a number, an escape or markup.
TEST_F(DataSetConversionTest, WordListsArriveAsListsOfTheTextsWritten) {
    const DynValue lists = AssetFiles::converted("ZZZ/data/list.xml", TRANSTYPE_SMOOTH);
    const LuXMLElement written = AssetFiles::root("ZZZ/data/list.xml");
    for (const char* language : {"fr", "en"}) {
        for (const char* name : {"word1", "word2", "media"}) {
            const DynValue list = lists.get(language).get(name);
            ASSERT_TRUE(list.isList()) << language << " " << name;
            std::string joined;
            for (const DynValue& entry : list.asList()) {
                // Checked apart from the joined text, which could still match if an entry had
                // become a number.
                EXPECT_TRUE(entry.isText()) << language << " " << name << ": " << entry.text();
                // The entries are put together again with the separator used in the file, so one
                // comparison shows an entry that was lost, reordered or trimmed.
                joined += (joined.empty() ? "" : " , ") + entry.text();
            }
            EXPECT_EQ(joined, written.child(language).attribute(name));
        }
    }
}

TEST_F(DataSetConversionTest, LanguageStringsStayTheTextsWritten) {
    for (const char* language : {"fr", "en"}) {
        const std::string file = std::string("ZZZ/data/texts/") + language + "/text.xml";
        const DynValue strings = AssetFiles::converted(file, TRANSTYPE).get("text").get("param");
        const LuXMLElement written = AssetFiles::root(file).child("text");
        ASSERT_TRUE(strings.isBag()) << file;
        std::size_t attributes = 0;
        for (LuXMLAttribute attribute = written.firstAttribute(); attribute;
             attribute = attribute.next()) {
            ++attributes;
            const DynValue value = strings.get(attribute.name());
            ASSERT_TRUE(value.isText()) << file << " " << attribute.name();
            EXPECT_EQ(value.textValue(), attribute.value());
        }
        // One string per attribute written, and no other.
        EXPECT_EQ(strings.asBag().size(), attributes) << file;
        // Without this floor, an element with no attributes would pass: the loop would not run and
        // both counts would be 0.
        EXPECT_GE(attributes, 11u) << file;
    }
}

TEST_F(DataSetConversionTest, FurtherFilesNameBothConversionsAsAList) {
    const DynValue values = AssetFiles::converted("ZZZ/data/value.xml", TRANSTYPE_SMOOTH);
    const DynValue build = AssetFiles::converted("ZZZ/data/build.xml", TRANSTYPE_SMOOTH);
    const DynValue conversions[] = {values.get("xml").get("anim").get("conversion"),
                                    values.get("xml").get("font").get("conversion"),
                                    values.get("xml").get("build").get("conversion"),
                                    build.get("list").get("conversion")};
    for (const DynValue& conversion : conversions) {
        ASSERT_TRUE(conversion.isList());
        // Stops the test before the two entries are indexed.
        ASSERT_EQ(conversion.asList().size(), 2u);
        EXPECT_EQ(conversion.asList()[0].text(), "transtype");
        EXPECT_EQ(conversion.asList()[1].text(), "Smooth");
    }
    EXPECT_EQ(build.get("list").get("target").text(), "dataList");
    EXPECT_EQ(build.get("identity").get("target").text(), "dataIdentity");
}

// Read without "transtype", so that an id of digits stays the text it is: as a number, one of
// more than 15 digits would lose its last ones.
TEST_F(DataSetConversionTest, TheIdentityStaysText) {
    const DynValue build = AssetFiles::converted("ZZZ/data/build.xml", TRANSTYPE_SMOOTH);
    // A single name arrives as plain text, whereas "transtype , Smooth" arrives as a list of two.
    EXPECT_EQ(build.get("identity").get("conversion").text(), "Smooth");
    const DynValue identity = AssetFiles::converted("ZZZ/data/identity.xml", {"Smooth"});
    for (const auto& [element, attribute] :
         std::vector<std::pair<const char*, const char*>>{{"facebook", "appId"},
                                                          {"store", "address"},
                                                          {"share", "urlApp"},
                                                          {"share", "imageApp"},
                                                          {"mastodon", "instance"}}) {
        EXPECT_TRUE(identity.get(element).get(attribute).isText()) << element << " " << attribute;
    }
}

TEST_F(DataSetConversionTest, AudioOptionsArriveAsNumbersAndTheEndlessLoopAsText) {
    const DynValue audio = AssetFiles::converted("ZZZ/data/audio.xml", TRANSTYPE);
    const DynValue roll = audio.get("sound").get("roll").get("param");
    const DynValue music = audio.get("music").get("param");
    ASSERT_TRUE(roll.get("volume").isNumber());
    EXPECT_EQ(roll.get("volume").number(), 30);
    // An option that is not written is undefined, not 0, so a reader can tell the two apart.
    EXPECT_TRUE(audio.get("sound").get("click").get("param").get("volume").isUndefined());
    for (const char* option : {"fadeIn", "fadeOut"}) {
        ASSERT_TRUE(music.get(option).isNumber()) << option;
        EXPECT_EQ(music.get(option).number(), 10) << option;
    }
    ASSERT_TRUE(music.get("unity").isNumber());
    EXPECT_EQ(music.get("unity").number(), 1);
    ASSERT_TRUE(music.get("loop").isText());
    EXPECT_EQ(music.get("loop").textValue(), "inf");
}

} // namespace
