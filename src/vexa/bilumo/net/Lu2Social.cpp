/*
 * Tracks whether the network is reachable and carries out the sharing: Facebook log-in, dialogs
 * and requests through the service object, other networks by opening a page in the browser. The
 * state is static and shared: define() creates the service, defineCheckConnexion() starts the
 * monitor behind connexion_, and facebookConnexionOnMobile() starts Facebook once both allow it
 * and an application id is set. Log-in, dialogs and requests are answered through events, so their
 * listeners are set before the call goes out; sharing by page gives its result at once.
 */
#include "vexa/bilumo/net/Lu2Social.h"

#include "platform/Runtime.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuObject.h"
#include "base/object/FirstEventListener.h"
#include "base/object/StaticReset.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Registered during static initialization, so StaticReset knows reset() without a call from
// elsewhere.
const StaticReset::Registration forgetsTheBridge(&Lu2Social::reset);

using social = Lu2SocialService;

constexpr std::string_view REFUSED = " : Erreur ( Internet ou Compatibilité impossible )";

// An event without a message gives an empty text, and the failure trace then has nothing between
// its brackets.
std::string errorMessageOf(const DynValue& event) {
    const DynValue message = event.get("errorMessage");
    return message.isNullish() ? std::string() : message.text();
}

std::string textOrEmpty(const DynValue& value) {
    return value.isNullish() ? std::string() : value.text();
}

// The calls of a Facebook dialog or request.
struct AnswerCalls {
    DynValue success;
    DynValue failure;
    DynValue cancel;
};

// The pattern every Facebook dialog and request follows: a first trace; without the guard a
// refusal trace and the failure call; with it, listeners for the answers, the request, and
// at the first answer a trace and the matching call. `onSuccess`, when given, takes over the
// success answer.
void askFacebook(std::string_view word, bool usable, bool dialog, AnswerCalls calls,
                 const std::function<void()>& send,
                 std::function<void(const DynValue& event)> onSuccess = {}) {
    // "Feed" becomes "Feed FaceBook", the prefix that ties the later traces to this one.
    const std::string name = std::string(word) + " FaceBook";
    LuMisc::t(name);
    if (!usable) {
        LuMisc::t(name + std::string(REFUSED));
        LuFunction::directCall(calls.failure);
        return;
    }
    // Dialogs and requests answer with different event types. Only a dialog listens for a
    // cancellation, so the cancel call of a request stays unused; facebookPhoto and
    // facebookGetUser leave it empty.
    const std::string_view success = dialog ? social::DIALOG_FINISHED : social::REQUEST_ANSWERED;
    const std::string_view failure = dialog ? social::DIALOG_FAILED : social::REQUEST_FAILED;
    std::vector<std::string_view> answers{success, failure};
    if (dialog) {
        answers.push_back(social::DIALOG_CANCELLED);
    }
    // The listener holds its own copies of the name and the calls, because the answer can come
    // after this function has returned. It is set before send(), or an answer given during send()
    // would be missed.
    listenUntilFirst(Lu2Social::service().events(), answers,
                     [name, success, failure, calls, onSuccess = std::move(onSuccess)](
                         std::string_view type, const DynValue& event) {
                         if (type == success) {
                             if (onSuccess) {
                                 // Neither the SUCCESS trace nor calls.success follows, so
                                 // `onSuccess` has to see to both itself, as the one in
                                 // facebookGetUser does.
                                 onSuccess(event);
                                 return;
                             }
                             LuMisc::t(name + " : SUCCESS");
                             LuFunction::directCall(calls.success);
                         } else if (type == failure) {
                             LuMisc::t(name + " : FAIL ( " + errorMessageOf(event) + " )");
                             LuFunction::directCall(calls.failure);
                         } else {
                             LuMisc::t(name + " : CANCEL");
                             LuFunction::directCall(calls.cancel);
                         }
                     });
    send();
}

} // namespace

// A repeated call keeps the existing service; only reset() drops it.
void Lu2Social::define() {
    if (!service_) {
        service_ = std::make_unique<Lu2SocialService>();
    }
}

// Leaves service_ null and connexion_ false, so shareFeed and facebookConnexionOnMobile refuse
// until define() has run and the connection state has been set again.
void Lu2Social::reset() {
    service_.reset();
    connexion_ = false;
    isMobile = false;
    callChangeConnexion = DynValue();
    facebook_ = Lu2Facebook();
    monitor_.reset();
}

void Lu2Social::defineCheckConnexion(bool stateDefault) {
    // The given state holds until checkConnexion() first runs.
    connexion_ = stateDefault;
    platform::Network& network = platform::runtime().network();
    // The callback ignores the state it is handed, since checkConnexion() asks monitor_ itself.
    // The monitor must therefore be stored before start(): a report during start() would otherwise
    // find monitor_ null and set connexion_ to false.
    monitor_ = network.createMonitor(network.probeAddress(), [](bool) { checkConnexion(); });
    monitor_->start();
}

// Without a monitor the state becomes false. callChangeConnexion is called on every run, even when
// the state is the same as before, so its receiver has to accept repeats.
void Lu2Social::checkConnexion() {
    connexion_ = monitor_ && monitor_->available();
    LuMisc::t("Changement de Connection : " + DynValue(connexion_).text());
    LuFunction::directCall(callChangeConnexion, {connexion_});
}

void Lu2Social::facebookConnexionOnMobile() {
    if (facebook_.id.empty()) {
        LuMisc::tError(NAME, "facebookConnexion",
                       "Connexion Impossible, aucun identifiant d'application n'a été donné.");
        return;
    }
    const bool supported = service_ != nullptr;
    const bool active = facebook_.active();
    // Traces the three conditions tested below, the last one already negated: Facebook starts only
    // when all three read true.
    LuMisc::t("Connexion Facebook : " + facebook_.id + " - " + DynValue(connexion_).text() +
              " && " + DynValue(supported).text() + " && " + DynValue(!active).text());
    if (connexion_ && supported && !active) {
        service().startFacebook(facebook_.id);
        facebook_.setActive();
        return;
    }
    // Names the first condition that failed, in the order of the trace: offline with Facebook
    // already active reports only the missing connection. The last text needs no test, as the
    // other two conditions hold by then.
    const char* reason = !connexion_  ? "Pas de connexion Internet"
                         : !supported ? "Service de partage non supporté"
                                      : "Facebook déjà activé";
    LuMisc::t(std::string("Connexion FaceBook : Erreur ( ") + reason + " )");
}

void Lu2Social::facebookAuthenticate(const DynValue& callSuccess, const DynValue& callFail,
                                     const DynValue& callCancel) {
    LuMisc::t("Authentification FaceBook");
    if (!facebookUsable()) {
        LuMisc::t("Authentification FaceBook" + std::string(REFUSED));
        LuFunction::directCall(callCancel);
        return;
    }
    // An open session succeeds at once, with no listener set and no log-in request sent.
    if (service().facebookLoggedIn()) {
        LuMisc::t("Authentification FaceBook : ALLREADY IN");
        LuFunction::directCall(callSuccess);
        return;
    }
    // Set before facebookLogIn() below, so an answer given during that call is heard. With three
    // types listened for, the final branch stands for the cancellation.
    listenUntilFirst(
        service().events(), {social::LOGGED_IN, social::LOG_IN_FAILED, social::LOG_IN_CANCELLED},
        [callSuccess, callFail, callCancel](std::string_view type, const DynValue& event) {
            if (type == social::LOGGED_IN) {
                LuMisc::t("Authentification FaceBook : SUCCESS");
                LuFunction::directCall(callSuccess);
            } else if (type == social::LOG_IN_FAILED) {
                LuMisc::t("Authentification FaceBook : FAIL ( " + errorMessageOf(event) +
                          " )\rConseil : Vérifiez que le device ne contient pas déjà un compte "
                          "facebook déclaré.\rSi c'est le cas, assurez-vous que ce compte est "
                          "calibré dans ceux ayant accès au \rdebug de l'application sur "
                          "Facebook et qu'il autorise votre application à s'y connecter.");
                LuFunction::directCall(callFail);
            } else {
                LuMisc::t("Authentification FaceBook : CANCEL");
                LuFunction::directCall(callCancel);
            }
        });
    service().facebookLogIn(std::string(Lu2Facebook::USER_PERMISSIONS));
}

void Lu2Social::facebookLogout() {
    LuMisc::t("Log Out FaceBook");
    if (!facebookUsable()) {
        LuMisc::t("Log Out FaceBook" + std::string(REFUSED));
        return;
    }
    // No answer is awaited here, and without an open session nothing happens beyond the first
    // trace.
    if (service().facebookLoggedIn()) {
        service().facebookLogOut();
    }
}

void Lu2Social::facebookFeed(const DynValue& callSuccess, const DynValue& callFail,
                             const DynValue& callCancel, const DynValue& param) {
    const DynValue texts = LuObject::defineByDefault(param, DynValue::bag({{"title", ""},
                                                                           {"caption", ""},
                                                                           {"message", ""},
                                                                           {"description", ""},
                                                                           {"url", ""},
                                                                           {"image", ""}}));
    // The title goes into `text`, the field that Lu2ShareTarget::facebookFeedDialog() sends as
    // "name". The application id and the host stay empty here.
    Lu2ShareValues feed;
    feed.text = textOrEmpty(texts.get("title"));
    feed.caption = textOrEmpty(texts.get("caption"));
    feed.message = textOrEmpty(texts.get("message"));
    feed.description = textOrEmpty(texts.get("description"));
    feed.link = textOrEmpty(texts.get("url"));
    feed.picture = textOrEmpty(texts.get("image"));
    // These traces sit in the send step, so a refused feed does not write its content to the
    // console. The lambda copies `feed` and does not depend on this method's local.
    askFacebook("Feed", facebookUsable(), true, {callSuccess, callFail, callCancel}, [feed] {
        LuMisc::t("Feed FaceBook : " + feed.text + " , " + feed.caption + " , " + feed.message);
        LuMisc::t(feed.description + " , " + feed.link + " , " + feed.picture);
        service().facebookFeed(feed);
    });
}

void Lu2Social::facebookPhoto(const DynValue& photo, const std::string& message,
                              const DynValue& callSuccess, const DynValue& callFail) {
    // Sent as a request, not a dialog: the answer comes as one of the two REQUEST events, and
    // there is no cancel call to give.
    askFacebook("Photo", facebookUsable(), false, {callSuccess, callFail, {}},
                [photo, message] { service().facebookPhoto(photo, message); });
}

void Lu2Social::facebookInvite(const std::string& title, const std::string& message,
                               const DynValue& callSuccess, const DynValue& callFail,
                               const DynValue& callCancel) {
    // The service takes the message before the title, the reverse of this method's order. Both are
    // strings, so the compiler would not notice a swap.
    askFacebook("Invite", facebookUsable(), true, {callSuccess, callFail, callCancel},
                [title, message] { service().facebookInvite(message, title); });
}

void Lu2Social::facebookGetUser(const DynValue& callSuccess, const DynValue& callFail,
                                bool getAvatar) {
    // The user is filled in before callSuccess runs, so the receiver can read it. With getAvatar
    // the call also waits for the picture to be downloaded and decoded.
    askFacebook(
        "Get User", facebookUsable(), false, {callSuccess, callFail, {}},
        [] { service().facebookRequestProfile(); },
        [callSuccess, getAvatar](const DynValue& event) {
            LuMisc::t("Get User FaceBook : SUCCESS");
            readUser(event.get("data"));
            if (getAvatar) {
                downloadAvatar(callSuccess);
            } else {
                LuFunction::directCall(callSuccess);
            }
        });
}

void Lu2Social::readUser(const DynValue& answer) {
    // Refers to the object facebook_ holds, so what is written here is what downloadAvatar() finds
    // through facebook_.user().
    Lu2FacebookUser& user = *facebook_.setNewUser();
    auto text = [](const DynValue& from, std::string_view key) {
        return textOrEmpty(from.get(key));
    };
    // The answer has two shapes. Here the user's fields lie directly in it, and no avatar path is
    // set.
    if (!isMobile) {
        user.id = text(answer, "id");
        user.name = text(answer, "name");
        user.mail = text(answer, "email");
        user.gender = text(answer, "gender");
        user.location = text(answer, "location");
        user.bio = text(answer, "bio");
        user.link = text(answer, "link");
        user.political = text(answer, "political");
        user.religion = text(answer, "religion");
        user.username = text(answer, "username");
        user.work = text(answer, "work");
        user.avatarPath = "";
        return;
    }
    const DynValue friends = answer.get("friends");
    // On mobile the user is the first entry of "friends", and further entries are ignored. The
    // emptiness test has to come first, since front() on an empty list is undefined; without an
    // entry `first` is a null value.
    const DynValue first =
        friends.isList() && !friends.asList().empty() ? friends.asList().front() : DynValue();
    const DynValue properties = first.get("properties");
    user.id = text(first, "id");
    user.name = text(first, "name");
    user.mail = text(first, "email");
    user.gender = text(first, "gender");
    user.location = text(first, "locationName");
    user.bio = text(first, "bio");
    user.link = text(first, "link");
    user.political = text(properties, "political");
    user.religion = text(properties, "religion");
    user.username = text(properties, "username");
    user.work = text(properties, "work");
    // Built from the username just read: "ann" gives the picture service followed by
    // "/ann/picture".
    user.avatarPath = FACEBOOK_PICTURE_SERVICE + "/" + user.username + "/picture";
}

void Lu2Social::downloadAvatar(const DynValue& callSuccess) {
    // The callbacks share ownership of this user, so the picture reaches the one it was requested
    // for, who stays alive until decoding ends.
    const std::shared_ptr<Lu2FacebookUser> user = facebook_.user();
    LuMisc::t("Get User Avatar : " + user->avatarPath);
    // A failed download makes no call.
    platform::runtime().network().download(
        user->avatarPath,
        {[user, callSuccess](std::string bytes) {
             LuMisc::t("Get User FaceBook : AVATAR SUCCESS");
             // Copies the bytes before they are moved into the decoder; in the other order
             // avatarLoader would receive a moved-from string.
             user->avatarLoader = bytes;
             platform::runtime().gpuDisplay().decodePicture(
                 std::move(bytes),
                 [user, callSuccess](std::shared_ptr<display::PixelBuffer> pixels, std::string) {
                     user->avatar = std::move(pixels);
                     LuFunction::directCall(callSuccess);
                 });
         },
         {}});
}

bool Lu2Social::twitterFeed(const std::string& message) {
    // The text alone is enough, because the Twitter row's query has no other parameter.
    Lu2ShareValues tweet;
    tweet.text = message;
    return shareFeed(Lu2ShareTarget::named("Twitter"), tweet);
}

bool Lu2Social::shareFeed(const Lu2ShareTarget& target, const Lu2ShareValues& values) {
    const std::string feed = "Feed " + std::string(target.name);
    if (!connexion_) {
        LuMisc::t(feed + " : Erreur ( Pas d'Internet )");
        return false;
    }
    const std::optional<std::string> address = target.address(values);
    // The order matters: the address may be dereferenced only once it is known to exist, and the
    // browser opens only when the earlier tests pass. A Mastodon share without a valid host has no
    // address and ends here with "Mastodon non accessible".
    if (!service_ || !address || !platform::runtime().web().openAddress(*address)) {
        LuMisc::t(feed + " : Erreur ( " + std::string(target.name) + " non accessible )");
        return false;
    }
    // True means that the page was opened, not that the user posted anything.
    return true;
}
