#include "appDef_ZZZ/ZZZIdentity.h"
#include "appRun_ZZZ/ZZZMessageLine.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "appRun_ZZZ/ZZZTexts.h"
#include "base/object/FunctionValue.h"
#include "platform/Runtime.h"
#include "plug/Tes.h"
#include "plug/gestion/PlaInternetSupport.h"
#include "root/Too.h"
#include "vexa/bilumo/net/Lu2Social.h"
#include "vexa/lumo/core/LuString.h"

namespace {

// The share text of `target` for a combination in the current language with the markers
// replaced, in list order, each over the result of the previous one.
std::string shareText(const Lu2ShareTarget& target, const ZZZCombination::Entries& entries,
                      bool mediaShown) {
    DynValue markers = DynValue::list({"*word1*", "*word2*", "*media*", "^"});
    DynValue values = DynValue::list({entries[0], entries[1], entries[2], "\""});
    if (target.hashtag) {
        markers.asList().push_back("::");
        values.asList().push_back("#");
    }
    const std::string key = std::string(target.textKey) + (mediaShown ? "1" : "2");
    return LuString::changeWith(ZZZTexts::of(key), markers, values);
}

// The share text of `target` for the combination shown.
std::string shareText(const Lu2ShareTarget& target) {
    const ZZZCombination& combination = ZZZScene::combination();
    return shareText(target, combination.entries(), combination.hasMedia());
}

// What a share of `target` hands to its page: the text, the description, the application's page
// in the current language and its icon.
Lu2ShareValues shareValues(const Lu2ShareTarget& target) {
    Lu2ShareValues share;
    share.text = shareText(target);
    share.description = ZZZTexts::of("shareFacebookTitle");
    share.link = ZZZIdentity::urlApp() + "/" + Too::language();
    share.picture = ZZZIdentity::imageApp();
    share.host = ZZZIdentity::mastodonInstance();
    return share;
}

void confirm(std::string_view key) {
    ZZZMessageLine::confirm(ZZZTexts::of(key));
}

void feedFacebook() {
    const Lu2ShareValues share = shareValues(Lu2ShareTarget::named("Facebook"));
    Lu2Social::facebookFeed({}, {}, {},
                            DynValue::bag({{"title", share.text},
                                           {"description", share.description},
                                           {"url", share.link},
                                           {"image", share.picture}}));
    confirm("confirmShared");
}

// Opens the page of `target`, and says so; its alert when the page cannot be opened.
void sharePage(const Lu2ShareTarget& target) {
    if (Lu2Social::shareFeed(target, shareValues(target))) {
        confirm("confirmShared");
    } else if (!target.unavailableAlert.empty()) {
        ZZZTexts::showAlert(ZZZTexts::of(target.unavailableAlert));
    }
}

} // namespace

void ZZZScene::onDownFacebook() {
    Tes::t("-- Share Facebook", NAME);
    if (!PlaInternetSupport::hasConnection()) {
        ZZZTexts::showAlert(ZZZTexts::of("noShare"));
        return;
    }
    if (Lu2Social::facebook().id.empty()) {
        // Without an application id, the sharer page, which needs no log-in.
        sharePage(Lu2ShareTarget::named("Facebook"));
        return;
    }
    Lu2Social::facebookConnexionOnMobile();
    // A failed or cancelled log-in ends the share silently.
    Lu2Social::facebookAuthenticate(DynValue(makeFunction([] { feedFacebook(); })));
}

void ZZZScene::onDownTwitter() {
    onDownShare(Lu2ShareTarget::named("Twitter"));
}

void ZZZScene::onDownBluesky() {
    onDownShare(Lu2ShareTarget::named("Bluesky"));
}

void ZZZScene::onDownMastodon() {
    onDownShare(Lu2ShareTarget::named("Mastodon"));
}

void ZZZScene::onDownShare(const Lu2ShareTarget& target) {
    Tes::t("-- Share " + std::string(target.name), NAME);
    if (!PlaInternetSupport::hasConnection()) {
        ZZZTexts::showAlert(ZZZTexts::of("noShare"));
        return;
    }
    sharePage(target);
}

void ZZZScene::copyCombination() {
    copyLine(combination_->entries(), combination_->hasMedia());
}

std::string ZZZScene::combinationLine(const ZZZCombination::Entries& entries, bool mediaShown) {
    return shareText(Lu2ShareTarget::named("Facebook"), entries, mediaShown);
}

void ZZZScene::copyLine(const ZZZCombination::Entries& entries, bool mediaShown) {
    platform::runtime().clipboard().setText(combinationLine(entries, mediaShown));
    confirm("confirmCopied");
}
