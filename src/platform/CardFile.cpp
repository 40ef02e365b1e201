#include "platform/CardFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Names far beyond any number of cards one second could see.
constexpr int MOST_NAMES = 1000;

// A temporary name in `folder` of this process alone, hidden from a folder's usual listing.
fs::path temporaryIn(const fs::path& folder) {
    static std::atomic<unsigned> made{0};
    return folder /
           (".zibbo-card-" + std::to_string(::getpid()) + "-" + std::to_string(++made) + ".part");
}

// Gives `temporary` the name `card` unless a file has it: false, with `taken` set, when one
// has; false with `error` set when the name cannot be given.
bool nameWithoutReplacing(const fs::path& temporary, const fs::path& card, bool& taken,
                          std::error_code& error) {
    taken = false;
    // A second link fails where the name is taken, which a rename would write over.
    fs::create_hard_link(temporary, card, error);
    if (!error) {
        fs::remove(temporary, error);
        error.clear();
        return true;
    }
    if (error == std::errc::file_exists) {
        // Not a failure: the next name is tried, and the last one taken is no error to tell.
        error.clear();
        taken = true;
        return false;
    }
    // A file system without links: the name as it stands now.
    if (fs::exists(fs::symlink_status(card))) {
        taken = true;
        return false;
    }
    error.clear();
    fs::rename(temporary, card, error);
    return !error;
}

} // namespace

std::string cardFileName(const std::tm& moment, int count) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", moment.tm_year + 1900,
                  moment.tm_mon + 1, moment.tm_mday, moment.tm_hour, moment.tm_min, moment.tm_sec);
    return "zibbo-" + std::string(stamp) + (count > 1 ? "-" + std::to_string(count) : "") + ".png";
}

CardOutcome
writeCardFile(const std::string& folder, const std::tm& moment,
              const std::function<bool(const std::string& file, std::string& error)>& write) {
    CardOutcome outcome;
    outcome.folder = folder;
    if (folder.empty()) {
        outcome.error = "no folder for cards";
        return outcome;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        outcome.error = error ? error.message() : "it is not a folder";
        return outcome;
    }
    const fs::path temporary = temporaryIn(folder);
    if (!write(temporary.string(), outcome.error)) {
        fs::remove(temporary, error);
        return outcome;
    }
    for (int count = 1; count <= MOST_NAMES; ++count) {
        const fs::path card = fs::path(folder) / cardFileName(moment, count);
        bool taken = false;
        if (nameWithoutReplacing(temporary, card, taken, error)) {
            outcome.written = true;
            outcome.path = card.string();
            return outcome;
        }
        if (!taken) {
            break;
        }
    }
    outcome.error = error ? error.message() : "every name of this second is taken";
    fs::remove(temporary, error);
    return outcome;
}

} // namespace platform
