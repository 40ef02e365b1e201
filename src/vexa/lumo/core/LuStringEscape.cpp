/*
 * Rewrites texts by substitution, either with pairs the caller gives or with the tables of LuCore,
 * and sets the case of a name. Escaping and restoring share one helper that reads the same table
 * in opposite directions, so a pair added to a table serves both.
 */
#include "vexa/lumo/core/LuCore.h"
#include "vexa/lumo/core/LuString.h"
#include "base/object/TextCase.h"
#include "base/object/Utf8Text.h"

namespace {

enum class Direction { Escape, Restore };

// Applies a substitution table pair by pair in table order.
std::string substitute(std::string text, const LuCharacterTable& table, Direction direction) {
    const std::vector<std::string>& from = direction == Direction::Escape ? table.prev : table.next;
    const std::vector<std::string>& to = direction == Direction::Escape ? table.next : table.prev;
    // Each pair works on the result of the pairs before it, so the order of the table matters.
    // Entries beyond the shorter column are left out.
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        text = LuString::replaceAll(text, from[i], to[i]);
    }
    return text;
}

} // namespace

// Replaces each part in turn by the replacement at the same position; a missing or empty one falls
// back to the last replacement. Parts a, b, c with x, y give x, y, y.
std::string LuString::changeWith(std::string_view string, const DynValue& stringToChange,
                                 const DynValue& stringToReplace) {
    const std::vector<std::string> parts = _textList(stringToChange);
    std::vector<std::string> replacements;
    if (stringToReplace.isList()) {
        for (const DynValue& replacement : stringToReplace.asList()) {
            replacements.push_back(replacement.isNullish() ? "" : replacement.text());
        }
    } else if (!stringToReplace.isNullish()) {
        replacements.push_back(stringToReplace.text());
    }
    // Without a replacement this is the empty text, and the parts are removed.
    const std::string lastReplacement = replacements.empty() ? "" : replacements.back();
    std::string result(string);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool given = i < replacements.size() && !replacements[i].empty();
        result = replaceAll(result, parts[i], given ? replacements[i] : lastReplacement);
    }
    return result;
}

std::string LuString::changeToName(std::string_view string, bool accentuation) {
    std::string text(string);
    // The accent table goes first, so listName works on text whose accents are already replaced.
    if (accentuation) {
        text = substitute(std::move(text), LuCore::listNameAccent(), Direction::Escape);
    }
    return substitute(std::move(text), LuCore::listName(), Direction::Escape);
}

std::string LuString::changeFromName(std::string_view string) {
    // Unlike changeToName, this has no flag: both tables are applied each time.
    std::string text =
        substitute(std::string(string), LuCore::listNameAccent(), Direction::Restore);
    return substitute(std::move(text), LuCore::listName(), Direction::Restore);
}

std::string LuString::changeToSpecial(std::string_view string) {
    return substitute(std::string(string), LuCore::listSpecial(), Direction::Escape);
}

std::string LuString::changeFromSpecial(std::string_view string) {
    return substitute(std::string(string), LuCore::listSpecial(), Direction::Restore);
}

std::string LuString::setNameCase(std::string_view string) {
    const std::string lower = TextCase::toLower(string);
    if (lower.empty()) {
        return lower;
    }
    const std::string first = Utf8Text::substring(lower, 0, 1);
    // first.size() is the byte length of one whole character, so an accented first letter is cut
    // off complete. Only the first letter of the text is raised: "JEAN PAUL" becomes "Jean paul".
    return TextCase::toUpper(first) + lower.substr(first.size());
}
