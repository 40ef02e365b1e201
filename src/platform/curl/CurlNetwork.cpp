/*
 * Watches whether addresses answer and downloads files, with libcurl or with an injected state in
 * its place. Monitors and downloads do their blocking transfers on workers and push the results to
 * the delivery queue, so the callers' functions run where that queue is emptied. In headless and
 * offline runs the injected network makes the monitors and can fail downloads at once. Addresses
 * that are not http or https get a monitor that is never probed, or a download that ends in a
 * failure.
 */
#include "platform/curl/CurlNetwork.h"

#include "platform/MonitorState.h"
#include "platform/WebAddress.h"
#include "platform/curl/CurlTransfer.h"

#include <chrono>

namespace platform {

namespace {

// True when the address answers with a success: HEAD, or GET when HEAD was refused.
bool probe(const std::string& address, long timeoutMs, const std::function<bool()>& abandon) {
    // The time limit holds for each transfer, so a probe that needs both requests may take twice
    // `timeoutMs`. A HEAD answered with 405 and a GET answered with 200 count as up; a HEAD with
    // no answer at all is down without a second try.
    TransferLimits limits{true, timeoutMs, 0, abandon};
    const TransferOutcome head = transfer(address, limits);
    if (!head.answered()) {
        return false;
    }
    if (head.status < 400) {
        return true;
    }
    // The status is all a probe needs: the body, however long, is not read.
    limits.headOnly = false;
    limits.statusOnly = true;
    const TransferOutcome get = transfer(address, limits);
    return get.answered() && get.status < 400;
}

InjectedNetwork::Post postTo(TaskQueue& deliveries) {
    // The queue is captured by reference and must outlive whatever keeps this function.
    return [&deliveries](std::function<void()> task) { deliveries.push(std::move(task)); };
}

} // namespace

// Probes one address on a worker of its own until it is shut down.
class CurlNetwork::ProbingMonitor : public NetworkMonitor {
public:
    ProbingMonitor(std::string address, Report report, TaskQueue& deliveries, NetworkTiming timing)
        : address_(std::move(address)), timing_(timing), deliveries_(deliveries),
          state_(std::make_shared<MonitorState>(std::move(report))) {}
    ~ProbingMonitor() override { shutdown(); }

    // A second call while the worker exists does nothing, so an address is not probed twice over.
    void start() override {
        if (worker_) {
            return;
        }
        worker_ = std::make_unique<SerialWorker>();
        // The job gets the worker's plain pointer because reset() in shutdown empties `worker_`
        // before it destroys the worker, while the loop may still be asking whether to stop.
        worker_->submit([this, worker = worker_.get()] { probeUntilStopped(*worker); });
    }
    bool available() const override { return state_->available(); }

    // Stops the probing; a probe under way is abandoned.
    void shutdown() { worker_.reset(); }

private:
    void probeUntilStopped(const SerialWorker& worker) {
        const auto stopping = [&worker] { return worker.stopping(); };
        std::optional<bool> last;
        while (!stopping()) {
            const bool up = probe(address_, timing_.probeTimeoutMs, stopping);
            // An abandoned probe returns false just as a dead address does; without this test,
            // stopping would be reported as the network going down.
            if (stopping()) {
                return;
            }
            // `last` starts empty and so differs from either result: the first probe is always
            // posted, later ones only on a change. The results up, up, down give two posts.
            if (last != up) {
                last = up;
                deliveries_.push(MonitorState::post(state_, up));
            }
            // The interval counts from the end of a probe, so slow probes do not pile up. The wait
            // ends early with true when the worker is told to stop.
            if (worker.waitUntilStopping(std::chrono::steady_clock::now() +
                                         std::chrono::milliseconds(timing_.probeIntervalMs))) {
                return;
            }
        }
    }

    const std::string address_;
    const NetworkTiming timing_;
    TaskQueue& deliveries_;
    const std::shared_ptr<MonitorState> state_;
    std::unique_ptr<SerialWorker> worker_;
};

CurlNetwork::CurlNetwork(const BackendContext& context, NetworkTiming timing)
    : context_(context), timing_(timing),
      refusals_(postTo(context_.deliveries), context_.log, false), downloader_(&context_.workers) {
    // The injected state starts as up in a headless run and as down in an offline one, whether or
    // not that is headless too.
    if (context_.options.headless || context_.options.offline) {
        injected_.emplace(postTo(context_.deliveries), context_.log, !context_.options.offline);
    }
}

CurlNetwork::~CurlNetwork() {
    // Monitors kept elsewhere stop probing before the queue they report to goes.
    for (const std::weak_ptr<ProbingMonitor>& held : monitors_) {
        if (std::shared_ptr<ProbingMonitor> monitor = held.lock()) {
            monitor->shutdown();
        }
    }
}

std::shared_ptr<NetworkMonitor> CurlNetwork::createMonitor(const std::string& address,
                                                           Report report) {
    if (injected_) {
        return injected_->createMonitor(address, std::move(report));
    }
    // Comes after the injected case, so in headless and offline runs an address of any form gets
    // an injected monitor.
    if (!isWebAddress(address)) {
        return refusals_.createMonitor(address, std::move(report)); // reported, never probed
    }
    auto monitor =
        std::make_shared<ProbingMonitor>(address, std::move(report), context_.deliveries, timing_);
    // The list holds weak pointers and does not keep monitors alive; dropping the expired ones
    // here stops it growing with each monitor made.
    std::erase_if(monitors_,
                  [](const std::weak_ptr<ProbingMonitor>& held) { return held.expired(); });
    monitors_.push_back(monitor);
    return monitor;
}

void CurlNetwork::setInjectedAvailability(bool available) {
    if (!context_.options.headless || context_.options.offline) {
        context_.log(std::string("zibbo: network ") + (available ? "up" : "down") +
                     " ignored: only the monitors of a headless run that is not offline follow "
                     "the script");
        return;
    }
    // A run that passes the test above is headless, and the constructor filled `injected_` for it,
    // so the access is valid.
    injected_->setAvailable(available);
}

void CurlNetwork::download(const std::string& address, DownloadCalls calls) {
    // The calls are registered before any check, so that a refusal and a missing network end
    // through the same queued delivery as a finished transfer, not from inside this call.
    const PendingDownloads::End end = downloads_.add(std::move(calls));
    if (!isWebAddress(address)) {
        context_.log(refusedAddressReport(address));
        context_.deliveries.push(
            end.delivery({}, "refused: only http and https addresses are downloaded"));
        return;
    }
    if (injected_ && !injected_->available()) {
        context_.deliveries.push(end.delivery({}, "no network"));
        return;
    }
    // The job uses members through `this`. `downloader_` is declared last and is therefore
    // destroyed first, while those members still exist; keep it last. Its stopping() also serves
    // as the abandon test, so that shutdown need not sit out the download's time limit.
    downloader_.submit([this, end, address] {
        const TransferLimits limits{false, timing_.downloadTimeoutMs, DOWNLOAD_LIMIT,
                                    [this] { return downloader_.stopping(); }};
        TransferOutcome outcome = transfer(address, limits);
        std::string failure = outcome.failure;
        // To curl an error page is a complete transfer, so a 404 arrives with no failure text and
        // has to be turned into one here.
        if (failure.empty() && outcome.status >= 400) {
            failure = "the address answered with the status " + std::to_string(outcome.status);
        }
        context_.deliveries.push(end.delivery(std::move(outcome.body), std::move(failure)));
    });
}

} // namespace platform
