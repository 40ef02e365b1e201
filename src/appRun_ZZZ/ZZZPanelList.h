#pragma once

#include "appRun_ZZZ/ZZZStoredCombination.h"

#include <cstddef>
#include <vector>

// The rows a tab of the history panel lists, and where the list stands: how far it is
// scrolled (in rows, the top of the view) and which row is chosen for the keys. Only the rows
// in view are drawn, however many there are.
class ZZZPanelList {
public:
    struct Row {
        ZZZStoredCombination combination;
        // The combination shown on the screen now.
        bool current = false;
        // An entry no longer in the lists of the language: shown as it was stored, marked.
        bool marked = false;
    };

    // The rows, the first on top; the list at its top, the first row chosen.
    void setRows(std::vector<Row> rows);
    // How many rows the view shows, whole or in part.
    void setVisibleRows(double rows);

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const Row& row(std::size_t index) const { return rows_[index]; }
    const std::vector<Row>& rows() const { return rows_; }

    double scroll() const { return scroll_; }
    double visibleRows() const { return visible_; }
    // The furthest the list scrolls: its last row at the view's bottom.
    double maxScroll() const;
    // Scrolls by `rows` (down when positive), within the list.
    void scrollBy(double rows);

    // The chosen row; size() when there is none.
    std::size_t selected() const { return selected_; }
    // Chooses `index` (kept within the list) and scrolls as little as it takes to show it whole.
    void select(std::size_t index);
    // Moves the choice by `rows`, down when positive; a page moves by the whole rows in view.
    void moveSelection(long rows);
    void page(int direction);

    // The rows in view: from first(), count() of them.
    std::size_t firstInView() const;
    std::size_t countInView() const;

private:
    std::vector<Row> rows_;
    double visible_ = 1;
    double scroll_ = 0;
    std::size_t selected_ = 0;
};
