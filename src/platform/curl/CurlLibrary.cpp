/*
 * Loads libcurl at run time through SDL and fills a table of its functions. The first call of get
 * does the loading and initialising; its outcome, good or bad, is kept for the rest of the run,
 * and later calls just read it.
 */
#include "platform/curl/CurlLibrary.h"

#include <SDL.h>
#include <array>
#include <mutex>

namespace platform {

namespace {

// The names the library goes by where it is installed as a shared library.
#if defined(_WIN32)
constexpr std::array LIBRARY_NAMES{"libcurl.dll", "libcurl-x64.dll", "libcurl-4.dll"};
#elif defined(__APPLE__)
constexpr std::array LIBRARY_NAMES{"libcurl.4.dylib", "libcurl.dylib"};
#else
constexpr std::array LIBRARY_NAMES{"libcurl.so.4", "libcurl.so"};
#endif

template <class Function> bool take(void* library, const char* name, Function& function) {
    // A missing function leaves a null pointer and its reason in SDL_GetError.
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

struct Loaded {
    CurlLibrary functions;
    std::string failure;
};

Loaded load() {
    Loaded loaded;
    void* library = nullptr;
    // Names are tried in order and the first that loads wins; when none does, the error reported
    // is that of the last name.
    for (const char* name : LIBRARY_NAMES) {
        if ((library = SDL_LoadObject(name))) {
            break;
        }
    }
    if (!library) {
        loaded.failure = std::string("the network library cannot be loaded: ") + SDL_GetError();
        return loaded;
    }
    // Kept for the rest of the run, as a linked library would be.
    CurlLibrary& f = loaded.functions;
    // The chain stops at the first function that is missing, so SDL_GetError still speaks of that
    // one.
    if (!take(library, "curl_global_init", f.globalInit) ||
        !take(library, "curl_easy_init", f.easyInit) ||
        !take(library, "curl_easy_setopt", f.easySetopt) ||
        !take(library, "curl_easy_perform", f.easyPerform) ||
        !take(library, "curl_easy_getinfo", f.easyGetinfo) ||
        !take(library, "curl_easy_strerror", f.easyStrerror) ||
        !take(library, "curl_easy_cleanup", f.easyCleanup)) {
        loaded.failure = std::string("the network library lacks a function: ") + SDL_GetError();
        return loaded;
    }
    if (f.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.failure = "the network library cannot start";
    }
    return loaded;
}

} // namespace

const CurlLibrary* CurlLibrary::get(std::string& failure) {
    static std::once_flag once;
    static Loaded loaded;
    // Threads that arrive during the loading wait here for its end. A failure is remembered too:
    // no later call tries again.
    std::call_once(once, [] { loaded = load(); });
    if (!loaded.failure.empty()) {
        failure = loaded.failure;
        return nullptr;
    }
    return &loaded.functions;
}

} // namespace platform
