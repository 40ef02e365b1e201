#include "platform/PicturesFolder.h"

#include "platform/RegularFile.h"
#include "platform/UserSettings.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace platform {

namespace {

constexpr std::string_view KEY = "XDG_PICTURES_DIR";
constexpr std::string_view HOME_VARIABLE = "$HOME";
// A user-dirs.dirs file is a few lines; anything larger is not one.
constexpr std::size_t LARGEST_FILE = 64 * 1024;

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The text between the quotes of `value` with its escapes undone, or none when it is not one
// quoted string, or holds a control character or a "$" that is no escape.
std::optional<std::string> unquoted(std::string_view value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
        return std::nullopt;
    }
    std::string text;
    for (std::size_t at = 1; at + 1 < value.size(); ++at) {
        char c = value[at];
        if (c == '\\') {
            if (at + 2 >= value.size()) {
                return std::nullopt;
            }
            c = value[++at];
            if (c != '"' && c != '\\' && c != '$') {
                return std::nullopt;
            }
            text += c == '$' ? '\x01' : c; // an escaped "$" is no variable
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '"') {
            return std::nullopt;
        }
        text += c;
    }
    return text;
}

// The folder `text` names: a leading $HOME replaced by `home`; "" when it is not absolute or
// holds another variable or a ".." step.
std::string folderOf(std::string text, const std::string& home) {
    if (text.starts_with(HOME_VARIABLE) &&
        (text.size() == HOME_VARIABLE.size() || text[HOME_VARIABLE.size()] == '/')) {
        if (home.empty()) {
            return {};
        }
        text = home + text.substr(HOME_VARIABLE.size());
    }
    if (text.find('$') != std::string::npos) {
        return {};
    }
    for (char& c : text) {
        if (c == '\x01') {
            c = '$';
        }
    }
    const std::filesystem::path folder(text);
    if (!folder.is_absolute()) {
        return {};
    }
    for (const std::filesystem::path& step : folder) {
        if (step == "..") {
            return {};
        }
    }
    return folder.lexically_normal().string();
}

} // namespace

std::string picturesFolderIn(std::string_view userDirs, const std::string& home) {
    std::string folder;
    while (!userDirs.empty()) {
        const std::size_t end = userDirs.find('\n');
        const std::string_view line = trimmed(userDirs.substr(0, end));
        userDirs = end == std::string_view::npos ? std::string_view() : userDirs.substr(end + 1);
        if (!line.starts_with(KEY) || line.substr(KEY.size()).find('=') != 0) {
            continue;
        }
        const std::optional<std::string> text = unquoted(trimmed(line.substr(KEY.size() + 1)));
        // As the shell reads the file: the last line counts, a broken one too.
        folder = text ? folderOf(*text, home) : std::string();
    }
    if (!folder.empty() && folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string userCardsFolder() {
    const char* homeVariable = std::getenv("HOME");
    const std::string home = homeVariable ? homeVariable : "";
    std::string pictures;
    const std::string config = userConfigFolder();
    if (!config.empty()) {
        std::string error;
        std::optional<RegularFile> file =
            RegularFile::open(config + "/user-dirs.dirs", error, LARGEST_FILE);
        if (std::optional<std::string> text = file ? file->readAll(error) : std::nullopt) {
            pictures = picturesFolderIn(*text, home);
        }
    }
    if (pictures.empty()) {
        if (home.empty() || !std::filesystem::path(home).is_absolute()) {
            return {};
        }
        pictures = home + "/Pictures";
    }
    return (std::filesystem::path(pictures) / "Zibbo").string();
}

} // namespace platform
