#pragma once

#include <curl/curl.h>
#include <string>

namespace platform {

// The functions of libcurl the transfers use, taken from the library when the first transfer
// starts rather than when the program does: the library and what it loads with it (TLS,
// Kerberos, LDAP) weigh several megabytes of resident memory that a run without network
// traffic never needs.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;

    // Loaded and initialised once, from any thread; null when the library cannot be loaded,
    // with the reason in `failure`.
    static const CurlLibrary* get(std::string& failure);
};

} // namespace platform
