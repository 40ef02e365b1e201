#pragma once

#include <string>

// The values of this deployment, from the identity file of the data set (data/identity.xml,
// documented there), and the Mastodon server of the person's settings file. Each is "" when the
// deployment has none.
class ZZZIdentity {
public:
    // Reads the identity file, once loaded, and the settings file; reports what cannot be used.
    static void define();

    // The application's id at Facebook.
    static const std::string& facebookAppId() { return facebookAppId_; }
    // The application's page in a store, a web address.
    static const std::string& storeAddress() { return storeAddress_; }
    // The page that shares point to (followed by "/" and the language), and its picture.
    static const std::string& urlApp() { return urlApp_; }
    static const std::string& imageApp() { return imageApp_; }
    // The settings' Mastodon server, else the data's default.
    static const std::string& mastodonInstance() { return mastodonInstance_; }

    static void reset();

private:
    static inline std::string facebookAppId_;
    static inline std::string storeAddress_;
    static inline std::string urlApp_;
    static inline std::string imageApp_;
    static inline std::string mastodonInstance_;
};
