/*
 * Builds and runs an overlay panel with two tabs of stored combinations, drawn through a small
 * pool of row views rather than one view a row. open() builds the panel on its first call, listens
 * to the wheel and ends in showTab(), which fetches the tab's rows from ZZZScene; showRows() then
 * binds the views to the rows in view. Touches on rows select a row and go through onKey(), so
 * they share the keys' path to chooseRow() and starRow(). The single panel object survives
 * close(), so code that needs it open asks isOpen(), not whether it exists.
 */
#include "appRun_ZZZ/ZZZHistoryPanel.h"

#include "appRun_ZZZ/ZZZPanelRowView.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "appRun_ZZZ/ZZZTexts.h"
#include "base/object/FunctionValue.h"
#include "base/object/StaticReset.h"
#include "base/object/TextCase.h"
#include "display/TextField.h"
#include "platform/Stage.h"
#include "plug/element/PlaOverlay.h"
#include "root/Def.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/media/LuAudio.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using Tab = ZZZHistoryPanel::Tab;
using P = ZZZHistoryPanel;

constexpr std::string_view GROUP = "scene";
constexpr std::string_view FONT = "media";
constexpr std::string_view WHEEL_EVENT = "mouseWheel";
// open() adds the wheel handler under this id and close() removes it by the same one.
constexpr std::string_view WHEEL_ID = "ZZZHistoryPanel";
// Indexed by tabIndex(), like EMPTY_TEXTS, tabFields and tabAreas; the order is that of the tabs
// from left to right.
constexpr std::array<std::string_view, 2> TAB_TEXTS = {"panelHistory", "panelFavourites"};
constexpr std::array<std::string_view, 2> EMPTY_TEXTS = {"panelNoHistory", "panelNoFavourites"};
// Tints: the tab shown and the other, the text of an empty tab.
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t GOLD = 0xFFDE78;
constexpr std::uint32_t DIM_LILAC = 0x8A78C0;
constexpr std::uint32_t LILAC = 0xB9A7E8;
// The tabs' band, in the panel's pixels.
constexpr double TAB_Y = 20, TAB_HEIGHT = 76, TAB_FONT_SIZE = 34;

struct Panel {
    std::unique_ptr<PlaOverlay> overlay;
    std::shared_ptr<Lu2StrImage> body, close;
    std::shared_ptr<PlaSpriteStr> listArea;
    std::array<std::shared_ptr<display::TextField>, 2> tabFields;
    std::array<std::shared_ptr<PlaQuadStr>, 2> tabAreas;
    std::shared_ptr<display::TextField> emptyField;
    // A view for each slot of the visible list, bound to other rows as the list scrolls; a bound
    // of SIZE_MAX means no row.
    std::vector<ZZZPanelRowView> rows;
    ZZZPanelList list;
    Tab tab = Tab::HISTORY;
    // The layout's scale when the panel was built: showRows() must place rows with it, to match
    // the sizes fixed in build().
    double scale = 1;
};

std::unique_ptr<Panel> panel;
const StaticReset::Registration forgetsThePanel([] { panel.reset(); });

std::size_t tabIndex(Tab tab) {
    return tab == Tab::HISTORY ? 0 : 1;
}

} // namespace

// Does nothing when the panel is already open, so a second call neither changes the tab nor adds
// another wheel handler.
void ZZZHistoryPanel::open(Tab tab) {
    if (isOpen()) {
        return;
    }
    build();
    panel->overlay->open();
    if (Def::STAGE) {
        LuEvent::addEvent(
            DynValue(Def::STAGE),
            DynValue(makeFunction([](DynValue event) { onWheel(event.get("delta").toNumber()); })),
            WHEEL_EVENT, WHEEL_ID);
    }
    LuAudio::play("click", "sound");
    // A panel kept from an earlier opening still holds the rows of that time; this fetches them
    // anew.
    showTab(tab);
}

void ZZZHistoryPanel::build() {
    if (panel) {
        return;
    }
    panel = std::make_unique<Panel>();
    Panel& p = *panel;
    p.overlay = std::make_unique<PlaOverlay>([](std::string_view key) { onKey(key); });
    const double s = ZZZScene::elements().layout.scale;
    p.scale = s;
    const display::Rectangle screen = PlaOverlay::screen();
    PlaSpriteStr& content = *p.overlay->content();
    // Centres the scaled picture: on a screen that starts at x 0 and is 1920 wide, at scale 1,
    // left is (1920 - 960) / 2 = 480.
    const double left = screen.x + (screen.width - WIDTH * s) / 2;
    const double top = screen.y + (screen.height - HEIGHT * s) / 2;
    p.body = Lu2StrBitmap::getImage("historyPanel", GROUP);
    p.body->setScaleX(s);
    p.body->setScaleY(s);
    p.body->setX(left);
    p.body->setY(top);
    content.addChild(p.body);
    for (Tab each : {Tab::HISTORY, Tab::FAVOURITES}) {
        const std::size_t index = tabIndex(each);
        auto field = std::make_shared<display::TextField>(
            WIDTH / 2 * s, TAB_HEIGHT * s, TextCase::toUpper(ZZZTexts::of(TAB_TEXTS[index])),
            std::string(FONT), TAB_FONT_SIZE * s, WHITE);
        field->setX(left + static_cast<double>(index) * WIDTH / 2 * s);
        field->setY(top + TAB_Y * s);
        // The text lies over the touch area, added to the content before it, so it must let
        // touches through.
        field->setTouchable(false);
        auto area = ZZZPanelRowView::touchArea(WIDTH / 2 * s, TAB_HEIGHT * s);
        area->setX(field->x());
        area->setY(field->y());
        ZZZPanelRowView::onTouchEnd(area, [each] { showTab(each); });
        content.addChild(area);
        content.addChild(field);
        p.tabFields[index] = field;
        p.tabAreas[index] = area;
    }
    p.listArea = std::make_shared<PlaSpriteStr>();
    p.listArea->setX(left + LIST_X * s);
    p.listArea->setY(top + LIST_Y * s);
    p.listArea->setClipRect(display::Rectangle{0, 0, LIST_WIDTH * s, LIST_HEIGHT * s});
    content.addChild(p.listArea);
    p.list.setVisibleRows(LIST_HEIGHT / ROW_HEIGHT);
    // One view more than the 464 / 58 = 8 rows that fit: when the list rests between two rows, a
    // part of one shows at the top and a part of another at the bottom, 9 in all.
    const auto pool = static_cast<std::size_t>(std::ceil(LIST_HEIGHT / ROW_HEIGHT)) + 1;
    for (std::size_t slot = 0; slot < pool; ++slot) {
        // A touch on a row, or on its star, acts on the row bound to it then.
        const auto onRow = [slot](std::string_view key) {
            // The key is held as a view, so it must outlive the handler; the string literals
            // passed below do, a key built at run time would not.
            return [slot, key] {
                // An unbound slot holds SIZE_MAX and fails the size test. The row is selected
                // first because onKey() acts on the selected row.
                if (panel && panel->rows[slot].bound < panel->list.size()) {
                    panel->list.select(panel->rows[slot].bound);
                    onKey(key);
                }
            };
        };
        p.rows.emplace_back(s, onRow("return"), onRow("f"));
        p.listArea->addChild(p.rows.back().sprite);
    }
    p.emptyField = std::make_shared<display::TextField>(LIST_WIDTH * s, LIST_HEIGHT * s, "",
                                                        std::string(FONT), FONT_SIZE * s, LILAC);
    p.emptyField->setTouchable(false);
    p.listArea->addChild(p.emptyField);
    // The history button closes the panel: a copy of it over the dimmed screen, where it is.
    if (const auto& button = ZZZScene::elements().buttonHistory; button && ZZZScene::target()) {
        const display::Rectangle at = button->getBounds(ZZZScene::target().get());
        p.close = Lu2StrBitmap::getImage("buttonHistory", GROUP);
        // Stretches the picture to the button's bounds: 90 wide there with a texture 180 wide
        // gives a scale of 0.5.
        p.close->setScaleX(at.width / p.close->texture()->width());
        p.close->setScaleY(at.height / p.close->texture()->height());
        p.close->setX(at.x);
        p.close->setY(at.y);
        ZZZPanelRowView::onTouchEnd(p.close, [] { close(); });
        content.addChild(p.close);
    }
}

void ZZZHistoryPanel::close() {
    if (!isOpen()) {
        return;
    }
    LuEvent::removeEventById(WHEEL_EVENT, WHEEL_ID);
    panel->overlay->close();
}

bool ZZZHistoryPanel::isOpen() {
    return panel && panel->overlay->isOpen();
}

ZZZHistoryPanel::Tab ZZZHistoryPanel::tab() {
    return panel ? panel->tab : Tab::HISTORY;
}

const ZZZPanelList& ZZZHistoryPanel::list() {
    // Stands in while there is no panel, so that a reference can be returned in that case too.
    static const ZZZPanelList none;
    return panel ? panel->list : none;
}

void ZZZHistoryPanel::showTab(Tab tab) {
    if (!panel) {
        return;
    }
    Panel& p = *panel;
    p.tab = tab;
    p.list.setRows(ZZZScene::panelRows(tab == Tab::FAVOURITES));
    for (std::size_t index = 0; index < p.tabFields.size(); ++index) {
        p.tabFields[index]->setColor(index == tabIndex(tab) ? GOLD : DIM_LILAC);
    }
    p.emptyField->setText(
        p.list.empty() ? TextCase::toUpper(ZZZTexts::of(EMPTY_TEXTS[tabIndex(tab)])) : "");
    // The indices bound so far refer to the rows just replaced, so they are cleared before
    // showRows() binds the views again.
    for (ZZZPanelRowView& view : p.rows) {
        view.bound = SIZE_MAX;
    }
    showRows();
}

// Needs an existing panel: its callers check that before they call it.
void ZZZHistoryPanel::showRows() {
    Panel& p = *panel;
    const double s = p.scale;
    const std::size_t first = p.list.firstInView();
    const std::size_t count = p.list.countInView();
    for (std::size_t slot = 0; slot < p.rows.size(); ++slot) {
        ZZZPanelRowView& view = p.rows[slot];
        const std::size_t index = first + slot;
        view.sprite->setVisible(slot < count);
        if (slot >= count) {
            view.bound = SIZE_MAX;
            continue;
        }
        // The star's state is asked of the scene at each drawing, not kept in the list, so a
        // toggled star changes while its row stays where it is.
        view.bind(index, p.list.row(index), ZZZScene::isFavourite(p.list.row(index).combination),
                  index == p.list.selected());
        // The scroll is measured in rows and may be fractional: with a scroll of 2.5 and scale 1,
        // row 2 goes to (2 - 2.5) * 58 = -29, and the list's clip cuts off its upper half.
        view.sprite->setY((static_cast<double>(index) - p.list.scroll()) * ROW_HEIGHT * s);
    }
}

void ZZZHistoryPanel::onKey(std::string_view key) {
    if (!isOpen()) {
        return;
    }
    ZZZPanelList& list = panel->list;
    if (key == "escape" || key == "h") {
        close();
    } else if (key == "up" || key == "down") {
        list.moveSelection(key == "up" ? -1 : 1);
    } else if (key == "pageup" || key == "pagedown") {
        list.page(key == "pageup" ? -1 : 1);
    } else if (key == "home" || key == "end") {
        list.select(key == "home" ? 0 : list.size());
    } else if (key == "tab" || key == "left" || key == "right" || key == "shift+tab") {
        // With two tabs, a step either way leads to the other one, so the four keys share a
        // branch.
        showTab(panel->tab == Tab::HISTORY ? Tab::FAVOURITES : Tab::HISTORY);
    } else if (key == "return" || key == "keypad-enter") {
        chooseRow(list.selected());
    } else if (key == "f") {
        starRow(list.selected());
    } else if (key == "ctrl+c") {
        copyRow(list.selected());
    }
    // Escape, H or a chosen row may have closed the panel by now; otherwise the selection, the
    // scroll or a star may have changed.
    if (isOpen()) {
        showRows();
    }
}

// Turns are ignored while another overlay lies on top. A positive turn lowers the scroll: 1 notch
// moves the list by -2 rows, towards its start.
void ZZZHistoryPanel::onWheel(double notches) {
    if (isOpen() && PlaOverlay::top() == panel->overlay.get()) {
        panel->list.scrollBy(-notches * ROWS_PER_NOTCH);
        showRows();
    }
}

void ZZZHistoryPanel::chooseRow(std::size_t index) {
    if (index >= panel->list.size()) {
        return;
    }
    // Copied rather than referenced, so that what is brought back does not depend on the list once
    // the panel is closed.
    const ZZZStoredCombination chosen = panel->list.row(index).combination;
    close();
    ZZZScene::bringBack(chosen.entries);
}

// Leaves the list's rows as they are; only showTab() fetches them again. On an empty list no index
// passes the test.
void ZZZHistoryPanel::starRow(std::size_t index) {
    if (index < panel->list.size()) {
        const ZZZStoredCombination& row = panel->list.row(index).combination;
        ZZZScene::toggleFavourite(row.entries, row.mediaShown);
    }
}

void ZZZHistoryPanel::copyRow(std::size_t index) {
    if (index < panel->list.size()) {
        const ZZZStoredCombination& row = panel->list.row(index).combination;
        ZZZScene::copyLine(row.entries, row.mediaShown);
    }
}

namespace {

// Finds the view that draws row `index` now; null when the row is scrolled out of view or there is
// no panel. The row queries below rest on it.
const ZZZPanelRowView* viewOf(std::size_t index) {
    if (!panel) {
        return nullptr;
    }
    for (const ZZZPanelRowView& view : panel->rows) {
        if (view.bound == index && view.sprite->visible()) {
            return &view;
        }
    }
    return nullptr;
}

} // namespace

std::string ZZZHistoryPanel::rowText(std::size_t index) {
    const ZZZPanelRowView* view = viewOf(index);
    return view ? view->field->text() : std::string();
}

bool ZZZHistoryPanel::rowStarred(std::size_t index) {
    const ZZZPanelRowView* view = viewOf(index);
    return view && view->starred;
}

std::shared_ptr<display::DisplayObject> ZZZHistoryPanel::rowArea(std::size_t index) {
    const ZZZPanelRowView* view = viewOf(index);
    return view ? view->area : nullptr;
}

std::shared_ptr<display::DisplayObject> ZZZHistoryPanel::starArea(std::size_t index) {
    const ZZZPanelRowView* view = viewOf(index);
    return view ? view->starArea : nullptr;
}

std::shared_ptr<display::DisplayObject> ZZZHistoryPanel::tabArea(Tab tab) {
    return panel ? panel->tabAreas[tabIndex(tab)] : nullptr;
}

// Also null when the scene had no history button or no target at the time the panel was built.
std::shared_ptr<display::DisplayObject> ZZZHistoryPanel::closeButton() {
    return panel ? panel->close : nullptr;
}

std::shared_ptr<display::DisplayObject> ZZZHistoryPanel::body() {
    return isOpen() ? panel->body : nullptr;
}

void ZZZHistoryPanel::reset() {
    panel.reset();
}
