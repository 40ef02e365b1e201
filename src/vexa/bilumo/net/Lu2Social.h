#pragma once

#include "vexa/bilumo/net/Lu2ShareTarget.h"
#include "vexa/bilumo/net/Lu2SocialService.h"
#include "vexa/bilumo/net/object/Lu2Facebook.h"
#include "base/object/DynValue.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class NetworkMonitor;
}

// The one place where the application talks to the social networks: Facebook through the
// social-sharing service, every network of the share table through its page. It keeps its own
// view of the connection and refuses every share while it is off; every Facebook operation also
// needs Facebook started.
// Calls are call values; an absent one does nothing. Answers come later, on the main thread.
class Lu2Social {
public:
    static constexpr std::string_view NAME = "Lu2Social";
    // Facebook's public profile pictures, a configuration value: followed by "/" + user name +
    // "/picture".
    static inline std::string FACEBOOK_PICTURE_SERVICE = "https://graph.facebook.com";

    // Selects the form in which a profile answer is read.
    static inline bool isMobile = false;
    // Called with the new state when the bridge's own monitor reports.
    static inline DynValue callChangeConnexion;

    // Creates the sharing service; it comes before every other operation.
    static void define();
    // The sharing service; only once created.
    static Lu2SocialService& service() { return *service_; }
    static bool connexion() { return connexion_; }
    static void setConnexion(bool value) { connexion_ = value; }
    static Lu2Facebook& facebook() { return facebook_; }

    // Starts the bridge's own monitor of the probe address; the state is `stateDefault` until
    // its first report.
    static void defineCheckConnexion(bool stateDefault = false);
    // The own monitor's report handler.
    static void checkConnexion();

    // Starts the service's Facebook side with the application id, when online and supported.
    static void facebookConnexionOnMobile();
    static void facebookAuthenticate(const DynValue& callSuccess = {},
                                     const DynValue& callFail = {},
                                     const DynValue& callCancel = {});
    static void facebookLogout();
    // Reads the logged-in user's profile into a new facebook().user(), with the avatar picture
    // when `getAvatar`.
    static void facebookGetUser(const DynValue& callSuccess = {}, const DynValue& callFail = {},
                                bool getAvatar = false);
    // The feed dialog; `param` keys title, caption, message, description, url and image, each
    // "" when absent.
    static void facebookFeed(const DynValue& callSuccess, const DynValue& callFail,
                             const DynValue& callCancel, const DynValue& param);
    static void facebookPhoto(const DynValue& photo, const std::string& message = "",
                              const DynValue& callSuccess = {}, const DynValue& callFail = {});
    static void facebookInvite(const std::string& title, const std::string& message = "",
                               const DynValue& callSuccess = {}, const DynValue& callFail = {},
                               const DynValue& callCancel = {});
    // Shows the tweet sheet filled with `message`; false, with nothing shown, when offline or
    // when the device has no tweet sheet.
    static bool twitterFeed(const std::string& message);
    // Opens the page of `target` with `values`; false, with nothing opened, when offline, when
    // the page has no address for `values` or when the browser does not take it.
    static bool shareFeed(const Lu2ShareTarget& target, const Lu2ShareValues& values);

    // Back to the state at start: not created, offline, Facebook inactive, no monitor.
    static void reset();

private:
    static bool facebookUsable() { return connexion_ && facebook_.active(); }
    static void readUser(const DynValue& answer);
    static void downloadAvatar(const DynValue& callSuccess);

    static inline std::unique_ptr<Lu2SocialService> service_;
    static inline bool connexion_ = false;
    static inline Lu2Facebook facebook_;
    static inline std::shared_ptr<platform::NetworkMonitor> monitor_;
};
