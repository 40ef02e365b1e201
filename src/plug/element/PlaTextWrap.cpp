#include "plug/element/PlaTextWrap.h"

namespace {

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = text.find(separator, from);
        parts.push_back(text.substr(from, end == std::string_view::npos ? end : end - from));
        if (end == std::string_view::npos) {
            return parts;
        }
        from = end + 1;
    }
}

// The length of the longest start of `word` that fits, whole characters of UTF-8 only, and at
// least its first character.
std::size_t fittingStart(std::string_view word, double width, const PlaTextWrap::Measure& measure) {
    std::size_t fits = 0;
    for (std::size_t at = 1; at <= word.size(); ++at) {
        const bool characterEnds =
            at == word.size() || (static_cast<unsigned char>(word[at]) & 0xC0) != 0x80;
        if (!characterEnds) {
            continue;
        }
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
    std::string normalised(text);
    for (std::size_t at = normalised.find('\r'); at != std::string::npos;
         at = normalised.find('\r', at)) {
        const bool pair = at + 1 < normalised.size() && normalised[at + 1] == '\n';
        normalised.replace(at, pair ? 2 : 1, "\n");
    }
    for (std::string_view paragraph : splitAt(normalised, '\n')) {
        std::string line;
        for (std::string_view word : splitAt(paragraph, ' ')) {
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
                if (fits >= word.size()) {
                    break;
                }
                result.emplace_back(word.substr(0, fits));
                word.remove_prefix(fits);
            }
            line = std::string(word);
        }
        result.push_back(line);
    }
    return result;
}

std::string PlaTextWrap::joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        text += (index > 0 ? "\n" : "") + lines[index];
    }
    return text;
}
