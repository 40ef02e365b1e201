#include "appDef_ZZZ/ZZZCore.h"
#include "appRun_ZZZ/ZZZCombinationStore.h"
#include "appRun_ZZZ/ZZZOwnList.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/StaticReset.h"
#include "base/object/TextCase.h"
#include "display/FontRegistry.h"
#include "display/TextField.h"
#include "platform/Runtime.h"
#include "plug/system/PlaAlertDisplay.h"
#include "root/Too.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuString.h"
#include "vexa/lumo/net/LuHTML.h"

#include <utility>
#include <vector>

namespace {

// Per slot: its list in the word lists of a language (also the name of the share variable
// that remembers it), and its draw.
constexpr std::array<std::string_view, 3> LIST_KEYS = {"word1", "word2", "media"};
constexpr std::array<std::string_view, 3> DRAW_NAMES = {"changeWord1", "changeWord2",
                                                        "changeMedia"};
constexpr std::string_view HAS_MEDIA_KEY = "hasMedia";
// The name of the combination's own random numbers.
constexpr std::string_view RANDOM_STREAM = "combination";

// The own lists' problems are told once per launch, however often the lists are read.
bool ownListsReported = false;
const StaticReset::Registration forgetsTheReport([] { ownListsReported = false; });

// Whether the font a slot is shown in draws a character, in the case it is shown in; any
// character while the font is missing, since nothing is drawn then.
ZZZOwnList::Drawable drawableIn(std::string_view fontName, char32_t (*shownCase)(char32_t)) {
    return [font = display::FontRegistry::find(fontName), shownCase](char32_t character) {
        return !font || font->glyph(shownCase ? shownCase(character) : character) != nullptr;
    };
}

// Replaces the shipped lists by the person's own where they have usable ones; what went wrong
// is told in an alert (in the log, headless).
void replaceByOwnLists(std::array<ZZZCombination::List, 3>& lists) {
    const std::vector<std::string> report =
        ZZZOwnList::replace(platform::runtime().listsFolder(), Too::language(), lists,
                            {drawableIn("word", nullptr), drawableIn("word", nullptr),
                             drawableIn("media", &TextCase::upper)});
    if (report.empty() || ownListsReported) {
        return;
    }
    ownListsReported = true;
    PlaAlertDisplay::showAlert("Word lists", LuString::join(report, "\n"));
}

// The entries of a converted list as texts; no entries when it is no list.
ZZZCombination::List entriesOf(const DynValue& list) {
    ZZZCombination::List entries;
    if (list.isList()) {
        for (const DynValue& entry : list.asList()) {
            entries.push_back(entry.isNullish() ? std::string() : entry.text());
        }
    }
    return entries;
}

// The keys of the stored history, as far as this instance knows them.
ZZZCombinationStore::Known storedHistory;
const StaticReset::Registration forgetsTheStoredHistory([] { storedHistory.clear(); });

// The stored combinations; a damaged row is skipped, and one report says how many were.
std::vector<ZZZStoredCombination> restoredHistory() {
    ZZZCombinationStore::Read read =
        ZZZCombinationStore::read(platform::runtime().storage(), platform::Storage::HISTORY);
    if (read.damaged > 0) {
        LuMisc::tError(
            ZZZScene::NAME, "defineData",
            DynValue::list({std::to_string(read.damaged) +
                            " combinaison(s) de l'historique illisible(s) ignorée(s)."}));
    }
    storedHistory = std::move(read.keys);
    return std::move(read.rows);
}

// Remembers the combination shown and the history's changes in one step, so that the storage
// never holds some slots of one instance's roll and some of another's; an entry never drawn is
// not remembered.
void rememberShown(const ZZZCombination& combination) {
    const ZZZCombination::Entries& shown = combination.entries();
    std::vector<std::pair<std::string, DynValue>> variables;
    for (ZZZCombination::Slot slot : ZZZCombination::SLOTS) {
        if (shown[slot] != ZZZCombination::PLACEHOLDER) {
            variables.emplace_back(LIST_KEYS[slot], shown[slot]);
        }
    }
    LuHTML::setShareVars(variables,
                         ZZZCombinationStore::changes(platform::Storage::HISTORY, storedHistory,
                                                      combination.history().rows()));
}

} // namespace

void ZZZScene::defineData() {
    combination_ =
        std::make_unique<ZZZCombination>(platform::runtime().randomSource().stream(RANDOM_STREAM));
    const DynValue lists =
        ZZZCore::dataList() ? DynValue(ZZZCore::dataList()).get(Too::language()) : DynValue();
    std::array<ZZZCombination::List, 3> slotLists;
    ZZZCombination::Entries remembered;
    for (Slot slot : ZZZCombination::SLOTS) {
        slotLists[slot] = entriesOf(lists.get(LIST_KEYS[slot]));
        const DynValue entry = LuHTML::getShareVar(std::string(LIST_KEYS[slot]));
        remembered[slot] = entry.isNullish() ? std::string() : entry.text();
    }
    replaceByOwnLists(slotLists);
    combination_->setLists(std::move(slotLists));
    const DynValue hasMedia = LuHTML::getShareVar(std::string(HAS_MEDIA_KEY));
    combination_->restore(remembered, hasMedia.isNullish() || hasMedia.truthy());
    const std::string token = ZZZCombinationStore::newToken();
    combination_->restoreHistory(restoredHistory(), token);
    restoreFavourites(token);
    restoreHolds();
}

void ZZZScene::changeWord1() {
    change(ZZZCombination::WORD1);
}

void ZZZScene::changeWord2() {
    change(ZZZCombination::WORD2);
}

void ZZZScene::changeMedia() {
    change(ZZZCombination::MEDIA);
}

void ZZZScene::toggleMedia() {
    combination_->toggleMedia();
    LuHTML::setShareVar(std::string(HAS_MEDIA_KEY), combination_->hasMedia());
    showHolds();
    showCardButton();
    showFavourite();
}

void ZZZScene::change(Slot slot) {
    const ZZZCombination::Draw outcome = combination_->draw(slot);
    if (outcome == ZZZCombination::Draw::CHANGED) {
        rememberEntry(slot);
        return;
    }
    const std::string listName = "La liste « " + std::string(LIST_KEYS[slot]) + " »";
    const std::string why = outcome == ZZZCombination::Draw::EMPTY_LIST
                                ? listName + " est vide."
                                : listName +
                                      " ne donne aucune entrée différente de celles affichées "
                                      "après " +
                                      std::to_string(ZZZCombination::MAX_PICKS) + " tirages.";
    LuMisc::tError(
        NAME, DRAW_NAMES[slot],
        DynValue::list({why, "L'entrée « " + combination_->entry(slot) + " » reste affichée."}));
}

void ZZZScene::rememberEntry(Slot slot) {
    remember();
    showEntry(slot);
    showFavourite();
}

void ZZZScene::remember() {
    rememberShown(*combination_);
}

void ZZZScene::showEntry(Slot slot) {
    const std::array<std::shared_ptr<display::TextField>, 3> fields = {
        elements_.word1Field, elements_.word2Field, elements_.mediaField};
    if (fields[slot]) {
        const std::string& entry = combination_->entry(slot);
        fields[slot]->setText(slot == ZZZCombination::MEDIA ? TextCase::toUpper(entry) : entry);
        placeField(slot);
    }
    showCardButton();
}

void ZZZScene::placeField(Slot slot) {
    const ZZZLayout::Placement& p = elements_.layout;
    const std::array<std::pair<display::TextField*, const display::Rectangle*>, 3> fields = {
        std::pair{elements_.word1Field.get(), &p.word1Field},
        std::pair{elements_.word2Field.get(), &p.word2Field},
        std::pair{elements_.mediaField.get(), &p.mediaField}};
    const std::array<double, 3> middles = {p.word1Middle, p.word2Middle, p.mediaMiddle};
    auto [field, box] = fields[slot];
    double y = box->y;
    if (combination_->entry(slot) == ZZZCombination::PLACEHOLDER) {
        const display::Rectangle ink = field->textBounds();
        y = middles[slot] - (ink.y + ink.height / 2);
    }
    field->setY(y);
}
