#include "appRun_ZZZ/ZZZPanelRowView.h"

#include "appRun_ZZZ/ZZZHistoryPanel.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/FunctionValue.h"
#include "base/object/TextCase.h"
#include "display/TextField.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrEvent.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

#include <initializer_list>

namespace {

using P = ZZZHistoryPanel;

constexpr std::string_view GROUP = "scene";
constexpr std::string_view FONT = "media";
// Tints: a row, the combination on the screen, a row with an entry no longer in the lists.
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t GOLD = 0xFFDE78;
constexpr std::uint32_t LILAC = 0xB9A7E8;
// The chosen row's light, white, seen through.
constexpr double CHOSEN_ALPHA = 0.14;
// A row with an entry no longer in the lists begins with this mark.
constexpr std::string_view MARK = "? ";

// The text of a row of the list: its line in capitals, marked where an entry left the lists.
std::string lineOf(const ZZZPanelList::Row& row) {
    const std::string line = TextCase::toUpper(
        ZZZScene::combinationLine(row.combination.entries, row.combination.mediaShown));
    return row.marked ? std::string(MARK) + line : line;
}

std::uint32_t tintOf(const ZZZPanelList::Row& row) {
    return row.marked ? LILAC : row.current ? GOLD : WHITE;
}

} // namespace

std::shared_ptr<PlaQuadStr> ZZZPanelRowView::touchArea(double width, double height) {
    auto made = std::make_shared<PlaQuadStr>(width, height, WHITE);
    made->setAlpha(0);
    return made;
}

void ZZZPanelRowView::onTouchEnd(const std::shared_ptr<display::DisplayObject>& element,
                                 std::function<void()> handler) {
    Lu2StrEvent::addTouchEvents(
        DynValue(element),
        DynValue::bag({{"end", DynValue(makeFunction([handler = std::move(handler)](
                                                         DynValue, DynValue) { handler(); }))}}));
}

ZZZPanelRowView::ZZZPanelRowView(double s, std::function<void()> onRow,
                                 std::function<void()> onStar)
    : sprite(std::make_shared<PlaSpriteStr>()) {
    light = std::make_shared<PlaQuadStr>(P::LIST_WIDTH * s, (P::ROW_HEIGHT - 4) * s, WHITE);
    light->setAlpha(CHOSEN_ALPHA);
    light->setY(2 * s);
    area = touchArea(P::LIST_WIDTH * s, P::ROW_HEIGHT * s);
    field = std::make_shared<display::TextField>(
        (P::LIST_WIDTH - TEXT_X - STAR_SIZE - 2 * STAR_MARGIN) * s, P::ROW_HEIGHT * s, "",
        std::string(FONT), P::FONT_SIZE * s, WHITE);
    field->setHorizontalAlign(display::HorizontalAlign::Left);
    field->setX(TEXT_X * s);
    field->setTouchable(false);
    starOn = Lu2StrBitmap::getImage("favouriteOn", GROUP);
    starOff = Lu2StrBitmap::getImage("favouriteOff", GROUP);
    const double starX = (P::LIST_WIDTH - STAR_SIZE - STAR_MARGIN) * s;
    for (const auto& star : {starOn, starOff}) {
        star->setScaleX(STAR_SIZE * s / star->texture()->width());
        star->setScaleY(STAR_SIZE * s / star->texture()->height());
        star->setX(starX);
        star->setY((P::ROW_HEIGHT - STAR_SIZE) / 2 * s);
        star->setTouchable(false);
    }
    starArea = touchArea((STAR_SIZE + 2 * STAR_MARGIN) * s, P::ROW_HEIGHT * s);
    starArea->setX(starX - STAR_MARGIN * s);
    for (const auto& child : std::initializer_list<std::shared_ptr<display::DisplayObject>>{
             light, area, field, starOn, starOff, starArea}) {
        sprite->addChild(child);
    }
    onTouchEnd(area, std::move(onRow));
    onTouchEnd(starArea, std::move(onStar));
}

void ZZZPanelRowView::bind(std::size_t index, const ZZZPanelList::Row& row, bool isStarred,
                           bool chosen) {
    // A row keeps its text while it stays bound to the same row: scrolling only moves it.
    if (bound != index) {
        bound = index;
        field->setText(lineOf(row));
        field->setColor(tintOf(row));
    }
    starred = isStarred;
    starOn->setVisible(starred);
    starOff->setVisible(!starred);
    light->setVisible(chosen);
}
