/*
 * Checks that a screen layout is turned into JSON text and that the same text is written to a
 * file, with a message when the file cannot be created.
 */
#include "platform/ScreenLayout.h"

#include "support/FileContents.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

// The fractions .5 and .25 are exact in binary, so they survive the trip through text and compare
// equal.
const platform::ScreenLayout LAYOUT = {
    1920,
    1080,
    {{"logo", {0, 0, 1920, 111}, true}, {"mediaPanel", {480, 1083.5, 960, 150.25}, false}}};

TEST(ScreenLayoutTest, GivesTheStageAndTheElementsInTheirOrder) {
    EXPECT_EQ(nlohmann::json::parse(LAYOUT.json()),
              nlohmann::json::parse(R"({"stage": {"width": 1920, "height": 1080}, "elements": [
                  {"name": "logo", "x": 0, "y": 0, "width": 1920, "height": 111, "visible": true},
                  {"name": "mediaPanel", "x": 480, "y": 1083.5, "width": 960, "height": 150.25,
                   "visible": false}]})"));
    // Parsed objects compare equal whatever the order of their keys, so the order is checked in
    // the text itself.
    EXPECT_LT(LAYOUT.json().find("\"stage\""), LAYOUT.json().find("\"elements\""));
}

TEST(ScreenLayoutTest, WritesItsFileOrSaysWhyItCannot) {
    const std::filesystem::path folder =
        std::filesystem::path(ZIBBO_TEST_TMPDIR) / ("layout-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(LAYOUT.write((folder / "layout.json").string(), error)) << error;
    EXPECT_EQ(fileContents(folder / "layout.json"), LAYOUT.json());

    const std::string missing = (folder / "no/such/folder/layout.json").string();
    EXPECT_FALSE(LAYOUT.write(missing, error));
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix and leaves the system's reason after it open.
    EXPECT_EQ(error.rfind("zibbo: cannot write the layout '" + missing + "': ", 0), 0u) << error;
    std::filesystem::remove_all(folder);
}

} // namespace
