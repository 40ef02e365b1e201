#include "appDef_ZZZ/ZZZCore.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "platform/Runtime.h"
#include "plug/Tes.h"
#include "plug/gestion/PlaInternetSupport.h"
#include "plug/system/PlaAlertDisplay.h"
#include "root/Too.h"
#include "vexa/bilumo/net/Lu2Social.h"
#include "vexa/lumo/core/LuString.h"
#include "base/object/FunctionValue.h"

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

// A share text of the current language with the markers replaced, in list order, each over
// the result of the previous one.
std::string shareText(std::string_view key, bool withHashtag) {
    DynValue markers = DynValue::list({"*word1*", "*word2*", "*media*", "^"});
    DynValue values = DynValue::list(
        {ZZZScene::currentWord1(), ZZZScene::currentWord2(), ZZZScene::currentMedia(), "\""});
    if (withHashtag) {
        markers.asList().push_back("::");
        values.asList().push_back("#");
    }
    return LuString::changeWith(textOf(Too::getText(), key), markers, values);
}

void feedFacebook() {
    const DynValue strings = Too::getText();
    const DynValue values = DynValue(ZZZCore::dataValues()).get("values");
    Lu2Social::facebookFeed(
        {}, {}, {},
        DynValue::bag(
            {{"title",
              shareText(ZZZScene::hasMedia() ? "shareFacebook1" : "shareFacebook2", false)},
             {"description", textOf(strings, "shareFacebookTitle")},
             {"url", textOf(values, "urlApp") + "/" + Too::language()},
             {"image", textOf(values, "imageApp")}}));
}

} // namespace

void ZZZScene::onDownFacebook() {
    Tes::t("-- Share Facebook", NAME);
    if (!PlaInternetSupport::hasConnection()) {
        showTextAlert("noShare");
        return;
    }
    Lu2Social::facebookConnexionOnMobile();
    // A failed or cancelled log-in ends the share silently.
    Lu2Social::facebookAuthenticate(DynValue(makeFunction([] { feedFacebook(); })));
}

void ZZZScene::onDownTwitter() {
    Tes::t("-- Share Twitter", NAME);
    if (!PlaInternetSupport::hasConnection()) {
        showTextAlert("noShare");
        return;
    }
    if (!Lu2Social::twitterFeed(shareText(hasMedia_ ? "shareTwitter1" : "shareTwitter2", true))) {
        showTextAlert("noTweet");
    }
}

void ZZZScene::copyCombination() {
    platform::runtime().clipboard().setText(
        shareText(hasMedia_ ? "shareFacebook1" : "shareFacebook2", false));
}
