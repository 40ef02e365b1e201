#include "platform/ProgramOptions.h"

#include "platform/WebAddress.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

namespace platform {

namespace {

// Accepts text only when the number takes up the whole of it: `from_chars` stops at the first
// character it cannot use, so "12px" stops at 'p' and is refused. Leading spaces and a plus sign
// are refused too, and a value too large for the type gives nothing.
template <class Number> std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Zero and negative numbers give nothing, just as malformed text does, so callers test one
// condition.
std::optional<long> parsePositive(std::string_view text) {
    auto value = parseNumber<long>(text);
    return value && *value > 0 ? value : std::nullopt;
}

// Splits at the first 'x': "1280x800" gives 1280 and 800, while "800x600x2" leaves "600x2" as the
// height, which is refused. Both sides are checked before either is stored.
bool setSize(std::string_view text, ProgramOptions& options) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return false;
    }
    auto width = parsePositive(text.substr(0, cross));
    auto height = parsePositive(text.substr(cross + 1));
    constexpr long LARGEST = 16384;
    // The upper bound is tested while the values are still `long`, so the casts to `int` below
    // lose nothing.
    if (!width || !height || *width > LARGEST || *height > LARGEST) {
        return false;
    }
    options.width = static_cast<int>(*width);
    options.height = static_cast<int>(*height);
    return true;
}

bool setLanguage(std::string_view text, ProgramOptions& options) {
    if (text.size() != 2 || !std::all_of(text.begin(), text.end(), [](char letter) {
            return letter >= 'a' && letter <= 'z';
        })) {
        return false;
    }
    options.language = std::string(text);
    return true;
}

struct Option {
    std::string_view name;
    std::string_view valueName; // empty for a flag
    std::string_view meaning;
    // Stores the value; false when it is malformed.
    std::function<bool(std::string_view value, ProgramOptions& options)> apply;
};

const std::vector<Option>& optionTable() {
    static const std::vector<Option> TABLE = {
        {"--size", "WxH", "window size in pixels (default 1280x800)", setSize},
        {"--dpi", "N", "screen density override, in dots per inch (sizes the window too)",
         [](std::string_view text, ProgramOptions& options) {
             auto dpi = parseNumber<double>(text);
             if (!dpi || !std::isfinite(*dpi) || *dpi <= 0) {
                 return false;
             }
             options.dpi = *dpi;
             return true;
         }},
        {"--lang", "xx", "system language override (two lower-case letters)", setLanguage},
        {"--fps", "N", "frame rate (default 60)",
         [](std::string_view text, ProgramOptions& options) {
             auto fps = parseNumber<double>(text);
             if (!fps || !std::isfinite(*fps) || *fps < 1 || *fps > 1000) {
                 return false;
             }
             options.frameRate = *fps;
             return true;
         }},
        {"--data", "DIR",
         "data root holding global/ and ZZZ/ (default: found beside the program, "
         "installed, or in the source tree)",
         [](std::string_view text, ProgramOptions& options) {
             options.dataRoot = text;
             return !text.empty();
         }},
        {"--storage", "FILE", "file of the local storage",
         [](std::string_view text, ProgramOptions& options) {
             options.storageFile = text;
             return !text.empty();
         }},
        {"--lists", "DIR", "folder of the own word lists (default: $XDG_CONFIG_HOME/zibbo/lists)",
         [](std::string_view text, ProgramOptions& options) {
             options.listsFolder = text;
             return !text.empty();
         }},
        {"--cards", "DIR", "folder the cards are written into (default: $XDG_PICTURES_DIR/Zibbo)",
         [](std::string_view text, ProgramOptions& options) {
             options.cardsFolder = text;
             return !text.empty();
         }},
        {"--seed", "N", "seed of the random source (default: from the clock)",
         [](std::string_view text, ProgramOptions& options) {
             options.seed = parseNumber<std::uint64_t>(text);
             return options.seed.has_value();
         }},
        {"--offline", "", "behave as if the network were unreachable: no network traffic",
         [](std::string_view, ProgramOptions& options) {
             options.offline = true;
             return true;
         }},
        {"--probe-url", "URL", "http or https address the network monitor probes",
         [](std::string_view text, ProgramOptions& options) {
             options.probeUrl = text;
             return isWebAddress(text);
         }},
        {"--no-browser", "", "write the addresses to open to the log instead of opening them",
         [](std::string_view, ProgramOptions& options) {
             options.noBrowser = true;
             return true;
         }},
        {"--mute", "", "no sound heard; sounds are still loaded, timed and reported",
         [](std::string_view, ProgramOptions& options) {
             options.mute = true;
             return true;
         }},
        {"--log", "FILE", "debug log to a file instead of stderr",
         [](std::string_view text, ProgramOptions& options) {
             options.logFile = text;
             return !text.empty();
         }},
        {"--headless", "", "no window: software drawing, virtual time, frames as fast as possible",
         [](std::string_view, ProgramOptions& options) {
             options.headless = true;
             return true;
         }},
        {"--frames", "N", "stop after N frames",
         [](std::string_view text, ProgramOptions& options) {
             options.frames = parsePositive(text);
             return options.frames.has_value();
         }},
        {"--script", "FILE", "play the commands of FILE (taps, waits, activation changes)",
         [](std::string_view text, ProgramOptions& options) {
             options.scriptFile = text;
             return !text.empty();
         }},
        {"--screenshot", "FILE", "write a PNG of the last frame at exit",
         [](std::string_view text, ProgramOptions& options) {
             options.screenshotFile = text;
             return !text.empty();
         }},
        {"--layout-json", "FILE",
         "write the screen's elements, in stage pixels, to FILE as JSON at exit",
         [](std::string_view text, ProgramOptions& options) {
             options.layoutJsonFile = text;
             return !text.empty();
         }},
        {"--trace", "", "write the start-up's and the screen's traces to the debug log",
         [](std::string_view, ProgramOptions& options) {
             options.trace = true;
             return true;
         }},
        {"--version", "", "print the version and exit",
         [](std::string_view, ProgramOptions& options) {
             options.version = true;
             return true;
         }},
        {"--help", "", "list the options and exit",
         [](std::string_view, ProgramOptions& options) {
             options.help = true;
             return true;
         }},
    };
    return TABLE;
}

} // namespace

// Help and version only set flags here: parsing goes on after them, so a later bad option still
// ends in an error. On success `error` is left untouched.
std::optional<ProgramOptions> ProgramOptions::parse(const std::vector<std::string>& arguments,
                                                    std::string& error) {
    ProgramOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const auto& table = optionTable();
        auto option = std::find_if(table.begin(), table.end(),
                                   [&](const Option& entry) { return entry.name == argument; });
        if (option == table.end()) {
            error = "zibbo: unknown option '" + argument + "'";
            return std::nullopt;
        }
        std::string_view value;
        if (!option->valueName.empty()) {
            if (index + 1 == arguments.size()) {
                error = "zibbo: missing value for " + argument;
                return std::nullopt;
            }
            // The next argument is taken as it stands, even with dashes in front: after "--log",
            // "--mute" is a file name. Moving the index on keeps the loop from reading the value
            // as an option.
            value = arguments[++index];
        }
        if (!option->apply(value, options)) {
            error = "zibbo: invalid value for " + argument + ": '" + std::string(value) + "'";
            return std::nullopt;
        }
    }
    return options;
}

std::string ProgramOptions::usage() {
    std::string text = "usage: zibbo [options]\n";
    for (const Option& option : optionTable()) {
        std::string left = "  ";
        left += option.name;
        if (!option.valueName.empty()) {
            left += ' ';
            left += option.valueName;
        }
        // Pads to 22 columns, or to two spaces past a longer entry: "  --size WxH" has 12
        // characters and gets 10 spaces.
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        text += left;
        text += option.meaning;
        text += '\n';
    }
    return text;
}

} // namespace platform
