#pragma once

#include "support/TestRuntime.h"

#include <string>

// The identity of a deployment that has a Facebook id and a store page, which the shipped data
// set has not.
namespace deployed {

inline const std::string FACEBOOK_ID = "123456789012345";
inline const std::string STORE = "https://store.test/app/zibbo";

// From now on the application's reads find this identity instead of the shipped one.
inline void useIdentity(TestRuntime& runtime, const std::string& facebookId = FACEBOOK_ID,
                        const std::string& store = STORE,
                        const std::string& mastodon = "mastodon.social") {
    runtime.addFile("ZZZ/data/identity.xml",
                    "<IDENTITY><facebook appId=\"" + facebookId + "\"/><store address=\"" + store +
                        "\"/><share urlApp=\"https://zibbo-app.net/apps/zibbo\" "
                        "imageApp=\"https://zibbo-app.net/apps/zibbo/en/icon.png\"/>"
                        "<mastodon instance=\"" +
                        mastodon + "\"/></IDENTITY>");
}

} // namespace deployed
