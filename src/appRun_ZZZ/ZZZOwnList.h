#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A person's own word lists, which replace the shipped ones slot by slot: in a folder, for each
// language, "word1.txt", "word2.txt" and "media.txt", UTF-8, one entry a line. Blank lines and
// lines that begin with "#" are ignored; entries are trimmed of the blanks at their ends.
class ZZZOwnList {
public:
    using List = std::vector<std::string>;
    // Whether the font of the slot draws a character.
    using Drawable = std::function<bool(char32_t)>;

    static constexpr std::array<std::string_view, 3> FILE_NAMES = {"word1.txt", "word2.txt",
                                                                   "media.txt"};
    // Far above any list a person writes; a larger file is not read at all.
    static constexpr std::size_t MAX_FILE_SIZE = std::size_t{1} << 20;
    static constexpr std::size_t MAX_LINES = 10000;
    // Fewer distinct entries would not let a roll change a slot while both words differ.
    static constexpr std::size_t MIN_ENTRIES = 3;
    // In characters; a longer entry would not fit its band.
    static constexpr std::size_t MAX_LENGTH = 40;

    struct Problem {
        // 0: the file as a whole.
        std::size_t line;
        std::string reason;

        bool operator==(const Problem&) const = default;
    };
    struct Outcome {
        // None: the shipped list stays.
        std::optional<List> entries;
        std::vector<Problem> problems;
    };

    // The entries of `text`. An entry that is too long, holds a character `drawable` refuses or
    // repeats an earlier one is left out, with a problem on its line; invalid UTF-8, more than
    // MAX_LINES lines, or fewer than MIN_ENTRIES entries left give no entries, with one problem.
    static Outcome parse(std::string_view text, const Drawable& drawable);
    // The same for the file at `path`: a missing file gives no entries and no problem; anything
    // but a regular file, a file that cannot be read or is larger than MAX_FILE_SIZE gives no
    // entries and one problem.
    static Outcome read(const std::string& path, const Drawable& drawable);

    // Replaces each of `lists`, in slot order, by the own list of `language` in `folder` where
    // there is a usable one. The lines that report the problems met, each naming its file and
    // line; none when all is well or there is no such folder.
    static std::vector<std::string> replace(const std::string& folder, const std::string& language,
                                            std::array<List, 3>& lists,
                                            const std::array<Drawable, 3>& drawable);
};
