#pragma once

#include <functional>
#include <string>

namespace platform {

// What a person may change about the program, from their settings file, a JSON object:
//     {"mastodonInstance": "fosstodon.org"}
// Keys it does not know are left alone.
struct UserSettings {
    // The host name of the Mastodon server that shares open; "" for the data's default.
    std::string mastodonInstance;
};

// The user's folder of settings: $XDG_CONFIG_HOME, or ~/.config when XDG_CONFIG_HOME is unset,
// empty or not absolute; "" when there is no home folder either.
std::string userConfigFolder();
// $XDG_CONFIG_HOME/zibbo/settings.json, or ~/.config/zibbo/settings.json when XDG_CONFIG_HOME is
// unset, empty or not absolute; "" when there is no home folder either.
std::string userSettingsPath();
// The folder of the user's own word lists beside it: $XDG_CONFIG_HOME/zibbo/lists, by the same
// rule; "" when there is no home folder.
std::string userListsFolder();

// The settings in the file at `path`. A missing file gives the defaults. A file that cannot be
// used (no regular file, unreadable, over 64 KiB, no JSON object) gives the defaults, and a value
// of the wrong kind or form its own default, each with one line to `report` saying why.
UserSettings readUserSettings(const std::string& path,
                              const std::function<void(const std::string& line)>& report);

} // namespace platform
