/*
 * Holds the share destinations as fixed rows and turns a row plus a share's values into the
 * address to open. A row names its query fields as member pointers into Lu2ShareValues, so one
 * loop in address() serves every row. The rows are function-local statics built on first use, and
 * references to them stay valid until the program ends.
 */
#include "vexa/bilumo/net/Lu2ShareTarget.h"

#include "platform/ShareAddress.h"
#include "platform/WebAddress.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

using Values = Lu2ShareValues;

// The tweet and the posts of the networks that read like it.
const std::vector<Lu2ShareTarget::Parameter> TEXT_ONLY = {{"text", &Values::text}};

} // namespace

const std::vector<Lu2ShareTarget>& Lu2ShareTarget::all() {
    // clang-format off
    static const std::vector<Lu2ShareTarget> targets = {
        // Name, text key, hashtag, page; then the query and the alert when the page cannot open.
        {"Facebook", "shareFacebook", false, "https://www.facebook.com/sharer/sharer.php",
                     {{"u", &Values::link}},                  ""},
        {"Twitter",  "shareTwitter",  true,  "https://twitter.com/intent/tweet",
                     TEXT_ONLY,                               "noTweet"},
        {"Bluesky",  "shareTwitter",  true,  "https://bsky.app/intent/compose",
                     TEXT_ONLY,                               "noBluesky"},
        {"Mastodon", "shareTwitter",  true,  "https://{host}/share",
                     TEXT_ONLY,                               "noMastodon"},
    };
    // clang-format on
    return targets;
}

// The share's link fills two parameters here, "link" and "redirect_uri".
const Lu2ShareTarget& Lu2ShareTarget::facebookFeedDialog() {
    static const Lu2ShareTarget dialog = {"Facebook",
                                          "shareFacebook",
                                          false,
                                          "https://www.facebook.com/dialog/feed",
                                          {{"app_id", &Values::applicationId},
                                           {"name", &Values::text},
                                           {"caption", &Values::caption},
                                           {"message", &Values::message},
                                           {"description", &Values::description},
                                           {"link", &Values::link},
                                           {"picture", &Values::picture},
                                           {"redirect_uri", &Values::link}},
                                          ""};
    return dialog;
}

// Matches the whole name, case included: "Twitter" finds its row, "twitter" throws
// std::logic_error.
const Lu2ShareTarget& Lu2ShareTarget::named(std::string_view name) {
    const auto& targets = all();
    const auto found = std::find_if(targets.begin(), targets.end(),
                                    [name](const Lu2ShareTarget& row) { return row.name == name; });
    if (found == targets.end()) {
        throw std::logic_error("no share target named " + std::string(name));
    }
    return *found;
}

std::optional<std::string> Lu2ShareTarget::address(const Lu2ShareValues& values) const {
    std::string target(page);
    // In the Mastodon row HOST starts at position 8, and its 6 characters give way to values.host.
    // A page without HOST skips the check, so an empty host is ignored there.
    if (const std::size_t at = target.find(HOST); at != std::string::npos) {
        // The host goes into the address as it stands, unlike the query values, so it has to pass
        // as a host name first.
        if (!platform::isHostName(values.host)) {
            return std::nullopt;
        }
        target.replace(at, HOST.size(), values.host);
    }
    // These are views into the row and into `values`, which both outlive the call; a temporary
    // string put here would dangle.
    std::vector<std::pair<std::string_view, std::string_view>> parameters;
    for (const Parameter& parameter : query) {
        parameters.emplace_back(parameter.name, values.*parameter.value);
    }
    return platform::addressWithQuery(target, parameters);
}
