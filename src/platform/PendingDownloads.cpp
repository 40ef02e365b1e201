#include "platform/PendingDownloads.h"

namespace platform {

PendingDownloads::End PendingDownloads::add(DownloadCalls calls) {
    const std::uint64_t id = next_++;
    calls_->emplace(id, std::move(calls));
    return End(calls_, id);
}

std::function<void()> PendingDownloads::End::delivery(std::string bytes,
                                                      std::string failure) const {
    return [held = calls_, id = id_, bytes = std::move(bytes),
            failure = std::move(failure)]() mutable {
        const std::shared_ptr<CallMap> downloads = held.lock();
        if (!downloads) {
            return; // the network is gone
        }
        auto found = downloads->find(id);
        if (found == downloads->end()) {
            return;
        }
        DownloadCalls calls = std::move(found->second);
        downloads->erase(found);
        if (!failure.empty()) {
            if (calls.error) {
                calls.error(failure);
            }
        } else if (calls.complete) {
            calls.complete(std::move(bytes));
        }
    };
}

} // namespace platform
