/*
 * Runs one blocking HTTP transfer on a curl handle of its own and sums it up as a status, a body
 * and a failure text. While curl works it calls back into keep for body data and into checkAbandon
 * for a chance to stop, and both reach the call's limits and results through one Progress on the
 * stack. Afterwards transfer reads that Progress together with curl's result code, since a
 * transfer ended on purpose also shows up there as an error.
 */
#include "platform/curl/CurlTransfer.h"

#include "platform/curl/CurlLibrary.h"

#include <memory>

namespace platform {

namespace {

constexpr long MAX_REDIRECTS = 5;

// Holds the limits by reference and is itself handed to curl by address, so both must stay in
// place until easyPerform returns.
struct Progress {
    const TransferLimits& limits;
    std::string body;
    bool tooLarge = false;
    bool bodyBegun = false;
};

std::size_t keep(char* data, std::size_t size, std::size_t count, void* user) {
    auto& progress = *static_cast<Progress*>(user);
    const std::size_t bytes = size * count;
    if (progress.limits.statusOnly) {
        progress.bodyBegun = true;
        return 0; // ends the transfer with a write error, once the headers are in
    }
    if (progress.limits.maxBytes == 0) {
        return bytes; // the body is not kept
    }
    // Counts what really arrives, as a server need not announce a length. With a limit of 10 bytes
    // and 8 kept, a piece of 3 ends the transfer and none of it is added.
    if (progress.body.size() + bytes > progress.limits.maxBytes) {
        progress.tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    progress.body.append(data, bytes);
    return bytes;
}

int checkAbandon(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& progress = *static_cast<Progress*>(user);
    // The first test is needed because calling an empty std::function throws. A result other than
    // 0 makes curl abort the transfer.
    return progress.limits.abandon && progress.limits.abandon() ? 1 : 0;
}

// Carries the table because curl_easy_cleanup is known only as a pointer found at run time.
struct HandleCloser {
    const CurlLibrary* curl;
    void operator()(CURL* handle) const { curl->easyCleanup(handle); }
};

std::string limitText(std::size_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MB";
}

} // namespace

TransferOutcome transfer(const std::string& address, const TransferLimits& limits) {
    TransferOutcome outcome;
    const CurlLibrary* library = CurlLibrary::get(outcome.failure);
    if (!library) {
        return outcome;
    }
    std::unique_ptr<CURL, HandleCloser> handle(library->easyInit(), HandleCloser{library});
    if (!handle) {
        outcome.failure = "cannot start a transfer";
        return outcome;
    }
    Progress progress{limits, {}, false, false};
    CURL* curl = handle.get();
    library->easySetopt(curl, CURLOPT_URL, address.c_str());
    // The first address and the targets of redirects have separate protocol lists; both are set so
    // that a redirect cannot lead to another scheme.
    library->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    library->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    library->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    library->easySetopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    // Keeps curl from using signals for its timeouts, which would not suit transfers running on
    // several threads.
    library->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    library->easySetopt(curl, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    library->easySetopt(curl, CURLOPT_NOBODY, limits.headOnly ? 1L : 0L);
    library->easySetopt(curl, CURLOPT_WRITEFUNCTION, keep);
    library->easySetopt(curl, CURLOPT_WRITEDATA, &progress);
    // easySetopt is variadic and converts nothing, so each number must have the exact type curl
    // reads: long for most options, curl_off_t here. This stops a transfer whose announced length
    // is too large, and 0 sets no limit.
    library->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    library->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbandon);
    library->easySetopt(curl, CURLOPT_XFERINFODATA, &progress);
    // Curl calls the progress function only when this is 0; without it `abandon` would not be
    // asked.
    library->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = library->easyPerform(curl);
    library->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.status);
    // The order matters: a body over the limit also ends in CURLE_WRITE_ERROR, and must be named
    // by its size first. The same code after `bodyBegun` is the intended end of a status-only
    // transfer and leaves `failure` empty.
    if (progress.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        outcome.failure = "larger than " + limitText(limits.maxBytes);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        outcome.failure = "no complete answer within " + std::to_string(limits.timeoutMs) + " ms";
    } else if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && progress.bodyBegun)) {
        outcome.failure = library->easyStrerror(code);
    }
    outcome.body = std::move(progress.body);
    return outcome;
}

} // namespace platform
