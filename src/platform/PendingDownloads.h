#pragma once

#include "platform/Network.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

// The downloads of a network under way: the calls that receive their outcomes, kept on the main
// thread. Whatever finds an outcome (a worker, the browser) holds its download's End, which
// holds them weakly: an outcome that arrives after the network is gone is dropped.
class PendingDownloads {
    using CallMap = std::unordered_map<std::uint64_t, DownloadCalls>;

public:
    class End {
    public:
        // A delivery for the main thread that ends the download with `bytes`, or with
        // `failure` when it is not empty.
        std::function<void()> delivery(std::string bytes, std::string failure) const;
        // True once the downloads are gone.
        bool expired() const { return calls_.expired(); }

    private:
        friend class PendingDownloads;
        End(std::weak_ptr<CallMap> calls, std::uint64_t id) : calls_(std::move(calls)), id_(id) {}

        std::weak_ptr<CallMap> calls_;
        std::uint64_t id_;
    };

    // Main thread only.
    End add(DownloadCalls calls);

private:
    const std::shared_ptr<CallMap> calls_ = std::make_shared<CallMap>();
    std::uint64_t next_ = 1;
};

} // namespace platform
