#pragma once

#include "vexa/bilumo/net/object/Lu2FacebookUser.h"

#include <memory>
#include <string>
#include <string_view>

// The Facebook side of the social bridge: the application id, whether the service's Facebook
// side was started, and the last user read.
class Lu2Facebook {
public:
    // The permission asked at log-in.
    static constexpr std::string_view USER_PERMISSIONS = "email";

    // The application's Facebook id, a configuration value; "" until given.
    std::string id;

    bool active() const { return active_; }
    void setActive() { active_ = true; }

    // The last user read, or null.
    const std::shared_ptr<Lu2FacebookUser>& user() const { return user_; }
    // Replaces the user with a new empty record and returns it.
    const std::shared_ptr<Lu2FacebookUser>& setNewUser() {
        user_ = std::make_shared<Lu2FacebookUser>();
        return user_;
    }

private:
    bool active_ = false;
    std::shared_ptr<Lu2FacebookUser> user_;
};
