/*
 * Makes a picture card of the combination on show, hands it to the platform to be saved and tells
 * the result in a message or an alert. One test, canMakeCard(), decides both how strongly the
 * button is drawn and whether a touch on it leads to a card. Where the platform offers no cards,
 * the button is hidden and a save ends at once.
 */
#include "appRun_ZZZ/ZZZCard.h"
#include "appRun_ZZZ/ZZZMessageLine.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "appRun_ZZZ/ZZZTexts.h"
#include "platform/Runtime.h"
#include "plug/Tes.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/Too.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuString.h"
#include "vexa/lumo/media/LuAudio.h"

#include <filesystem>

namespace {

// The card button while no card can be made.
constexpr double IDLE_CARD_ALPHA = 0.4;

// The text of `key` in the current language with its marker replaced by `value`.
std::string textWith(std::string_view key, std::string_view marker, const std::string& value) {
    return LuString::changeWith(ZZZTexts::of(key), DynValue::list({std::string(marker)}),
                                DynValue::list({value}));
}

} // namespace

bool ZZZScene::canMakeCard() {
    if (!combination_) {
        return false;
    }
    // The media slot counts only while media is shown: with both words drawn and the media entry
    // still the placeholder, the result is true with media off and false with it on.
    for (Slot slot : {ZZZCombination::WORD1, ZZZCombination::WORD2, ZZZCombination::MEDIA}) {
        const bool onCard = slot != ZZZCombination::MEDIA || combination_->hasMedia();
        if (onCard && combination_->entry(slot) == ZZZCombination::PLACEHOLDER) {
            return false;
        }
    }
    return true;
}

void ZZZScene::showCardButton() {
    if (const std::shared_ptr<PlaButtonStr>& button = elements_.buttonCard) {
        button->setVisible(platform::runtime().cards().offered());
        // Fading does not take the touch handler away, which is why saveCard() repeats both tests.
        button->setAlpha(canMakeCard() ? 1 : IDLE_CARD_ALPHA);
    }
}

void ZZZScene::saveCard() {
    Tes::t("-- Card", NAME);
    platform::Runtime& runtime = platform::runtime();
    if (!runtime.cards().offered() || !canMakeCard()) {
        return;
    }
    LuAudio::play("click", "sound");
    std::optional<display::PixelBuffer> pixels =
        ZZZCard::render(runtime.gpuDisplay(), *combination_, Too::language());
    if (!pixels) {
        LuMisc::tError(NAME, "saveCard", DynValue::list({"La carte n'a pas pu être dessinée."}));
        return;
    }
    // The pixels are moved out here, and the callback captures nothing, so it depends on no local
    // of this method.
    runtime.cards().save(std::move(*pixels), [](const platform::CardOutcome& outcome) {
        if (outcome.written) {
            ZZZMessageLine::confirm(
                textWith("confirmCard", "*file*", std::filesystem::path(outcome.path).filename()));
        } else {
            ZZZTexts::showAlert(textWith("noCard", "*folder*", outcome.folder));
        }
    });
}
