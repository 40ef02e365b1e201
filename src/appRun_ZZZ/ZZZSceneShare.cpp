#include "appDef_ZZZ/ZZZIdentity.h"
#include "appRun_ZZZ/ZZZMessageLine.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/FunctionValue.h"
#include "platform/Runtime.h"
#include "plug/Tes.h"
#include "plug/gestion/PlaInternetSupport.h"
#include "plug/system/PlaAlertDisplay.h"
#include "root/Too.h"
#include "vexa/bilumo/net/Lu2Social.h"
#include "vexa/lumo/core/LuString.h"

namespace {

std::string textOf(const DynValue& strings, std::string_view key) {
    const DynValue text = strings.get(key);
    return text.isNullish() ? std::string() : text.text();
}

// The alert of a string of the current language: its title before the first ";", its
// message after it, the spaces around the separator kept.
void showTextAlert(std::string_view key) {
    const std::vector<std::string> parts = LuString::split(textOf(Too::getText(), key), ";");
    PlaAlertDisplay::showAlert(parts.empty() ? std::string() : parts[0],
                               parts.size() > 1 ? parts[1] : std::string());
}

// The share text of `target` in the current language with the markers replaced, in list order,
// each over the result of the previous one.
std::string shareText(const Lu2ShareTarget& target) {
    DynValue markers = DynValue::list({"*word1*", "*word2*", "*media*", "^"});
    const ZZZCombination& combination = ZZZScene::combination();
    DynValue values = DynValue::list({combination.entry(ZZZCombination::WORD1),
                                      combination.entry(ZZZCombination::WORD2),
                                      combination.entry(ZZZCombination::MEDIA), "\""});
    if (target.hashtag) {
        markers.asList().push_back("::");
        values.asList().push_back("#");
    }
    const std::string key = std::string(target.textKey) + (combination.hasMedia() ? "1" : "2");
    return LuString::changeWith(textOf(Too::getText(), key), markers, values);
}

// What a share of `target` hands to its page: the text, the description, the application's page
// in the current language and its icon.
Lu2ShareValues shareValues(const Lu2ShareTarget& target) {
    Lu2ShareValues share;
    share.text = shareText(target);
    share.description = textOf(Too::getText(), "shareFacebookTitle");
    share.link = ZZZIdentity::urlApp() + "/" + Too::language();
    share.picture = ZZZIdentity::imageApp();
    share.host = ZZZIdentity::mastodonInstance();
    return share;
}

void confirm(std::string_view key) {
    ZZZMessageLine::confirm(textOf(Too::getText(), key));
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
        showTextAlert(target.unavailableAlert);
    }
}

} // namespace

void ZZZScene::onDownFacebook() {
    Tes::t("-- Share Facebook", NAME);
    if (!PlaInternetSupport::hasConnection()) {
        showTextAlert("noShare");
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
        showTextAlert("noShare");
        return;
    }
    sharePage(target);
}

void ZZZScene::copyCombination() {
    platform::runtime().clipboard().setText(shareText(Lu2ShareTarget::named("Facebook")));
    confirm("confirmCopied");
}
