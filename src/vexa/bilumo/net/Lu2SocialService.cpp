/*
 * Answers social requests where the browser is the one way out. Each request ends in answer(),
 * which posts one event to the main thread, so results arrive after the asking call. startFacebook
 * must come before facebookFeed, which builds its address with that id.
 */
#include "vexa/bilumo/net/Lu2SocialService.h"

#include "platform/Runtime.h"

#include <utility>

Lu2SocialService::Lu2SocialService() : events_(std::make_shared<PlainObject>("SocialService")) {}

void Lu2SocialService::facebookLogIn(const std::string&) {
    loggedIn_ = true; // the browser keeps the session
    answer(LOGGED_IN);
}

void Lu2SocialService::facebookRequestProfile() {
    answer(REQUEST_FAILED, "the desktop has no access to the Facebook profile");
}

void Lu2SocialService::facebookPhoto(const DynValue&, const std::string&) {
    answer(REQUEST_FAILED, "the desktop cannot post a picture to Facebook");
}

void Lu2SocialService::facebookInvite(const std::string&, const std::string&) {
    answer(DIALOG_FAILED, "the desktop has no Facebook invitation dialog");
}

void Lu2SocialService::facebookFeed(const Lu2ShareValues& texts) {
    if (!applicationId_) {
        answer(DIALOG_FAILED, "Facebook was not started with an application id");
        return;
    }
    Lu2ShareValues dialog = texts;
    dialog.applicationId = *applicationId_;
    const std::optional<std::string> address = Lu2ShareTarget::facebookFeedDialog().address(dialog);
    // Without an address the browser is not tried. Success means that it took the page, not that
    // the user posted anything.
    if (address && platform::runtime().web().openAddress(*address)) {
        answer(DIALOG_FINISHED);
    } else {
        answer(DIALOG_FAILED, "the browser did not take the feed dialog");
    }
}

void Lu2SocialService::answer(std::string_view type, std::string errorMessage) {
    // The closure owns the texts and shares the event object, so a delivery still works if the
    // service is destroyed before it runs.
    platform::runtime().mainThread().post(
        [events = events_, type = std::string(type), errorMessage = std::move(errorMessage)] {
            DynValue event = DynValue::bag();
            if (!errorMessage.empty()) {
                event.asBag().set("errorMessage", errorMessage);
            }
            events->dispatch(type, event);
        });
}
