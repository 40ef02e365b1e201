#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The program's command line, checked.
struct ProgramOptions {
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 800;
    static constexpr double DEFAULT_FRAME_RATE = 60;

    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    std::optional<double> dpi;
    std::optional<std::string> language;
    double frameRate = DEFAULT_FRAME_RATE;
    // Empty: found at start, next to the program, in the installed data folder or in the
    // source tree the build was configured from.
    std::string dataRoot;
    std::string storageFile;
    // The folder of the user's own word lists; empty: the default of userListsFolder().
    std::string listsFolder;
    // The folder cards are written into; empty: the default of userCardsFolder().
    std::string cardsFolder;
    std::optional<std::uint64_t> seed;
    bool offline = false;
    // The address the network monitors probe: a well-known public page.
    std::string probeUrl = "https://www.wikipedia.org/";
    bool noBrowser = false;
    bool mute = false;
    std::string logFile;
    bool headless = false;
    std::optional<long> frames;
    std::string scriptFile;
    std::string screenshotFile;
    std::string layoutJsonFile;
    // The diagnostics console's traces and error reports go to the debug log.
    bool trace = false;
    bool help = false;
    bool version = false;

    // The options of `arguments` (without the program name), or nothing with `error` set to a
    // one-line message naming the faulty option.
    static std::optional<ProgramOptions> parse(const std::vector<std::string>& arguments,
                                               std::string& error);
    // The list of the options, for --help.
    static std::string usage();
};

} // namespace platform
