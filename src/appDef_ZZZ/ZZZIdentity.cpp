/*
 * Fills the deployment's values from the identity data held by ZZZCore and from the person's
 * settings file. The getters return what define stored, so it has to run after the identity file
 * is loaded and before the values are used. It assigns all five strings, so a second call replaces
 * the earlier values.
 */
#include "appDef_ZZZ/ZZZIdentity.h"

#include "appDef_ZZZ/ZZZCore.h"
#include "base/object/StaticReset.h"
#include "platform/Runtime.h"
#include "platform/UserSettings.h"
#include "platform/WebAddress.h"

namespace {

const StaticReset::Registration forgetsTheIdentity(&ZZZIdentity::reset);

std::string valueOf(std::string_view element, std::string_view attribute) {
    // Only the final result is tested, so a missing element and a missing attribute both end as
    // "".
    const DynValue value = DynValue(ZZZCore::dataIdentity()).get(element).get(attribute);
    return value.isNullish() ? std::string() : value.text();
}

void report(const std::string& line) {
    platform::runtime().debugLog().write(line);
}

// `value` when it is empty or passes `check`; "" after a report otherwise.
std::string checked(std::string value, bool (*check)(std::string_view), std::string_view what) {
    if (value.empty() || check(value)) {
        return value;
    }
    report("zibbo: data/identity.xml: " + std::string(what) + " \"" + value +
           "\" is not used, the deployment is taken to have none");
    return {};
}

} // namespace

void ZZZIdentity::define() {
    facebookAppId_ = valueOf("facebook", "appId");
    storeAddress_ =
        checked(valueOf("store", "address"), &platform::isWebAddress, "the store address");
    urlApp_ = valueOf("share", "urlApp");
    imageApp_ = valueOf("share", "imageApp");
    // Problems in the settings file go to the same debug log as those of the identity file.
    const platform::UserSettings settings =
        platform::readUserSettings(platform::userSettingsPath(), &report);
    // The person's own server wins. The identity file's default is read and checked only when the
    // settings give none, so an unusable default goes unreported while a personal one is set.
    mastodonInstance_ = !settings.mastodonInstance.empty()
                            ? settings.mastodonInstance
                            : checked(valueOf("mastodon", "instance"), &platform::isHostName,
                                      "the Mastodon instance");
}

void ZZZIdentity::reset() {
    facebookAppId_.clear();
    storeAddress_.clear();
    urlApp_.clear();
    imageApp_.clear();
    mastodonInstance_.clear();
}
