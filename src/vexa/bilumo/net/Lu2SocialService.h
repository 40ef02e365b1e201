#pragma once

#include "vexa/bilumo/net/Lu2ShareTarget.h"
#include "base/object/FrameworkObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The social-sharing service of a device whose way to the networks is its browser. The feed
// dialog opens as an address (Lu2ShareTarget::facebookFeedDialog); the log-in is the
// browser's, so it is answered at once as logged in; the profile, the photo post and the
// invitation are not offered and fail with a message that says so. Every answer is an event of
// events(), dispatched in a delivery of its own, never inside the call that asked, with a bag
// that holds `errorMessage` for a failure and `data` (a bag) for an answered request.
class Lu2SocialService {
public:
    static constexpr std::string_view LOGGED_IN = "loggedIn";
    static constexpr std::string_view LOG_IN_FAILED = "logInFailed";
    static constexpr std::string_view LOG_IN_CANCELLED = "logInCancelled";
    static constexpr std::string_view REQUEST_ANSWERED = "requestAnswered";
    static constexpr std::string_view REQUEST_FAILED = "requestFailed";
    static constexpr std::string_view DIALOG_FINISHED = "dialogFinished";
    static constexpr std::string_view DIALOG_FAILED = "dialogFailed";
    static constexpr std::string_view DIALOG_CANCELLED = "dialogCancelled";

    Lu2SocialService();

    FrameworkObject& events() { return *events_; }
    // Starts the Facebook side with the application's Facebook id.
    void startFacebook(const std::string& applicationId) { applicationId_ = applicationId; }
    bool facebookLoggedIn() const { return loggedIn_; }
    // Answers LOGGED_IN.
    void facebookLogIn(const std::string& permissions);
    void facebookLogOut() { loggedIn_ = false; }
    // Answers REQUEST_FAILED.
    void facebookRequestProfile();
    void facebookPhoto(const DynValue& photo, const std::string& message);
    // The feed dialog with the six texts of `texts`: DIALOG_FINISHED once the browser took it,
    // DIALOG_FAILED otherwise or when Facebook was not started.
    void facebookFeed(const Lu2ShareValues& texts);
    // Answers DIALOG_FAILED.
    void facebookInvite(const std::string& message, const std::string& title);

private:
    void answer(std::string_view type, std::string errorMessage = {});

    std::shared_ptr<FrameworkObject> events_;
    std::optional<std::string> applicationId_;
    bool loggedIn_ = false;
};
