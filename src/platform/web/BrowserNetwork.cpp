/*
 * Follows the browser's connection state and runs downloads through its asynchronous requests. The
 * window's events reach browserReport() through a script listener, which updates the state that
 * monitors and downloads consult. A download's Request lives on the heap while the browser works,
 * and the callback that ends it takes it back and queues the result as a delivery.
 */
#include "platform/web/BrowserNetwork.h"

#include "platform/WebAddress.h"

#include <emscripten.h>

namespace platform {

namespace {

// Calls `report(network, online)`, a void(void*, int), at each online or offline event of the
// window, until stopWatchingConnection(); answers whether the browser is online now.
EM_JS(int, watchConnection, (void* report, void* network), {
    const listener = function() {
        // The signature 'vii' stands for no result and two integers, here the pointer and the
        // flag; it has to match browserReport().
        dynCall('vii', report, [ network, navigator.onLine ? 1 : 0 ]);
    };
    Module['zibboConnectionListener'] = listener;
    window.addEventListener('online', listener);
    window.addEventListener('offline', listener);
    return navigator.onLine ? 1 : 0;
});

EM_JS(void, stopWatchingConnection, (), {
    const listener = Module['zibboConnectionListener'];
    if (listener) {
        // Removal needs the very function object that was added, which is why it is kept on
        // Module. There is room for one, so one network can watch at a time.
        window.removeEventListener('online', listener);
        window.removeEventListener('offline', listener);
        delete Module['zibboConnectionListener'];
    }
});

InjectedNetwork::Post postTo(TaskQueue& deliveries) {
    return [&deliveries](std::function<void()> task) { deliveries.push(std::move(task)); };
}

} // namespace

// A request of the browser under way. The queue is the runtime's: it is there as long as the
// network, whose downloads the end holds.
struct BrowserNetwork::Request {
    PendingDownloads::End end;
    TaskQueue& deliveries;

    void finish(std::string bytes, std::string failure) const {
        // Tested before the queue is touched, since the queue is only sure to exist while the
        // network does.
        if (!end.expired()) {
            deliveries.push(end.delivery(std::move(bytes), std::move(failure)));
        }
    }
};

BrowserNetwork::BrowserNetwork(const BackendContext& context)
    : context_(context), state_(postTo(context.deliveries), context.log, false) {
    // An offline run adds no listener, so state_ keeps its initial false. Otherwise the returned
    // value sets the state before the first event.
    if (!context_.options.offline) {
        state_.setAvailable(
            watchConnection(reinterpret_cast<void*>(&BrowserNetwork::browserReport), this) != 0);
    }
}

BrowserNetwork::~BrowserNetwork() {
    if (!context_.options.offline) {
        // Without this, a later event would call browserReport() with a pointer to a destroyed
        // network.
        stopWatchingConnection();
    }
}

void BrowserNetwork::browserReport(void* network, int online) {
    static_cast<BrowserNetwork*>(network)->state_.setAvailable(online != 0);
}

std::shared_ptr<NetworkMonitor> BrowserNetwork::createMonitor(const std::string& address,
                                                              Report report) {
    return state_.createMonitor(address, std::move(report));
}

void BrowserNetwork::setInjectedAvailability(bool available) {
    if (context_.options.offline) {
        context_.log("zibbo: network state ignored: the run is offline");
        return;
    }
    state_.setAvailable(available);
}

void BrowserNetwork::download(const std::string& address, DownloadCalls calls) {
    // Registered before the checks, so a refused address is answered through finish() like any
    // other download, as a delivery and not inside this call.
    auto request =
        std::make_unique<Request>(Request{downloads_.add(std::move(calls)), context_.deliveries});
    if (!isWebAddress(address)) {
        context_.log(refusedAddressReport(address));
        request->finish({}, "refused: only http and https addresses are downloaded");
        return;
    }
    if (!state_.available()) {
        request->finish({}, "no network");
        return;
    }
    // release() hands the Request to whichever callback ends the download. The 1 lets Emscripten
    // free the received buffer once downloaded() returns, so the bytes are copied there.
    emscripten_async_wget2_data(address.c_str(), "GET", "", request.release(), 1,
                                &BrowserNetwork::downloaded, &BrowserNetwork::failed, nullptr);
}

void BrowserNetwork::downloaded(unsigned, void* held, void* data, unsigned size) {
    const std::unique_ptr<Request> request(static_cast<Request*>(held));
    // An answer of exactly DOWNLOAD_LIMIT bytes still passes.
    if (size > DOWNLOAD_LIMIT) {
        request->finish({},
                        "the answer is larger than " + std::to_string(DOWNLOAD_LIMIT) + " bytes");
        return;
    }
    request->finish(std::string(static_cast<const char*>(data), size), {});
}

void BrowserNetwork::failed(unsigned, void* held, int status, const char*) {
    const std::unique_ptr<Request> request(static_cast<Request*>(held));
    // A status of 404 is named in the message; 0 means that no answer came.
    request->finish({}, status > 0
                            ? "the address answered with the status " + std::to_string(status)
                            : std::string("the request did not reach the address"));
}

} // namespace platform
