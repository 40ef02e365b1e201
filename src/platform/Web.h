#pragma once

#include "base/object/FrameworkObject.h"

#include <string>
#include <string_view>

namespace platform {

// The answers of the social-sharing service: events of its event object (Web::socialEvents),
// each dispatched with a bag that holds `errorMessage` for a failure and `data` (a bag) for an
// answered request.
namespace social {
inline constexpr std::string_view LOGGED_IN = "loggedIn";
inline constexpr std::string_view LOG_IN_FAILED = "logInFailed";
inline constexpr std::string_view LOG_IN_CANCELLED = "logInCancelled";
inline constexpr std::string_view REQUEST_ANSWERED = "requestAnswered";
inline constexpr std::string_view REQUEST_FAILED = "requestFailed";
inline constexpr std::string_view DIALOG_FINISHED = "dialogFinished";
inline constexpr std::string_view DIALOG_FAILED = "dialogFailed";
inline constexpr std::string_view DIALOG_CANCELLED = "dialogCancelled";
} // namespace social

// The six texts of the Facebook feed dialog.
struct FeedTexts {
    std::string title;
    std::string caption;
    std::string message;
    std::string description;
    std::string link;
    std::string picture;
};

// Opening an address in the system's browser, and social sharing (Facebook and Twitter).
// Every answer arrives on the main thread, as a delivery of its own, never inside the call
// that asked.
class Web {
public:
    virtual ~Web() = default;

    // Hands `address` to the system's browser when it is an http or https address
    // (isWebAddress); any other is refused with a report to the debug log. True when the system
    // took it.
    virtual bool openAddress(const std::string& address) = 0;

    // The social-sharing service: its listeners hear the answers (the events of `social`).
    virtual FrameworkObject& socialEvents() = 0;
    virtual bool socialSupported() const = 0;
    // Starts the Facebook side with the application's Facebook id.
    virtual void startFacebook(const std::string& applicationId) = 0;
    virtual bool facebookLoggedIn() const = 0;
    // Answers LOGGED_IN, LOG_IN_FAILED or LOG_IN_CANCELLED.
    virtual void facebookLogIn(const std::string& permissions) = 0;
    virtual void facebookLogOut() = 0;
    // Asks for the logged-in user's profile: REQUEST_ANSWERED or REQUEST_FAILED.
    virtual void facebookRequestProfile() = 0;
    // Posts a picture with a message: REQUEST_ANSWERED or REQUEST_FAILED.
    virtual void facebookPhoto(const DynValue& photo, const std::string& message) = 0;
    // The feed and invitation dialogs: DIALOG_FINISHED, DIALOG_FAILED or DIALOG_CANCELLED.
    virtual void facebookFeed(const FeedTexts& texts) = 0;
    virtual void facebookInvite(const std::string& message, const std::string& title) = 0;
    // The tweet sheet; nothing is answered.
    virtual bool tweetSheetAvailable() const = 0;
    virtual void tweet(const std::string& text) = 0;
};

} // namespace platform
