/*
 * Keeps the scroll, counted in rows and fractions of one, within what the list and its view allow.
 * Key moves and pages end in select(), which also brings the chosen row into view.
 */
#include "appRun_ZZZ/ZZZPanelList.h"

#include <algorithm>
#include <cmath>

void ZZZPanelList::setRows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    scroll_ = 0;
    selected_ = 0;
}

void ZZZPanelList::setVisibleRows(double rows) {
    visible_ = std::max(1.0, rows);
    scroll_ = std::clamp(scroll_, 0.0, maxScroll());
}

double ZZZPanelList::maxScroll() const {
    return std::max(0.0, static_cast<double>(rows_.size()) - visible_);
}

void ZZZPanelList::scrollBy(double rows) {
    scroll_ = std::clamp(scroll_ + rows, 0.0, maxScroll());
}

void ZZZPanelList::select(std::size_t index) {
    if (rows_.empty()) {
        return;
    }
    selected_ = std::min(index, rows_.size() - 1);
    const double top = static_cast<double>(selected_);
    if (top < scroll_) {
        scroll_ = top;
    } else if (top + 1 > scroll_ + visible_) {
        // Row 9 in a view of 4.5 rows scrolls to 5.5.
        scroll_ = top + 1 - visible_;
    }
    scroll_ = std::clamp(scroll_, 0.0, maxScroll());
}

void ZZZPanelList::moveSelection(long rows) {
    const long target = static_cast<long>(selected_) + rows;
    // Stopped at 0 before the cast: a negative target would turn into a huge index and choose the
    // last row.
    select(static_cast<std::size_t>(std::max(0L, target)));
}

void ZZZPanelList::page(int direction) {
    const long whole = std::max(1L, static_cast<long>(std::floor(visible_)));
    moveSelection(direction * whole);
}

std::size_t ZZZPanelList::firstInView() const {
    return std::min(rows_.size(), static_cast<std::size_t>(std::floor(scroll_)));
}

std::size_t ZZZPanelList::countInView() const {
    // A scroll of 1.5 with 3 rows visible ends at 4.5: rows 1 to 4 count, the outer two seen in
    // part.
    const auto end = static_cast<std::size_t>(std::ceil(scroll_ + visible_));
    return std::min(rows_.size(), end) - firstInView();
}
