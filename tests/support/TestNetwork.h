/*
 * Lets a test play the remote side by hand. Monitors are left to status_, downloads queue up until
 * answered, and push registrations are merely written down. completeDownload() and failDownload()
 * share answer(), which removes the matching entry at once and posts its outcome, so the caller's
 * callback runs later than the call that answered it.
 */
#pragma once

#include "platform/InjectedNetwork.h"
#include "platform/Network.h"

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

// The test runtime's network: monitors follow the availability the test sets (unavailable at
// start), downloads wait until the test answers them, push is supported only when the test
// says so. Every answer is a delivery of its own (run by the next frame or runPosted()).
class TestNetwork : public platform::Network {
public:
    TestNetwork(platform::InjectedNetwork::Post post, platform::InjectedNetwork::Log log)
        : post_(post), status_(std::move(post), std::move(log), false) {}

    std::string probeAddress() const override { return probeAddress_; }
    std::shared_ptr<platform::NetworkMonitor> createMonitor(const std::string& address,
                                                            Report report) override {
        return status_.createMonitor(address, std::move(report));
    }
    void download(const std::string& address, platform::DownloadCalls calls) override {
        // The same address may wait several times; each entry needs an answer of its own, and the
        // oldest gets it first.
        downloads_.push_back({address, std::move(calls)});
    }
    bool pushSupported() const override { return pushSupported_; }
    // One flag drives both questions, so a test cannot have push supported but unavailable.
    bool pushAvailable() const override { return pushSupported_; }
    void registerPush(const std::string& applicationId, const std::string& projectNumber) override {
        // Recorded whatever pushSupported_ says, repeated registrations included.
        pushRegistrations_.emplace_back(applicationId, projectNumber);
    }

    void setAvailable(bool available) { status_.setAvailable(available); }
    const std::vector<std::string>& monitoredAddresses() const {
        return status_.monitoredAddresses();
    }

    // Pending downloads, in the order asked.
    std::vector<std::string> pendingDownloads() const {
        // A download leaves this list as soon as it is answered, even though its callback has not
        // run yet.
        std::vector<std::string> addresses;
        for (const Download& download : downloads_) {
            addresses.push_back(download.address);
        }
        return addresses;
    }
    // Answers the first pending download of `address`; false when none is pending.
    bool completeDownload(const std::string& address, std::string bytes) {
        // The bytes travel inside the outcome until the posted task runs. A download asked for
        // without a completion callback is still removed, and the result is still true.
        return answer(address, [bytes = std::move(bytes)](platform::DownloadCalls& calls) {
            if (calls.complete) {
                calls.complete(bytes);
            }
        });
    }
    // Matches and posts as completeDownload() does, but calls only the error callback.
    bool failDownload(const std::string& address, std::string message) {
        return answer(address, [message = std::move(message)](platform::DownloadCalls& calls) {
            if (calls.error) {
                calls.error(message);
            }
        });
    }

    void setPushSupported(bool supported) { pushSupported_ = supported; }
    const std::vector<std::pair<std::string, std::string>>& pushRegistrations() const {
        return pushRegistrations_;
    }

private:
    struct Download {
        std::string address;
        platform::DownloadCalls calls;
    };

    // `outcome` receives the stored calls and picks the one to run. False means no download of
    // `address` was waiting, and then nothing is posted.
    template <class Outcome> bool answer(const std::string& address, Outcome outcome) {
        auto found =
            std::find_if(downloads_.begin(), downloads_.end(),
                         [&](const Download& download) { return download.address == address; });
        if (found == downloads_.end()) {
            return false;
        }
        // The task takes the calls over, since their queue entry is erased below. post_ must only
        // queue the task: run at once, it could ask for another download, and growing the deque
        // would invalidate `found` before the erase.
        post_([calls = std::move(found->calls), outcome = std::move(outcome)]() mutable {
            outcome(calls);
        });
        downloads_.erase(found);
        return true;
    }

    // Must stay declared above status_. Members are built in this order, and the constructor
    // copies `post` here before moving it into status_; the other way round, this would copy a
    // moved-from function.
    platform::InjectedNetwork::Post post_;
    platform::InjectedNetwork status_;
    std::string probeAddress_ = "https://probe.test/";
    std::deque<Download> downloads_;
    bool pushSupported_ = false;
    std::vector<std::pair<std::string, std::string>> pushRegistrations_;
};
