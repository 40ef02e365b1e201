#include "appRun_ZZZ/ZZZMessageLine.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "appRun_ZZZ/ZZZTexts.h"
#include "vexa/lumo/net/LuHTML.h"

#include <algorithm>

namespace {

// The share variable that says a roll once started on this device.
constexpr std::string_view HAS_ROLLED_KEY = "hasRolled";

} // namespace

void ZZZScene::applyHint() {
    // A device that remembers a drawn entry rolled before it kept this variable.
    const ZZZCombination::Entries& entries = combination_->entries();
    const bool drawn = std::any_of(entries.begin(), entries.end(), [](const std::string& entry) {
        return entry != ZZZCombination::PLACEHOLDER;
    });
    hasRolled_ = drawn || LuHTML::getShareVar(std::string(HAS_ROLLED_KEY)).truthy();
    if (!hasRolled_) {
        ZZZMessageLine::setHint(ZZZTexts::of("hint"));
    }
}

void ZZZScene::endHint() {
    if (hasRolled_) {
        return;
    }
    hasRolled_ = true;
    LuHTML::setShareVar(std::string(HAS_ROLLED_KEY), true);
    ZZZMessageLine::setHint("");
}
