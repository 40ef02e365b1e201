#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// What one transfer may do.
struct TransferLimits {
    bool headOnly = false;    // a HEAD request: the status without the body
    long timeoutMs = 10000;   // for the whole transfer, connection included
    std::size_t maxBytes = 0; // the body kept, at most; 0: the body is read and dropped
    // Asked while the transfer runs; true abandons it.
    std::function<bool()> abandon;
    bool statusOnly = false; // the status and headers: the transfer ends where the body begins
};

// How a transfer ended. `status` is the HTTP status when an answer came (0 otherwise), and
// `failure` says what went wrong when no complete answer came.
struct TransferOutcome {
    long status = 0;
    std::string body;
    std::string failure;

    bool answered() const { return failure.empty() && status > 0; }
};

// One blocking libcurl transfer of an http or https address; redirects are followed only to
// http and https addresses. Thread-safe: each call has its own handle.
TransferOutcome transfer(const std::string& address, const TransferLimits& limits);

} // namespace platform
