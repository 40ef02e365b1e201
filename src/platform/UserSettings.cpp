/*
 * Works out from the environment where the user's settings live, and reads the settings file with
 * checks that go from the outside in: the file's kind, its size, its text, its JSON and then the
 * value inside. Reading starts from default settings, and a check that fails sends a line to
 * `report` and leaves the default standing. The caller therefore gets settings it can use either
 * way.
 */
#include "platform/UserSettings.h"

#include "platform/WebAddress.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace platform {

namespace {

constexpr std::uintmax_t LARGEST_FILE = 64 * 1024;

// The text of the file, or none after a report of why it cannot be used.
std::optional<std::string> fileText(const std::string& path,
                                    const std::function<void(const std::string&)>& unusable) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // The error_code overload of status does not throw; when it fails, the kind it returns is not
    // a regular file, so this one test covers that too. It comes before the opening because
    // opening a named pipe could block.
    if (!std::filesystem::is_regular_file(status)) {
        unusable("it is no regular file");
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > LARGEST_FILE) {
        unusable("it is larger than 64 KiB");
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file && !file.eof()) {
        unusable("it cannot be read");
        return std::nullopt;
    }
    return text;
}

// $XDG_CONFIG_HOME/zibbo/NAME, or ~/.config/zibbo/NAME; "" without a home folder.
std::string inConfigFolder(std::string_view name) {
    // An empty folder stays empty, because joining it would give the relative path "zibbo/NAME" in
    // whatever directory the program was started from.
    const std::string folder = userConfigFolder();
    return folder.empty() ? folder : (std::filesystem::path(folder) / "zibbo" / name).string();
}

} // namespace

std::string userConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && std::filesystem::path(config).is_absolute()) {
        return config;
    }
    const char* home = std::getenv("HOME");
    return home && *home ? (std::filesystem::path(home) / ".config").string() : std::string();
}

std::string userSettingsPath() {
    return inConfigFolder("settings.json");
}

std::string userListsFolder() {
    return inConfigFolder("lists");
}

UserSettings readUserSettings(const std::string& path,
                              const std::function<void(const std::string& line)>& report) {
    UserSettings settings;
    std::error_code error;
    // symlink_status looks at the link itself, so a link to a missing file counts as present and
    // is reported by fileText instead of passing silently as no file.
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return settings;
    }
    const std::string lead = "zibbo: settings file " + path;
    auto unusable = [&](const std::string& why) {
        report(lead + " not used, the defaults apply: " + why);
    };
    const std::optional<std::string> text = fileText(path, unusable);
    if (!text) {
        return settings;
    }
    // With exceptions switched off, a syntax error gives a discarded value, which has to be tested
    // before any other use of the document.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        unusable("it is not valid JSON");
        return settings;
    }
    if (!document.is_object()) {
        unusable("it holds no JSON object");
        return settings;
    }
    if (const auto instance = document.find("mastodonInstance"); instance != document.end()) {
        if (instance->is_string() && isHostName(instance->get<std::string>())) {
            settings.mastodonInstance = instance->get<std::string>();
        } else {
            report(lead + ": \"mastodonInstance\" is not a host name such as mastodon.social, "
                          "its default applies");
        }
    }
    return settings;
}

} // namespace platform
