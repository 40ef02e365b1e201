#pragma once

#include "platform/Web.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Social sharing on a device whose only way to the networks is the browser: the feed dialog
// and the tweet intent open as addresses with every text percent-encoded; the log-in is the
// browser's, so it is answered at once as logged in; the profile, the photo post and the
// invitation are not offered and fail with a message that says so.
class BrowserWeb : public Web {
public:
    using Post = std::function<void(std::function<void()> task)>;

    explicit BrowserWeb(Post post);

    FrameworkObject& socialEvents() override { return *events_; }
    bool socialSupported() const override { return true; }
    void startFacebook(const std::string& applicationId) override;
    bool facebookLoggedIn() const override { return loggedIn_; }
    void facebookLogIn(const std::string& permissions) override;
    void facebookLogOut() override { loggedIn_ = false; }
    void facebookRequestProfile() override;
    void facebookPhoto(const DynValue& photo, const std::string& message) override;
    void facebookFeed(const FeedTexts& texts) override;
    void facebookInvite(const std::string& message, const std::string& title) override;
    bool tweetSheetAvailable() const override { return true; }
    void tweet(const std::string& text) override;

private:
    // Dispatches `type` on the events in a delivery of its own.
    void answer(std::string_view type, std::string errorMessage = {});

    Post post_;
    std::shared_ptr<FrameworkObject> events_;
    std::optional<std::string> applicationId_;
    bool loggedIn_ = false;
};

} // namespace platform
