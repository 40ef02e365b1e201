/*
 * Loads libcurl at run time and hands out its functions as one table. The first call of get tries
 * the library's names in turn, looks up each function and runs curl's global initialisation; the
 * result, good or bad, is kept in a static for the rest of the run. Later calls only read it, so a
 * failed load is not tried again and gives the same reason each time.
 */
#include "platform/curl/CurlLibrary.h"

#include <array>
#include <mutex>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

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

#if defined(_WIN32)
using Library = HMODULE;

Library open(const char* name) {
    return LoadLibraryA(name);
}
void* symbol(Library library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}
std::string lastError() {
    return "system error " + std::to_string(GetLastError());
}
#else
using Library = void*;

Library open(const char* name) {
    // RTLD_NOW resolves the library's symbols here, so one that is missing fails the load rather
    // than a later transfer. RTLD_LOCAL keeps its symbols from serving libraries loaded
    // afterwards.
    return dlopen(name, RTLD_NOW | RTLD_LOCAL);
}
void* symbol(Library library, const char* name) {
    return dlsym(library, name);
}
std::string lastError() {
    const char* error = dlerror();
    return error ? error : "no reason given";
}
#endif

// The cast relies on `Function` being deduced from the table's field, whose type comes from curl's
// own declaration; the name and the field must therefore belong together.
template <class Function> bool take(Library library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(symbol(library, name));
    return function != nullptr;
}

struct Loaded {
    CurlLibrary functions;
    std::string failure;
};

Loaded load() {
    Loaded loaded;
    Library library = nullptr;
    for (const char* name : LIBRARY_NAMES) {
        if ((library = open(name))) {
            break;
        }
    }
    if (!library) {
        loaded.failure = "the network library cannot be loaded: " + lastError();
        return loaded;
    }
    // Kept for the rest of the run, as a linked library would be.
    CurlLibrary& f = loaded.functions;
    // The chain stops at the first function not found, so lastError speaks of that one. Fields
    // filled before it stay set, but get returns no table once `failure` has text.
    if (!take(library, "curl_global_init", f.globalInit) ||
        !take(library, "curl_easy_init", f.easyInit) ||
        !take(library, "curl_easy_setopt", f.easySetopt) ||
        !take(library, "curl_easy_perform", f.easyPerform) ||
        !take(library, "curl_easy_getinfo", f.easyGetinfo) ||
        !take(library, "curl_easy_strerror", f.easyStrerror) ||
        !take(library, "curl_easy_cleanup", f.easyCleanup)) {
        loaded.failure = "the network library lacks a function: " + lastError();
        return loaded;
    }
    // curl_global_init has to succeed before any handle is made; running it here, under the
    // call_once of get, keeps two threads from starting it together.
    if (f.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.failure = "the network library cannot start";
    }
    return loaded;
}

} // namespace

const CurlLibrary* CurlLibrary::get(std::string& failure) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = load(); });
    // `failure` is written only on this path. A caller may pass a string whose emptiness means
    // success, as transfer does.
    if (!loaded.failure.empty()) {
        failure = loaded.failure;
        return nullptr;
    }
    return &loaded.functions;
}

} // namespace platform
