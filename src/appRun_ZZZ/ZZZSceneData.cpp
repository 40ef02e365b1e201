#include "appDef_ZZZ/ZZZCore.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "display/TextField.h"
#include "root/Too.h"
#include "vexa/lumo/core/LuArray.h"
#include "vexa/lumo/core/LuMisc.h"
#include "base/object/TextCase.h"
#include "vexa/lumo/net/LuHTML.h"

#include <algorithm>

namespace {

// Per slot: its list in the word lists of a language (also the name of the share variable
// that remembers it), and its draw.
constexpr std::array<std::string_view, 3> LIST_KEYS = {"word1", "word2", "media"};
constexpr std::array<std::string_view, 3> DRAW_NAMES = {"changeWord1", "changeWord2",
                                                        "changeMedia"};
constexpr std::string_view HAS_MEDIA_KEY = "hasMedia";

} // namespace

void ZZZScene::defineData() {
    const DynValue lists =
        ZZZCore::dataList() ? DynValue(ZZZCore::dataList()).get(Too::language()) : DynValue();
    for (Slot slot : {WORD1, WORD2, MEDIA}) {
        data_[slot] = lists.get(LIST_KEYS[slot]);
        const DynValue remembered = LuHTML::getShareVar(std::string(LIST_KEYS[slot]));
        current_[slot] = remembered.isNullish() || remembered.text().empty()
                             ? std::string(PLACEHOLDER)
                             : remembered.text();
    }
    const DynValue hasMedia = LuHTML::getShareVar(std::string(HAS_MEDIA_KEY));
    hasMedia_ = hasMedia.isNullish() || hasMedia.truthy();
}

void ZZZScene::changeWord1() {
    applyDraw(WORD1, draw(WORD1, data_[WORD1], {current_[WORD1], current_[WORD2]}));
}

void ZZZScene::changeWord2() {
    applyDraw(WORD2, draw(WORD2, data_[WORD2], {current_[WORD2], current_[WORD1]}));
}

void ZZZScene::changeMedia() {
    applyDraw(MEDIA, draw(MEDIA, data_[MEDIA], {current_[MEDIA]}));
}

void ZZZScene::toggleMedia() {
    hasMedia_ = !hasMedia_;
    LuHTML::setShareVar(std::string(HAS_MEDIA_KEY), hasMedia_);
}

std::string ZZZScene::draw(Slot slot, const DynValue& list,
                           std::initializer_list<std::string_view> others) {
    const std::string listName = "La liste « " + std::string(LIST_KEYS[slot]) + " »";
    std::string why = listName + " ne donne aucune entrée différente de celles affichées après " +
                      std::to_string(MAX_PICKS) + " tirages.";
    for (int pick = 0; pick < MAX_PICKS; ++pick) {
        const DynValue entry = LuArray::getRandom(list);
        if (entry.isUndefined()) {
            why = listName + " est vide.";
            break;
        }
        const std::string text = entry.isNullish() ? std::string() : entry.text();
        if (!text.empty() && std::find(others.begin(), others.end(), text) == others.end()) {
            return text;
        }
    }
    LuMisc::tError(NAME, DRAW_NAMES[slot],
                   DynValue::list({why, "L'entrée « " + current_[slot] + " » reste affichée."}));
    return {};
}

void ZZZScene::applyDraw(Slot slot, std::string entry) {
    if (entry.empty()) {
        return;
    }
    current_[slot] = std::move(entry);
    LuHTML::setShareVar(std::string(LIST_KEYS[slot]), current_[slot]);
    showEntry(slot);
}

void ZZZScene::showEntry(Slot slot) {
    const std::array<std::shared_ptr<display::TextField>, 3> fields = {
        elements_.word1Field, elements_.word2Field, elements_.mediaField};
    if (fields[slot]) {
        fields[slot]->setText(slot == MEDIA ? TextCase::toUpper(current_[slot]) : current_[slot]);
    }
}
