/*
 * Answers what the runtime asks of the system: the device's description, the storage file and the
 * data folder. For the density, the language and the storage file, the program's options come
 * first, then what the system reports; density and language end in a fixed default.
 */
#include "platform/sdl/SdlSystem.h"

#include "platform/DataRoot.h"
#include "platform/LocaleLanguage.h"

#include <SDL.h>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {
constexpr double DEFAULT_DPI = 96;

std::optional<std::string> preferredLanguage() {
    std::optional<std::string> language;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list is in the user's order of preference and ends with an entry whose language is
        // null; the first locale that yields a language wins.
        for (SDL_Locale* locale = locales; locale->language != nullptr && !language; ++locale) {
            language = languageOfLocale(locale->language);
        }
        SDL_free(locales);
    }
    if (!language) {
        if (const char* lang = std::getenv("LANG")) {
            language = languageOfLocale(lang);
        }
    }
    return language;
}
} // namespace

DeviceInfo sdlDeviceInfo(const ProgramOptions& options, int stageWidth, int stageHeight,
                         std::optional<double> screenDpi) {
    DeviceInfo device;
    device.screenWidth = stageWidth;
    device.screenHeight = stageHeight;
    // Options of 160 win over a screen of 120; with neither, the result is 96.
    device.dpi = options.dpi.value_or(screenDpi.value_or(DEFAULT_DPI));
    device.language = options.language.value_or(preferredLanguage().value_or("en"));
    device.manufacturer = SDL_GetPlatform();
    SDL_version version;
    // The version of the SDL library actually running, which can differ from the headers built
    // against.
    SDL_GetVersion(&version);
    device.runtimeVersion = "SDL " + std::to_string(version.major) + "." +
                            std::to_string(version.minor) + "." + std::to_string(version.patch);
    return device;
}

std::string sdlStorageFile(const ProgramOptions& options) {
    if (!options.storageFile.empty()) {
        return options.storageFile;
    }
    char* folder = SDL_GetPrefPath("", "zibbo");
    if (!folder) {
        return {};
    }
    // SDL ends the folder with a separator, so the name is appended directly; the string is copied
    // before the folder is freed.
    std::string file = std::string(folder) + "storage.sqlite";
    SDL_free(folder);
    return file;
}

std::string sdlDefaultDataRoot() {
    std::vector<std::string> candidates;
    // SDL may have no base path to give; then only the two candidates below remain.
    if (char* base = SDL_GetBasePath()) {
        candidates.push_back(std::string(base) + "assets");
        candidates.push_back(std::string(base) + "../share/zibbo");
        SDL_free(base);
    }
    candidates.push_back(ZIBBO_SOURCE_ASSETS_DIR);
    candidates.push_back("assets");
    return findDataRoot(candidates);
}

} // namespace platform
