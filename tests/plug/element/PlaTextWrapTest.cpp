#include "plug/element/PlaTextWrap.h"

#include "vexa/lumo/core/LuString.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// One unit of width per character, a character of UTF-8 being one or more bytes.
double characters(std::string_view line) {
    double count = 0;
    for (const char byte : line) {
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

TEST(PlaTextWrapTest, LinesBreakAtSpacesWithinTheWidth) {
    struct Case {
        const char* text;
        double width;
        Lines lines;
    };
    const Case cases[] = {
        {" You can give it a note and leave a comment. ",
         16,
         {"You can give it", "a note and leave", "a comment."}},
        {"fits", 4, {"fits"}},
        {"two  spaces", 20, {"two spaces"}},
        {"one\ntwo\r\nthree\rfour", 20, {"one", "two", "three", "four"}},
        {"kept\n\nempty line", 20, {"kept", "", "empty line"}},
        {"", 10, {""}},
        // Too long for a line of its own: broken between characters, UTF-8 kept whole.
        {"a /very/long/path/to/a/file.xml b",
         10,
         {"a", "/very/long", "/path/to/a", "/file.xml", "b"}},
        {"éééééé", 4, {"éééé", "éé"}},
        {"wide", 0, {"w", "i", "d", "e"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(PlaTextWrap::lines(test.text, test.width, characters), test.lines);
    }
}

// A character is never cut in its bytes, even where a part of it would fit.
TEST(PlaTextWrapTest, AWordIsBrokenBetweenCharactersNotInsideOne) {
    const auto bytes = [](std::string_view line) { return static_cast<double>(line.size()); };
    EXPECT_EQ(PlaTextWrap::lines("ééé", 3, bytes), (Lines{"é", "é", "é"}));
    EXPECT_EQ(PlaTextWrap::lines("aé", 2, bytes), (Lines{"a", "é"}));
}

// The dialog joins its lines with the framework's join, as one text of line ends.
TEST(PlaTextWrapTest, JoinedLinesAreOneTextOfLineEnds) {
    EXPECT_EQ(LuString::join({"one", "", "three"}, "\n"), "one\n\nthree");
    EXPECT_EQ(LuString::join({}, "\n"), "");
}

} // namespace
