#include "platform/StoredValue.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

// `depth` lists or bags one inside the other, around a text.
DynValue nested(int depth, bool bags) {
    DynValue value = "x";
    for (int level = 0; level < depth; ++level) {
        value = bags ? DynValue::bag({{"k", value}}) : DynValue::list({value});
    }
    return value;
}

// The JSON text of the same, written out by hand: it needs no value to exist.
std::string nestedText(int depth, bool bags) {
    std::string text;
    for (int level = 0; level < depth; ++level) {
        text += bags ? "{\"k\":" : "[";
    }
    text += "\"x\"";
    for (int level = 0; level < depth; ++level) {
        text += bags ? "}" : "]";
    }
    return text;
}

TEST(StoredValueTest, ReadingStopsWhereWritingDoes) {
    for (const bool bags : {false, true}) {
        SCOPED_TRACE(bags ? "bags" : "lists");
        // The deepest value that can be written comes back whole.
        const DynValue deepest = nested(256, bags);
        ASSERT_EQ(platform::storeRefusal(deepest), platform::StoreRefusal::None);
        ASSERT_EQ(platform::storeRefusal(nested(257, bags)), platform::StoreRefusal::TooDeep);
        const std::string text = platform::encodeStoredValue(deepest);
        EXPECT_EQ(text, nestedText(256, bags));
        EXPECT_EQ(platform::encodeStoredValue(platform::decodeStoredValue(text)), text);

        // One level more, or very many, reads as not set with one report, and does not crash.
        for (const int depth : {257, 20000}) {
            std::vector<std::string> lines;
            const DynValue back = platform::decodeOrReport(
                nestedText(depth, bags), "media", "media",
                [&lines](std::string_view line) { lines.emplace_back(line); });
            EXPECT_TRUE(back.isUndefined()) << depth;
            ASSERT_EQ(lines.size(), 1u) << depth;
            EXPECT_EQ(lines[0], "zibbo: storage: key \"media\" of area \"media\" counts as not "
                                "set: its value is nested more than 256 levels deep");
        }
    }
}

TEST(StoredValueTest, ATextThatIsNoJsonReadsAsNotSetWithAReport) {
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::decodeOrReport("[1, 2", "a", "k", [&lines](std::string_view line) {
                    lines.emplace_back(line);
                }).isUndefined());
    EXPECT_EQ(lines, std::vector<std::string>{
                         "zibbo: storage: key \"k\" of area \"a\" counts as not set: its value "
                         "is no JSON"});
}

// A value too deep to read spoils neither the launch nor the rest of the storage: it reads as
// not set, is reported once, and stays on the device until the key is written.
TEST(StoredValueTest, ATooDeepStoredValueIsNotSetAndTouchesNothingElse) {
    TestRuntime runtime;
    TestStorage& storage = runtime.storage();
    const std::string deep = nestedText(20000, false);
    storage.setDeviceText("media", "media", deep);
    storage.setDeviceValue("media", "other", "kept");
    storage.setDeviceValue("word1", "word1", "chat");

    EXPECT_TRUE(storage.read("media", "media").isUndefined());
    EXPECT_TRUE(storage.read("media", "media").isUndefined());
    EXPECT_EQ(storage.read("media", "other").text(), "kept");
    EXPECT_EQ(storage.read("word1", "word1").text(), "chat");
    ASSERT_EQ(runtime.logLines().size(), 1u);
    EXPECT_NE(runtime.logLines()[0].find("nested more than 256 levels"), std::string::npos)
        << runtime.logLines()[0];

    EXPECT_TRUE(storage.flush("media"));
    EXPECT_TRUE(storage.flushedAreas().empty());
    storage.write("media", "media", "un film");
    EXPECT_TRUE(storage.flush("media"));
    EXPECT_EQ(storage.deviceValue("media", "media").text(), "un film");
    EXPECT_EQ(storage.deviceValue("media", "other").text(), "kept");
}

} // namespace
