/*
 * Reads word lists from text files and puts them in place of the shipped ones, slot by slot.
 * replace() checks the folders and calls read() for each slot's file; read() checks and loads it,
 * and parse() turns its text into entries and problems. An Outcome without entries leaves the
 * shipped list as it was, while one with entries may still carry problems about single lines.
 * Problems become lines of the returned report, so a bad file does not stop the others.
 */
#include "appRun_ZZZ/ZZZOwnList.h"

#include "base/object/Utf8Text.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::string_view BLANKS = " \t\r\f\v";
// Problems of one file reported by line; those past it are counted.
constexpr std::size_t MAX_REPORTED = 10;

// The carriage return counts as a blank, so files with Windows line ends give the same entries; a
// line of blanks alone becomes empty.
std::string_view trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(BLANKS) - first + 1);
}

// Why `entry` is left out; "" when it is kept.
std::string refusal(std::string_view entry, const ZZZOwnList::Drawable& drawable) {
    std::size_t length = 0;
    for (std::size_t at = 0; at < entry.size(); ++length) {
        const Utf8Text::Character character = Utf8Text::characterAt(entry, at);
        if (drawable && !drawable(character.codePoint)) {
            return "the fonts cannot draw \"" + std::string(character.bytes) + "\"";
        }
        at += character.bytes.size();
    }
    if (length > ZZZOwnList::MAX_LENGTH) {
        return "longer than " + std::to_string(ZZZOwnList::MAX_LENGTH) + " characters";
    }
    return {};
}

// The line of `text` that holds byte `at`, counted from 1.
std::size_t lineOf(std::string_view text, std::size_t at) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
}

// The first byte of `text` that is not well-formed UTF-8; npos when there is none.
std::size_t firstInvalid(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Text::Character character = Utf8Text::characterAt(text, at);
        if (!character.valid) {
            return at;
        }
        at += character.bytes.size();
    }
    return std::string_view::npos;
}

ZZZOwnList::Outcome wholeFile(std::string reason) {
    return {std::nullopt, {{0, std::move(reason)}}};
}

} // namespace

ZZZOwnList::Outcome ZZZOwnList::parse(std::string_view text, const Drawable& drawable) {
    // Checked before the text is split, so that refusal() walks only over well-formed characters.
    if (const std::size_t invalid = firstInvalid(text); invalid != std::string_view::npos) {
        return wholeFile("it is not valid UTF-8 (line " + std::to_string(lineOf(text, invalid)) +
                         ")");
    }
    // A text with n line feeds splits into n + 1 lines, the last one possibly empty, hence the
    // test for equality too.
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= MAX_LINES) {
        return wholeFile("it has more than " + std::to_string(MAX_LINES) + " lines");
    }
    Outcome outcome{List{}, {}};
    std::vector<std::size_t> entryLines;
    std::size_t lineNumber = 0;
    // `start` may equal the size, so a last line without a line feed is read as well; `start` then
    // becomes size + 1 and ends the loop.
    for (std::size_t start = 0; start <= text.size(); ++lineNumber) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view entry = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (entry.empty() || entry.front() == '#') {
            continue;
        }
        std::string why = refusal(entry, drawable);
        // Compares trimmed text with the entries kept so far. entryLines runs parallel to them and
        // gives the line of the first occurrence, so both must grow together.
        const auto earlier = std::find(outcome.entries->begin(), outcome.entries->end(), entry);
        if (why.empty() && earlier != outcome.entries->end()) {
            why = "repeats line " +
                  std::to_string(
                      entryLines[static_cast<std::size_t>(earlier - outcome.entries->begin())]);
        }
        if (!why.empty()) {
            outcome.problems.push_back({lineNumber + 1, why + ", left out"});
            continue;
        }
        outcome.entries->emplace_back(entry);
        entryLines.push_back(lineNumber + 1);
    }
    if (outcome.entries->size() < MIN_ENTRIES) {
        // Put first so that the reason the whole file is refused stays within the MAX_REPORTED
        // problems that replace() writes out.
        outcome.problems.insert(outcome.problems.begin(),
                                {0, "it holds " + std::to_string(outcome.entries->size()) +
                                        " usable entries, fewer than " +
                                        std::to_string(MIN_ENTRIES)});
        outcome.entries.reset();
    }
    return outcome;
}

ZZZOwnList::Outcome ZZZOwnList::read(const std::string& path, const Drawable& drawable) {
    std::error_code error;
    // Does not follow a link, so a link whose target is gone is not taken for a missing file.
    const auto status = std::filesystem::symlink_status(path, error);
    // A missing file is no problem: the outcome has neither entries nor problems. This is tested
    // before `error`, which may be set for a missing path as well.
    if (status.type() == std::filesystem::file_type::not_found) {
        return {};
    }
    if (error) {
        return wholeFile("it cannot be reached: " + error.message());
    }
    std::string why;
    std::optional<platform::RegularFile> file = platform::RegularFile::open(path, why);
    // The size is tested before the text is loaded, so a huge file is never read into memory.
    if (file && file->size() > MAX_FILE_SIZE) {
        return wholeFile("it is larger than " + std::to_string(MAX_FILE_SIZE >> 10) + " KiB");
    }
    const std::optional<std::string> text = file ? file->readAll(why) : std::nullopt;
    if (!text) {
        return wholeFile(why);
    }
    return parse(*text, drawable);
}

std::vector<std::string> ZZZOwnList::replace(const std::string& folder, const std::string& language,
                                             std::array<List, 3>& lists,
                                             const std::array<Drawable, 3>& drawable) {
    std::vector<std::string> report;
    std::error_code error;
    // The outer folder comes first, then the language's folder in it. An empty setting or a
    // missing folder means there are no lists to read and gives no report.
    for (const std::filesystem::path& place :
         {std::filesystem::path(folder), std::filesystem::path(folder) / language}) {
        const auto status = std::filesystem::status(place, error);
        if (folder.empty() || status.type() == std::filesystem::file_type::not_found) {
            return report;
        }
        if (!std::filesystem::is_directory(status)) {
            report.push_back("Word lists " + place.string() + ": " +
                             (error ? error.message() : "it is no folder") +
                             ", the shipped lists stay");
            return report;
        }
    }
    for (std::size_t slot = 0; slot < lists.size(); ++slot) {
        const std::string path =
            (std::filesystem::path(folder) / language / FILE_NAMES[slot]).string();
        Outcome outcome = read(path, drawable[slot]);
        // With 13 problems, 10 are written out and the last line says 3 more.
        for (std::size_t index = 0; index < std::min(outcome.problems.size(), MAX_REPORTED);
             ++index) {
            const Problem& problem = outcome.problems[index];
            report.push_back(problem.line == 0
                                 ? path + ": " + problem.reason + ", the shipped list stays"
                                 : path + " line " + std::to_string(problem.line) + ": " +
                                       problem.reason);
        }
        if (outcome.problems.size() > MAX_REPORTED) {
            report.push_back(path + ": " + std::to_string(outcome.problems.size() - MAX_REPORTED) +
                             " more problems");
        }
        // Reached with line problems too: the usable entries replace the shipped list, they are
        // not added to it.
        if (outcome.entries) {
            lists[slot] = std::move(*outcome.entries);
        }
    }
    return report;
}
