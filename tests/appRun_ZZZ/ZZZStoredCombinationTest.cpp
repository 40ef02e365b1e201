#include "appRun_ZZZ/ZZZStoredCombination.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

struct StoredRow {
    const char* why;
    DynValue value;
    // Whether the row is read, and then whether its media showed.
    bool read;
    bool mediaShown;
};

std::ostream& operator<<(std::ostream& out, const StoredRow& c) {
    return out << c.why;
}

class ZZZStoredCombinationTest : public testing::TestWithParam<StoredRow> {};

// A row is its three entries, then whether the media showed; a row written before that flag
// existed is one whose media showed.
TEST_P(ZZZStoredCombinationTest, ARowIsReadOnlyInTheFormsItIsStoredIn) {
    const std::optional<ZZZStoredCombination> row =
        ZZZStoredCombination::fromStored("0000000000000001-a", GetParam().value);
    ASSERT_EQ(row.has_value(), GetParam().read);
    if (row) {
        EXPECT_EQ(row->key, "0000000000000001-a");
        EXPECT_EQ(row->entries, (ZZZStoredCombination::Entries{"cat", "love", "film"}));
        EXPECT_EQ(row->mediaShown, GetParam().mediaShown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ZZZStoredCombinationTest,
    testing::Values(
        StoredRow{"with the media", DynValue::list({"cat", "love", "film", true}), true, true},
        StoredRow{"without the media", DynValue::list({"cat", "love", "film", false}), true, false},
        StoredRow{"written before the flag", DynValue::list({"cat", "love", "film"}), true, true},
        StoredRow{"a flag that is no boolean", DynValue::list({"cat", "love", "film", "yes"}),
                  false, false},
        StoredRow{"two entries", DynValue::list({"cat", "love"}), false, false},
        StoredRow{"an entry that is no text", DynValue::list({"cat", 7, "film"}), false, false},
        StoredRow{"no list", DynValue("cat love film"), false, false}));

// The row's stored form reads back as the same row.
TEST(ZZZStoredCombinationRoundTripTest, TheStoredFormReadsBackAsTheSameRow) {
    for (const bool media : {true, false}) {
        const ZZZStoredCombination row{"0000000000000007-b", {"owl", "joy", "song"}, media};
        const std::optional<ZZZStoredCombination> back =
            ZZZStoredCombination::fromStored(row.key, row.stored());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->entries, row.entries);
        EXPECT_EQ(back->mediaShown, media);
        EXPECT_EQ(ZZZStoredCombination::sequenceOf(row.key), 7u);
    }
}

} // namespace
