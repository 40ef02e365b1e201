/*
 * Fills lines greedily: each paragraph is cut at spaces, and a word joins the current line while
 * the measure of the whole joined line stays within the width. A word too wide even alone is cut
 * up by fittingStart, and what remains of it opens the next line, which later words may still
 * join.
 */
#include "plug/element/PlaTextWrap.h"

#include "vexa/lumo/core/LuString.h"

namespace {

// The length of the longest start of `word` that fits, whole characters of UTF-8 only, and at
// least its first character.
std::size_t fittingStart(std::string_view word, double width, const PlaTextWrap::Measure& measure) {
    std::size_t fits = 0;
    for (std::size_t at = 1; at <= word.size(); ++at) {
        // A byte of the form 10xxxxxx continues a character, so a cut may only come before another
        // kind of byte: in a two-byte character position 1 is skipped.
        const bool characterEnds =
            at == word.size() || (static_cast<unsigned char>(word[at]) & 0xC0) != 0x80;
        if (!characterEnds) {
            continue;
        }
        // The first character is taken unmeasured, so the caller's loop advances even at width 0.
        if (fits > 0 && measure(word.substr(0, at)) > width) {
            break;
        }
        fits = at;
    }
    return fits;
}

} // namespace

std::vector<std::string> PlaTextWrap::lines(std::string_view text, double width,
                                            const Measure& measure) {
    std::vector<std::string> result;
    const std::string normalised =
        LuString::replaceAll(LuString::replaceAll(text, "\r\n", "\n"), "\r", "\n");
    for (const std::string& paragraph : LuString::split(normalised, "\n")) {
        std::string line;
        for (const std::string& piece : LuString::split(paragraph, " ")) {
            std::string_view word = piece;
            if (word.empty()) {
                continue;
            }
            const std::string longer =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            if (measure(longer) <= width) {
                line = longer;
                continue;
            }
            if (!line.empty()) {
                result.push_back(line);
            }
            while (measure(word) > width && word.size() > 1) {
                const std::size_t fits = fittingStart(word, width, measure);
                // A single multi-byte character wider than the box stays whole.
                if (fits >= word.size()) {
                    break;
                }
                result.emplace_back(word.substr(0, fits));
                word.remove_prefix(fits);
            }
            line = std::string(word);
        }
        // Pushed even when empty, which keeps a blank line of the text.
        result.push_back(line);
    }
    return result;
}
