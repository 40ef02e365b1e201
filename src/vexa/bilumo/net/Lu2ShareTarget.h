#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a share hands to a network's page; each page takes the fields its query names.
struct Lu2ShareValues {
    // The post itself: the tweet, or the title of the Facebook feed.
    std::string text;
    std::string caption;
    std::string message;
    std::string description;
    // The page the share points to, and the picture shown with it.
    std::string link;
    std::string picture;
    // The application's Facebook id, for the feed dialog.
    std::string applicationId;
    // The server of a network that has many (a Mastodon instance).
    std::string host;
};

// A network a combination is shared to, as one row: a page opened in the browser with the
// share's values in its query. Adding a network is one row of all(), its button picture
// ("button" + name) and its texts.
struct Lu2ShareTarget {
    struct Parameter {
        std::string_view name;
        std::string Lu2ShareValues::*value;
    };

    // In traces, and in the names of its control ("share" + name) and picture.
    std::string_view name;
    // The text of the current language that is shared: this key + "1" while the media is shown,
    // + "2" without it. Its markers are replaced by the combination; with `hashtag`, "::"
    // becomes "#" as well.
    std::string_view textKey;
    bool hashtag;
    // The page, "https://" then a host; HOST in it stands for Lu2ShareValues::host.
    std::string_view page;
    // The query, in this order, each value percent-encoded.
    std::vector<Parameter> query;
    // The text of the alert shown when the page cannot be opened, "" for none.
    std::string_view unavailableAlert;

    static constexpr std::string_view HOST = "{host}";

    // The page's address with `values`; none when the page needs a host and `values` has no
    // valid host name.
    std::optional<std::string> address(const Lu2ShareValues& values) const;

    // The networks, in the order of their controls on screen.
    static const std::vector<Lu2ShareTarget>& all();
    // The row of `name`; every name used is one of all().
    static const Lu2ShareTarget& named(std::string_view name);
    // The Facebook feed dialog: what a Facebook share opens, after a log-in, when the application
    // has a Facebook id (the Facebook row's page needs none).
    static const Lu2ShareTarget& facebookFeedDialog();
};
