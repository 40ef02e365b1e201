/*
 * Checks how numbers and flags are read from the attributes of a description. leadingNumber takes
 * the number a text starts with, readNumber also tells whether the text holds nothing else, and
 * the attribute readers apply this to an XML element and fill in a default for what is absent.
 */
#include "display/DescriptionAttributes.h"

#include "base/xml/LuXMLDocument.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// The descriptions' numbers are read as the C library reads them, whole numbers without a
// copy of the text, the rest by the library itself: both ways must agree.
TEST(DescriptionAttributesTest, NumbersReadAsTheCLibraryReadsThem) {
    // The list holds texts with a number and a rest, such as "12e" and "5-3", hexadecimal forms,
    // texts without a number, which read as 0, and whole numbers of 15, 16 and 20 digits, the last
    // too large for a 64-bit integer.
    for (const char* value : {"0",
                              "7",
                              "-3",
                              "+12",
                              "  42",
                              "\t\n-8",
                              "1024",
                              "12abc",
                              "12 ",
                              "007",
                              "-0",
                              "2.5",
                              "-0.75",
                              "1e3",
                              "12e",
                              "3.",
                              ".5",
                              "0x1A",
                              "-0x10",
                              "inf",
                              "-Infinity",
                              "nan",
                              "",
                              " ",
                              "-",
                              "+",
                              "abc",
                              "123456789012345",
                              "1234567890123456",
                              "98765432109876543210",
                              "1,5",
                              "5-3"}) {
        SCOPED_TRACE(std::string("\"") + value + "\"");
        const double expected = std::strtod(value, nullptr);
        const double read = display::leadingNumber(value);
        // NaN equals nothing, itself included, so it needs a check of its own.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(read));
        } else {
            EXPECT_EQ(read, expected);
            // -0 and 0 compare equal, so a lost sign for "-0" would show only here.
            EXPECT_EQ(std::signbit(read), std::signbit(expected));
        }
    }
}

TEST(DescriptionAttributesTest, ANumberIsWholeWhenNothingButBlanksStandsAroundIt) {
    // Whole says only that the entire text was used: "inf" is whole without being finite, and a
    // number too large for an integer is whole too. "12e" is not, since the reading stops before
    // the e.
    const std::pair<const char*, bool> cases[] = {{"12", true},
                                                  {" 12\t", true},
                                                  {"-3", true},
                                                  {"2.5", true},
                                                  {"1e3", true},
                                                  {"0x1A", true},
                                                  {"inf", true},
                                                  {"12abc", false},
                                                  {"12 3", false},
                                                  {"12e", false},
                                                  {"1,5", false},
                                                  {"", false},
                                                  {" ", false},
                                                  {"-", false},
                                                  {"abc", false},
                                                  {"98765432109876543210", true},
                                                  {"1234567890123456x", false}};
    for (const auto& [value, whole] : cases) {
        EXPECT_EQ(display::readNumber(value).whole, whole) << '"' << value << '"';
    }
}

TEST(DescriptionAttributesTest, AttributesAreReadByNameAndAnAbsentOneGivesItsDefault) {
    const auto document =
        LuXMLDocument::parse(R"(<char id="65" x=" 10" width="8.5" rotated="true"/>)");
    const LuXMLElement node = document->root();
    const display::NumberAttributes<4> read(node, {"width", "id", "height", "x"});
    // Values come in the order of the names asked for, not of the document. The absent height
    // reads as 0, so the present flags are needed to tell it from a real 0.
    EXPECT_EQ(read.values, (std::array<double, 4>{8.5, 65, 0, 10}));
    EXPECT_EQ(read.present, (std::array<bool, 4>{true, true, false, true}));
    EXPECT_EQ(read.numeric, (std::array<bool, 4>{true, true, false, true}));
    EXPECT_EQ(display::numberAttribute(node, "height", -1), -1);
    EXPECT_EQ(display::numberAttribute(node, "id", -1), 65);
    // An empty element has no attributes, so it too gives the default.
    EXPECT_EQ(display::numberAttribute(LuXMLElement(), "id", -1), -1);
    EXPECT_TRUE(display::flagAttribute(node, "rotated"));
    EXPECT_FALSE(display::flagAttribute(node, "x"));
}

} // namespace
