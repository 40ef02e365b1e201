#include "appRun_ZZZ/ZZZHistoryPanel.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "integration/ApplicationFixture.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Entries = ZZZCombination::Entries;
using Panel = ZZZHistoryPanel;

// Favourites on the real application: the star, the key, the panel's tab and the storage.
class FavouritesTest : public ApplicationFixture {
protected:
    void SetUp() override { ASSERT_GT(bootToScreen(), 0); }

    static Entries shown() { return ZZZScene::combination().entries(); }
    Entries roll() {
        runtime.key("space");
        frames(120);
        return shown();
    }
    static bool starFilled() {
        const ZZZScene::Elements& e = ZZZScene::elements();
        EXPECT_NE(e.favouriteOn->visible(), e.favouriteOff->visible()) << "one face at a time";
        return e.favouriteOn->visible();
    }
    // The favourites the storage holds, in key order.
    std::vector<Entries> stored() {
        std::vector<Entries> rows;
        const std::vector<std::string> keys = runtime.storage().deviceKeys()["favourites"];
        for (const std::string& key : keys) {
            const DynValue row = runtime.storage().deviceValue("favourites", key);
            rows.push_back(
                {row.asList()[0].text(), row.asList()[1].text(), row.asList()[2].text()});
        }
        return rows;
    }
};

TEST_F(FavouritesTest, FOrTheStarMarksTheCombinationShownAndTheStarFills) {
    runtime.key("f");
    EXPECT_TRUE(stored().empty()) << "placeholders are no combination";
    const Entries first = roll();
    EXPECT_FALSE(starFilled());
    runtime.key("f");
    EXPECT_TRUE(starFilled());
    EXPECT_EQ(stored(), std::vector<Entries>{first});
    runtime.key("f");
    EXPECT_FALSE(starFilled());
    EXPECT_TRUE(stored().empty());

    tapOn(*ZZZScene::elements().buttonFavourite);
    EXPECT_TRUE(starFilled());
    EXPECT_EQ(stored(), std::vector<Entries>{first});
    // Another combination is no favourite; going back to this one fills the star again.
    roll();
    EXPECT_FALSE(starFilled());
    runtime.key("backspace");
    frames(60);
    EXPECT_TRUE(starFilled());
}

// The same entries with the media shown and hidden are two combinations: two favourites, and
// only the one on the screen is its current row.
TEST_F(FavouritesTest, TheSameEntriesWithTheMediaHiddenAreAnotherFavourite) {
    const Entries liked = roll();
    const bool media = ZZZScene::combination().hasMedia();
    runtime.key("f");
    runtime.key("m");
    frames(60);
    ASSERT_NE(ZZZScene::combination().hasMedia(), media);
    EXPECT_FALSE(starFilled());
    runtime.key("h");
    runtime.key("tab");
    ASSERT_EQ(Panel::list().size(), 1u);
    EXPECT_FALSE(Panel::list().row(0).current) << "its media is not as on the screen";
    runtime.key("escape");
    runtime.key("f");
    EXPECT_TRUE(starFilled());
    EXPECT_EQ(stored(), (std::vector<Entries>{liked, liked}));
}

TEST_F(FavouritesTest, AFavouriteLastsARestartAndIsListedInItsTab) {
    const Entries liked = roll();
    runtime.key("f");
    const Entries later = roll();
    stop();
    ASSERT_GT(bootToScreen(), 0);
    EXPECT_EQ(shown(), later);
    EXPECT_FALSE(starFilled());
    runtime.key("h");
    runtime.key("tab");
    ASSERT_EQ(Panel::tab(), Panel::Tab::FAVOURITES);
    ASSERT_EQ(Panel::list().size(), 1u);
    EXPECT_EQ(Panel::list().row(0).combination.entries, liked);
    EXPECT_TRUE(Panel::rowStarred(0));
    // On the history tab its row has its star filled too.
    runtime.key("tab");
    ASSERT_EQ(Panel::list().size(), 2u);
    EXPECT_FALSE(Panel::rowStarred(0));
    EXPECT_TRUE(Panel::rowStarred(1));
}

// In the favourites' tab a click on a star removes that favourite; the row stays until the tab
// is shown again, so a second click brings it back.
TEST_F(FavouritesTest, AClickOnAStarRemovesTheFavouriteAndASecondBringsItBack) {
    const Entries first = roll();
    runtime.key("f");
    const Entries second = roll();
    runtime.key("f");
    runtime.key("h");
    tapOn(*Panel::tabArea(Panel::Tab::FAVOURITES));
    ASSERT_EQ(Panel::list().size(), 2u);
    EXPECT_EQ(Panel::list().row(0).combination.entries, second) << "newest first";
    ASSERT_TRUE(Panel::starArea(1));
    tapOn(*Panel::starArea(1));
    EXPECT_TRUE(Panel::isOpen());
    EXPECT_EQ(stored(), std::vector<Entries>{second});
    EXPECT_EQ(Panel::list().size(), 2u);
    EXPECT_FALSE(Panel::rowStarred(1));
    tapOn(*Panel::starArea(1));
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_TRUE(Panel::rowStarred(1));
    // F in the panel marks or unmarks the chosen row.
    runtime.key("up");
    runtime.key("f");
    EXPECT_EQ(stored(), std::vector<Entries>{first});
    EXPECT_FALSE(Panel::rowStarred(0));
    runtime.key("escape");
    EXPECT_FALSE(starFilled()) << "the screen shows the one just unmarked";
}

// The history keeps its last 500 combinations; a favourite among the older ones stays.
TEST_F(FavouritesTest, FavouritesOutlastTheHistorysLimit) {
    const Entries liked = roll();
    runtime.key("f");
    for (std::size_t n = 1; n <= ZZZCombinationHistory::LIMIT; ++n) {
        runtime.storage().setDeviceValue(
            "history", ZZZStoredCombination::makeKey(n + 1, "later"),
            DynValue::list({"cat" + std::to_string(n), "dog", "film", true}));
    }
    stop();
    ASSERT_GT(bootToScreen(), 0);
    roll();
    EXPECT_EQ(runtime.storage().deviceKeys()["history"].size(), ZZZCombinationHistory::LIMIT);
    EXPECT_EQ(stored(), std::vector<Entries>{liked});
    runtime.key("h");
    runtime.key("tab");
    ASSERT_EQ(Panel::list().size(), 1u);
    EXPECT_EQ(Panel::list().row(0).combination.entries, liked);
}

} // namespace
