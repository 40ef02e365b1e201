/*
 * Turns sharing requests into addresses opened in the browser, and their outcomes into events. The
 * Facebook log-in and requests end in answer, which posts the event for a later delivery, while
 * tweet gives no outcome. startFacebook has to come before facebookFeed, since the feed address is
 * built with the id it stores.
 */
#include "platform/BrowserWeb.h"

#include "platform/ShareAddress.h"

namespace platform {

BrowserWeb::BrowserWeb(Post post)
    : post_(std::move(post)), events_(std::make_shared<PlainObject>("SocialService")) {}

void BrowserWeb::startFacebook(const std::string& applicationId) {
    applicationId_ = applicationId;
}

void BrowserWeb::facebookLogIn(const std::string&) {
    loggedIn_ = true; // the browser keeps the session
    answer(social::LOGGED_IN);
}

void BrowserWeb::facebookRequestProfile() {
    answer(social::REQUEST_FAILED, "the desktop has no access to the Facebook profile");
}

void BrowserWeb::facebookPhoto(const DynValue&, const std::string&) {
    answer(social::REQUEST_FAILED, "the desktop cannot post a picture to Facebook");
}

void BrowserWeb::facebookInvite(const std::string&, const std::string&) {
    answer(social::DIALOG_FAILED, "the desktop has no Facebook invitation dialog");
}

void BrowserWeb::facebookFeed(const FeedTexts& texts) {
    // The test is for presence, so even an empty id counts as started.
    if (!applicationId_) {
        answer(social::DIALOG_FAILED, "Facebook was not started with an application id");
    } else if (openAddress(feedDialogAddress(*applicationId_, texts))) {
        answer(social::DIALOG_FINISHED);
    } else {
        answer(social::DIALOG_FAILED, "the browser did not take the feed dialog");
    }
}

void BrowserWeb::tweet(const std::string& text) {
    openAddress(tweetAddress(text));
}

void BrowserWeb::answer(std::string_view type, std::string errorMessage) {
    // The task holds its own share of the events and copies of both texts, so it can run after
    // this object and the caller's view are gone.
    post_([events = events_, type = std::string(type), errorMessage] {
        DynValue event = DynValue::bag();
        // Listeners find errorMessage in the event only when there is one to tell.
        if (!errorMessage.empty()) {
            event.asBag().set("errorMessage", errorMessage);
        }
        events->dispatch(type, event);
    });
}

} // namespace platform
