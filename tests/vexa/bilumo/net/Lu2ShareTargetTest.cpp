/*
 * Checks the table of share pages: how a row found by name builds its web address from a set of
 * share values. The parameterized rows compare whole addresses, while the plain tests cover hosts
 * that are refused and the lookup by name.
 */
#include "vexa/bilumo/net/Lu2ShareTarget.h"

#include <gtest/gtest.h>

namespace {

// Link, picture and description are fixed, so an expected address shows which of them its page
// takes: the Twitter rows have the text alone, the Facebook row the link alone.
Lu2ShareValues share(std::string text, std::string host = "") {
    Lu2ShareValues values;
    values.text = std::move(text);
    values.link = "https://x.test/apps/zibbo/en";
    values.picture = "https://x.test/i.png";
    values.description = "I offer";
    values.host = std::move(host);
    return values;
}

struct Row {
    const char* target;
    Lu2ShareValues values;
    const char* address;
};

class Lu2ShareTargetTest : public testing::TestWithParam<Row> {};

// Each page takes from the share only what its query names, encoded as one value each.
TEST_P(Lu2ShareTargetTest, TheAddressOfEachRow) {
    const std::optional<std::string> address =
        Lu2ShareTarget::named(GetParam().target).address(GetParam().values);
    ASSERT_TRUE(address);
    EXPECT_EQ(*address, GetParam().address);
}

// Encoding works on the UTF-8 bytes: é becomes %C3%A9 and a space %20. The second row also shows
// that a space at the end of the text is kept.
INSTANTIATE_TEST_SUITE_P(
    Rows, Lu2ShareTargetTest,
    testing::Values(
        Row{"Twitter", share("#myZibbo \"cat\" and \"fire\" in film:"),
            "https://twitter.com/intent/tweet?text="
            "%23myZibbo%20%22cat%22%20and%20%22fire%22%20in%20film%3A"},
        Row{"Twitter", share("#maZibbo \"chat\" et \"feu\" en jeu vidéo : "),
            "https://twitter.com/intent/tweet?text="
            "%23maZibbo%20%22chat%22%20et%20%22feu%22%20en%20jeu%20vid%C3%A9o%20%3A%20"},
        Row{"Bluesky", share("#myZibbo \"chat\" & été:"),
            "https://bsky.app/intent/compose?text="
            "%23myZibbo%20%22chat%22%20%26%20%C3%A9t%C3%A9%3A"},
        Row{"Mastodon", share("#myZibbo \"cat\"?", "fosstodon.org"),
            "https://fosstodon.org/share?text=%23myZibbo%20%22cat%22%3F"},
        Row{"Facebook", share("\"cat\" and \"fire\""),
            "https://www.facebook.com/sharer/sharer.php?u="
            "https%3A%2F%2Fx.test%2Fapps%2Fzibbo%2Fen"}));

// The host goes into the address as it stands, so only a host name may: nothing that would
// carry the share to another page or server.
TEST(Lu2ShareTargetTableTest, APageOnTheSharesHostHasNoAddressWithoutAHostName) {
    const Lu2ShareTarget& mastodon = Lu2ShareTarget::named("Mastodon");
    for (const char* host : {"", "evil.test/x?", "user@evil.test", "a b", "x.test#"}) {
        EXPECT_FALSE(mastodon.address(share("hi", host))) << host;
    }
    EXPECT_EQ(Lu2ShareTarget::named("Twitter").address(share("hi", "evil.test/x?")),
              "https://twitter.com/intent/tweet?text=hi")
        << "a page of its own host takes none";
}

TEST(Lu2ShareTargetTableTest, EveryRowIsFoundByItsNameAndOpensAWebPage) {
    for (const Lu2ShareTarget& row : Lu2ShareTarget::all()) {
        // Comparing the objects' addresses shows that named() returns the table's own row and not
        // a copy. It also fails if two rows share a name, since one of them could then not be
        // found.
        EXPECT_EQ(&Lu2ShareTarget::named(row.name), &row);
        EXPECT_EQ(row.page.rfind("https://", 0), 0u) << row.name;
        EXPECT_FALSE(row.query.empty()) << row.name;
    }
    EXPECT_THROW(Lu2ShareTarget::named("Nowhere"), std::logic_error);
}

} // namespace
