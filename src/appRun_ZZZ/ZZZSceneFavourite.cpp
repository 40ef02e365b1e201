/*
 * Keeps the person's favourites, shows whether the combination on display is one of them and
 * supplies the rows of the favourites and history lists. restoreFavourites() must run before
 * makePanelButtons(), because from then on showFavourite() reads favourites_ without a null check.
 * A toggle changes the list in memory, writes the changes to storage and then refreshes the
 * button. Rows are worked out afresh for each request from the current lists, entries and media
 * state.
 */
#include "appRun_ZZZ/ZZZCombinationStore.h"
#include "appRun_ZZZ/ZZZHistoryPanel.h"
#include "appRun_ZZZ/ZZZPanelButtonLayout.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/FunctionValue.h"
#include "base/object/StaticReset.h"
#include "platform/Runtime.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrEvent.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/media/LuAudio.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The keys of the stored favourites, as far as this instance knows them.
ZZZCombinationStore::Known storedFavourites;
const StaticReset::Registration forgetsTheStoredFavourites([] { storedFavourites.clear(); });

void onTouchEnd(const std::shared_ptr<display::DisplayObject>& element, void (*handler)()) {
    Lu2StrEvent::addTouchEvents(
        DynValue(element),
        DynValue::bag(
            {{"end", DynValue(makeFunction([handler](DynValue, DynValue) { handler(); }))}}));
}

bool hasPlaceholder(const ZZZCombination::Entries& entries) {
    return std::find(entries.begin(), entries.end(), ZZZCombination::PLACEHOLDER) != entries.end();
}

// Whether an entry of the row is in no list of the language its slot draws from; the media
// counts only where it showed.
class ListCheck {
public:
    // The lists are copied into sets once, so checking many rows costs a hash lookup per entry
    // instead of a scan through a whole list.
    explicit ListCheck(const ZZZCombination& combination) {
        for (ZZZCombination::Slot slot : ZZZCombination::SLOTS) {
            const ZZZCombination::List& list = combination.list(slot);
            lists_[slot] = {list.begin(), list.end()};
        }
    }
    bool marks(const ZZZStoredCombination& row) const {
        for (ZZZCombination::Slot slot : ZZZCombination::SLOTS) {
            // A row saved with media hidden is not marked on account of its media entry, even if
            // that entry has left the list.
            const bool shown = slot != ZZZCombination::MEDIA || row.mediaShown;
            if (shown && !lists_[slot].contains(row.entries[slot])) {
                return true;
            }
        }
        return false;
    }

private:
    std::array<std::unordered_set<std::string>, 3> lists_;
};

} // namespace

void ZZZScene::restoreFavourites(std::string token) {
    ZZZCombinationStore::Read read =
        ZZZCombinationStore::read(platform::runtime().storage(), platform::Storage::FAVOURITES);
    if (read.damaged > 0) {
        LuMisc::tError(
            NAME, "defineData",
            DynValue::list({std::to_string(read.damaged) + " favori(s) illisible(s) ignoré(s)."}));
    }
    // Keeps the keys found in storage, which toggleFavourite() later passes to changes() together
    // with the current rows.
    storedFavourites = std::move(read.keys);
    favourites_ = std::make_unique<ZZZFavourites>();
    favourites_->restore(std::move(read.rows), std::move(token));
}

void ZZZScene::makePanelButtons() {
    Elements& e = elements_;
    e.favouriteOn = Lu2StrBitmap::getImage("favouriteOn", "scene");
    e.favouriteOff = Lu2StrBitmap::getImage("favouriteOff", "scene");
    e.buttonFavourite = std::make_shared<PlaSpriteStr>();
    // Both pictures sit in one sprite that carries the touch handler, so touches work the same
    // whichever of the two is visible.
    e.buttonFavourite->addChild(e.favouriteOff);
    e.buttonFavourite->addChild(e.favouriteOn);
    e.buttonHistory = Lu2StrBitmap::getImage("buttonHistory", "scene");
    const double s = e.layout.scale;
    // backWord was already scaled in placeElements(), so dividing by the scale gives back its
    // natural size: 300 wide at scale 0.5 becomes 600. The favourite picture is new and still
    // unscaled, so it is passed as it is, and its size stands for both buttons.
    const std::array<display::Point, 2> at =
        ZZZPanelButtonLayout::place(e.layout, {e.backWord->width() / s, e.backWord->height() / s},
                                    {e.favouriteOff->width(), e.favouriteOff->height()});
    const std::array<display::DisplayObject*, 2> buttons = {e.buttonFavourite.get(),
                                                            e.buttonHistory.get()};
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        buttons[index]->setScaleX(s);
        buttons[index]->setScaleY(s);
        buttons[index]->setX(at[index].x);
        buttons[index]->setY(at[index].y);
    }
    e.wordContainer->addChild(e.buttonFavourite);
    e.wordContainer->addChild(e.buttonHistory);
    onTouchEnd(e.buttonFavourite, &onDownFavourite);
    onTouchEnd(e.buttonHistory, &onDownHistory);
    showFavourite();
}

void ZZZScene::showFavourite() {
    const Elements& e = elements_;
    // A change to the combination may ask for a refresh before the button is made;
    // makePanelButtons() then catches up by calling this method at its end.
    if (!e.buttonFavourite) {
        return;
    }
    const bool favourite = favourites_->contains(combination_->entries(), combination_->hasMedia());
    e.favouriteOn->setVisible(favourite);
    e.favouriteOff->setVisible(!favourite);
}

void ZZZScene::onDownFavourite() {
    // A placeholder in any slot blocks this, even in the media slot while media is hidden, which
    // is stricter than canMakeCard().
    if (hasPlaceholder(combination_->entries())) {
        return;
    }
    toggleFavourite(combination_->entries(), combination_->hasMedia());
}

void ZZZScene::toggleFavourite(const ZZZCombination::Entries& entries, bool mediaShown) {
    favourites_->toggle(entries, mediaShown);
    LuAudio::play("click", "sound");
    platform::runtime().storage().writeTogether(ZZZCombinationStore::changes(
        platform::Storage::FAVOURITES, storedFavourites, favourites_->rows()));
    // The toggled entries need not be the ones on display, so the button is worked out again from
    // the current combination rather than simply flipped.
    showFavourite();
}

bool ZZZScene::isFavourite(const ZZZStoredCombination& row) {
    return favourites_->contains(row.entries, row.mediaShown);
}

void ZZZScene::onDownHistory() {
    ZZZHistoryPanel::open();
}

std::vector<ZZZPanelList::Row> ZZZScene::panelRows(bool favourites) {
    const ListCheck lists(*combination_);
    const ZZZCombination::Entries& shown = combination_->entries();
    const auto row = [&](const ZZZStoredCombination& stored) {
        // The media state is part of the match: the same three entries stored with media hidden
        // are not current while media is shown.
        const bool current =
            stored.entries == shown && stored.mediaShown == combination_->hasMedia();
        return ZZZPanelList::Row{stored, current, lists.marks(stored)};
    };
    std::vector<ZZZPanelList::Row> rows;
    if (favourites) {
        const std::vector<ZZZStoredCombination>& stored = favourites_->rows();
        // Walks the rows backwards, so the last one stored comes first: A, B, C is listed as C, B,
        // A.
        std::transform(stored.rbegin(), stored.rend(), std::back_inserter(rows), row);
        return rows;
    }
    if (!hasPlaceholder(shown)) {
        // The combination on display leads the history, with an empty first field because it is
        // not taken from the stored rows. It is left out while a slot still holds the placeholder.
        rows.push_back(row({"", shown, combination_->hasMedia()}));
    }
    const std::deque<ZZZStoredCombination>& stored = combination_->history().rows();
    std::transform(stored.rbegin(), stored.rend(), std::back_inserter(rows), row);
    return rows;
}
