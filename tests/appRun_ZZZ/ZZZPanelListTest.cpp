#include "appRun_ZZZ/ZZZPanelList.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

ZZZPanelList listOf(std::size_t count, double visible) {
    std::vector<ZZZPanelList::Row> rows(count);
    for (std::size_t index = 0; index < count; ++index) {
        rows[index].combination.key = std::to_string(index);
    }
    ZZZPanelList list;
    list.setRows(std::move(rows));
    list.setVisibleRows(visible);
    return list;
}

// The chosen row stays whole in view: the list scrolls as little as it takes, never past its
// ends.
TEST(ZZZPanelListTest, TheChosenRowStaysInViewAndTheListWithinItsEnds) {
    ZZZPanelList list = listOf(20, 8.5);
    EXPECT_EQ(list.selected(), 0u);
    list.moveSelection(8);
    EXPECT_EQ(list.selected(), 8u);
    EXPECT_DOUBLE_EQ(list.scroll(), 0.5) << "row 8 just whole at the bottom";
    list.moveSelection(-1);
    EXPECT_DOUBLE_EQ(list.scroll(), 0.5) << "in view already";
    list.page(1);
    EXPECT_EQ(list.selected(), 15u);
    EXPECT_DOUBLE_EQ(list.scroll(), 7.5);
    list.page(1);
    EXPECT_EQ(list.selected(), 19u) << "a page stops at the last row";
    EXPECT_DOUBLE_EQ(list.scroll(), list.maxScroll());
    EXPECT_DOUBLE_EQ(list.maxScroll(), 11.5);
    list.page(-1);
    list.page(-1);
    list.page(-1);
    EXPECT_EQ(list.selected(), 0u);
    EXPECT_DOUBLE_EQ(list.scroll(), 0);
    list.moveSelection(-5);
    EXPECT_EQ(list.selected(), 0u);
}

// Scrolling moves the view alone, within the list; the rows in view are those it crosses.
TEST(ZZZPanelListTest, ScrollingShowsTheRowsItCrossesAndStopsAtTheEnds) {
    ZZZPanelList list = listOf(10'000, 8);
    EXPECT_EQ(list.firstInView(), 0u);
    EXPECT_EQ(list.countInView(), 8u);
    list.scrollBy(2.5);
    EXPECT_EQ(list.selected(), 0u) << "scrolling chooses nothing";
    EXPECT_EQ(list.firstInView(), 2u);
    EXPECT_EQ(list.countInView(), 9u) << "rows 2 to 10, the first and the last in part";
    list.scrollBy(-100);
    EXPECT_DOUBLE_EQ(list.scroll(), 0);
    list.scrollBy(1e9);
    EXPECT_DOUBLE_EQ(list.scroll(), 9'992);
    EXPECT_EQ(list.firstInView() + list.countInView(), 10'000u);
    list.select(0);
    EXPECT_DOUBLE_EQ(list.scroll(), 0) << "choosing a row above brings it into view";
}

TEST(ZZZPanelListTest, AShortOrEmptyListDoesNotScroll) {
    ZZZPanelList shortList = listOf(3, 8);
    shortList.scrollBy(4);
    shortList.page(1);
    EXPECT_DOUBLE_EQ(shortList.scroll(), 0);
    EXPECT_EQ(shortList.selected(), 2u);
    EXPECT_EQ(shortList.countInView(), 3u);

    ZZZPanelList empty = listOf(0, 8);
    empty.moveSelection(1);
    empty.scrollBy(1);
    EXPECT_EQ(empty.selected(), empty.size()) << "none chosen";
    EXPECT_EQ(empty.countInView(), 0u);
}

// Another tab's rows, or the view resized: the list comes back within its ends, and a new set of
// rows starts at its top with its first row chosen.
TEST(ZZZPanelListTest, NewRowsOrAResizedViewKeepTheListWithinItsEnds) {
    ZZZPanelList list = listOf(40, 8);
    list.select(30);
    ASSERT_DOUBLE_EQ(list.scroll(), 23);
    list.setVisibleRows(20);
    EXPECT_DOUBLE_EQ(list.scroll(), 20) << "a taller view shows the last row at its bottom";
    EXPECT_EQ(list.firstInView() + list.countInView(), 40u);

    std::vector<ZZZPanelList::Row> fewer(5);
    list.setRows(std::move(fewer));
    EXPECT_DOUBLE_EQ(list.scroll(), 0);
    EXPECT_EQ(list.selected(), 0u);
    EXPECT_EQ(list.firstInView(), 0u);
    EXPECT_EQ(list.countInView(), 5u);
    list.moveSelection(1);
    EXPECT_EQ(list.selected(), 1u) << "from the first row";
}

} // namespace
