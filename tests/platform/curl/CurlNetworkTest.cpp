/*
 * Runs the network class against an HTTP server on the loopback address and checks its
 * availability probes and its downloads. Results wait in the harness's delivery queue and reach
 * the test's callbacks when the test takes the tasks out and runs them, so the callbacks can write
 * to plain members without a lock. A typical test sets the server's answers, builds a network with
 * short clocks, starts a monitor or a download and runs deliveries until the expected result is
 * in. The harness options are set before the network that is to follow them is built.
 */
#include "platform/curl/CurlNetwork.h"

#include "support/BackendHarness.h"
#include "support/LoopbackHttpServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Server = LoopbackHttpServer;
using namespace std::chrono_literals;

// Short clocks, so that a change is seen within a few tenths of a second.
constexpr platform::NetworkTiming QUICK{50, 400, 600};

// Runs the deliveries of `harness` until `done` holds; false when it does not within a few
// seconds (a safety net for a broken build, not a measure).
template <class Done> bool runDeliveriesUntil(BackendHarness& harness, Done done) {
    const auto limit = std::chrono::steady_clock::now() + 10s;
    // The condition is tested before the clock, so a result that is in counts even when it came
    // late.
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        // `done` is asked again only after the whole batch has run. A condition on an exact count,
        // such as size() == 1, is therefore stepped over, and runs into the limit, if one batch
        // brings two results.
        for (auto& task : harness.deliveries.takeAll()) {
            task();
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// The tests keep their networks and monitors as locals, which are destroyed before these members;
// the callbacks can therefore hold `this`.
struct MonitorTest : testing::Test {
    BackendHarness harness;
    Server server;
    std::vector<bool> reports;

    std::shared_ptr<platform::NetworkMonitor> monitorOf(platform::Network& network,
                                                        const std::string& address) {
        // Results are appended whichever monitor they come from, so in a test with two monitors
        // the counts run on.
        return network.createMonitor(address, [this](bool up) { reports.push_back(up); });
    }
};

TEST_F(MonitorTest, ReportsTheFirstResultThenEachChange) {
    server.set("/probe", {});
    platform::CurlNetwork network(harness.context(), QUICK);
    auto monitor = monitorOf(network, server.address("/probe"));
    // Until its first result is delivered, a monitor counts as unavailable.
    EXPECT_FALSE(monitor->available());
    monitor->start();

    ASSERT_TRUE(runDeliveriesUntil(harness, [&] { return reports.size() == 1; }));
    EXPECT_TRUE(monitor->available());
    // No second start() is needed: the running monitor probes again by itself and meets the
    // changed mode.
    server.setMode(Server::Mode::HangUp);
    ASSERT_TRUE(runDeliveriesUntil(harness, [&] { return reports.size() == 2; }));
    EXPECT_FALSE(monitor->available());
    server.setMode(Server::Mode::Answer);
    ASSERT_TRUE(runDeliveriesUntil(harness, [&] { return reports.size() == 3; }));
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(monitor->available());
    // Probes go on without reports while nothing changes.
    const std::size_t probes = server.requests().size();
    // With 10 requests so far this waits for the 13th, so several probes with an unchanged result
    // have gone by when the count of reports is checked.
    ASSERT_TRUE(runDeliveriesUntil(harness, [&] { return server.requests().size() > probes + 2; }));
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_EQ(server.requests().front(), "HEAD /probe");
}

TEST_F(MonitorTest, AsksWithGetWhenHeadIsRefusedAndCountsOnlySuccesses) {
    server.set("/get-only", {200, "page", 0ms, true, true});
    // A 503 comes from a server that can be reached, yet it counts as unavailable: the status
    // decides, not the connection.
    server.set("/broken", {503, "", 0ms, true, false});
    platform::CurlNetwork network(harness.context(), QUICK);
    auto getOnly = monitorOf(network, server.address("/get-only"));
    getOnly->start();
    ASSERT_TRUE(runDeliveriesUntil(harness, [&] { return reports.size() == 1; }));
    EXPECT_EQ(reports, std::vector<bool>{true});
    const std::vector<std::string> asked = server.requests();
    // At least two and not exactly two, because the monitor goes on probing and may have asked
    // again by now.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[0], "HEAD /get-only");
    EXPECT_EQ(asked[1], "GET /get-only");

    auto broken = monitorOf(network, server.address("/broken"));
    broken->start();
    // The first monitor is still alive and probing, but adds no report while its result stays
    // true; the second report is that of `broken`.
    ASSERT_TRUE(runDeliveriesUntil(harness, [&] { return reports.size() == 2; }));
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

// When HEAD is refused, the GET ends once its status is in: an answer whose body never ends
// counts as one, where reading its body ran into the probe's time-out.
TEST_F(MonitorTest, AGetAfterARefusedHeadReadsTheStatusAndNotTheBody) {
    Server::Answer endless{200, std::string(64 * 1024, 'x'), 0ms, false, true};
    endless.endless = true;
    server.set("/endless", endless);
    platform::CurlNetwork network(harness.context(), QUICK);
    auto monitor = monitorOf(network, server.address("/endless"));
    monitor->start();
    ASSERT_TRUE(runDeliveriesUntil(harness, [&] { return reports.size() == 1; }));
    EXPECT_EQ(reports, std::vector<bool>{true});
    const std::vector<std::string> asked = server.requests();
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[1], "GET /endless");
}

// A probe that hangs is given up at its time-out, and the worker group a headless frame waits
// for never waits for it.
TEST_F(MonitorTest, AHangingProbeHoldsNoFrameAndEndsUnavailable) {
    server.set("/probe", {});
    server.setMode(Server::Mode::Silent);
    platform::CurlNetwork network(harness.context(), QUICK);
    auto monitor = monitorOf(network, server.address("/probe"));
    monitor->start();
    // Waiting for the request to arrive makes sure that the probe is under way; otherwise
    // waitIdle() could return before it had begun and the check would show nothing.
    ASSERT_TRUE(runDeliveriesUntil(harness, [&] { return !server.requests().empty(); }));
    harness.workers.waitIdle(); // returns while the probe waits for its answer
    EXPECT_TRUE(reports.empty());
    ASSERT_TRUE(runDeliveriesUntil(harness, [&] { return reports.size() == 1; }));
    EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(MonitorTest, AReportQueuedForAMonitorThatIsGoneIsDropped) {
    server.set("/probe", {});
    platform::CurlNetwork network(harness.context(), QUICK);
    auto monitor = monitorOf(network, server.address("/probe"));
    monitor->start();
    ASSERT_TRUE(runDeliveriesUntil(harness, [&] { return !harness.deliveries.empty(); }));
    // The queued task outlives its monitor, so it has to find out that the monitor is gone instead
    // of calling back through it.
    monitor.reset();
    for (auto& task : harness.deliveries.takeAll()) {
        task();
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(MonitorTest, OfflineAndRefusedAddressesReportUnavailableWithoutTraffic) {
    harness.options.offline = true;
    {
        platform::CurlNetwork network(harness.context(), QUICK);
        auto monitor = monitorOf(network, server.address("/probe"));
        monitor->start();
        ASSERT_TRUE(runDeliveriesUntil(harness, [&] { return reports.size() == 1; }));
        network.setInjectedAvailability(true); // refused: offline wins
        // Runs whatever the call above may have queued, so that a wrong report of true would show
        // in the list compared below.
        for (auto& task : harness.deliveries.takeAll()) {
            task();
        }
    }
    // The first network and its monitor ended with the block, so the change concerns only the
    // network built next.
    harness.options.offline = false;
    platform::CurlNetwork network(harness.context(), QUICK);
    auto refused = monitorOf(network, "ftp://127.0.0.1:" + std::to_string(server.port()) + "/");
    refused->start();
    ASSERT_TRUE(runDeliveriesUntil(harness, [&] { return reports.size() == 2; }));
    EXPECT_EQ(reports, (std::vector<bool>{false, false}));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_NE(harness.logLines.back().find("ftp://"), std::string::npos) << harness.logLines.back();
}

// Headless runs follow the state the run script injects: up at start, then each change.
TEST_F(MonitorTest, HeadlessMonitorsFollowTheInjectedState) {
    harness.options.headless = true;
    platform::CurlNetwork network(harness.context(), QUICK);
    auto monitor = monitorOf(network, server.address("/probe"));
    monitor->start();
    // Both changes come before any delivery is run, and still they are not merged: the start gives
    // true, and these two calls add false and true.
    network.setInjectedAvailability(false);
    network.setInjectedAvailability(true);
    ASSERT_TRUE(runDeliveriesUntil(harness, [&] { return reports.size() == 3; }));
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(server.requests().empty());
}

// A download that ends fills either `bytes` or `failure`; while both are empty it is still
// pending, or its answer was dropped.
struct DownloadTest : testing::Test {
    BackendHarness harness;
    Server server;
    std::optional<std::string> bytes;
    std::optional<std::string> failure;

    void download(platform::Network& network, const std::string& address) {
        // Without this, finished() would hold at once on the result of the download before.
        bytes.reset();
        failure.reset();
        network.download(address, {[this](std::string got) { bytes = std::move(got); },
                                   [this](std::string message) { failure = std::move(message); }});
    }
    bool finished() {
        return runDeliveriesUntil(harness, [&] { return bytes || failure; });
    }
};

TEST_F(DownloadTest, GivesTheBytesOrFailsWithTheReason) {
    std::string picture(300000, '\0');
    for (std::size_t index = 0; index < picture.size(); ++index) {
        // The pattern repeats every 251 bytes. A block of 16384 bytes that is lost or put in the
        // wrong place shows, because 16384 is no multiple of 251. Zero bytes occur too, so the
        // body cannot be handled as a C string.
        picture[index] = static_cast<char>(index * 7 % 251);
    }
    server.set("/avatar.png", {200, picture});
    // One byte above the limit, served here with its length and below without it, so the limit
    // cannot rest on the announced length alone.
    server.set("/huge", {200, std::string(platform::Network::DOWNLOAD_LIMIT + 1, 'x')});
    server.set("/huge-unsized",
               {200, std::string(platform::Network::DOWNLOAD_LIMIT + 1, 'x'), 0ms, false});
    // The answer is held back for 2 s, well past the 600 ms that the failure message names.
    server.set("/slow", {200, "late", 2s});
    platform::CurlNetwork network(harness.context(), QUICK);

    download(network, server.address("/avatar.png"));
    EXPECT_TRUE(harness.deliveries.empty()); // never inside the call
    ASSERT_TRUE(finished());
    ASSERT_TRUE(bytes.has_value()) << failure.value_or("");
    EXPECT_EQ(*bytes, picture);

    struct Failing {
        const char* path;
        const char* reason;
    };
    for (const Failing& failing :
         {Failing{"/missing", "404"}, Failing{"/huge", "10 MB"}, Failing{"/huge-unsized", "10 MB"},
          Failing{"/slow", "within 600 ms"}}) {
        download(network, server.address(failing.path));
        ASSERT_TRUE(finished()) << failing.path;
        EXPECT_FALSE(bytes.has_value()) << failing.path;
        ASSERT_TRUE(failure.has_value()) << failing.path;
        EXPECT_NE(failure->find(failing.reason), std::string::npos) << *failure;
    }
}

TEST_F(DownloadTest, RefusesOtherSchemesAndOfflineRunsWithoutTraffic) {
    platform::CurlNetwork network(harness.context(), QUICK);
    // libcurl itself can read file addresses, so without a refusal this download could return the
    // contents of a local file.
    download(network, "file:///etc/passwd");
    // The refusal is logged within the call, while the failure itself arrives through the
    // deliveries like any other result.
    EXPECT_TRUE(harness.logLines.size() == 1 &&
                harness.logLines[0].find("file:///etc/passwd") != std::string::npos);
    ASSERT_TRUE(finished());
    EXPECT_FALSE(bytes.has_value());
    EXPECT_NE(failure->find("only http and https"), std::string::npos) << *failure;

    harness.options.offline = true;
    platform::CurlNetwork offline(harness.context(), QUICK);
    // A good answer stands ready, so the empty request list at the end shows that nothing was
    // sent, not that a transfer failed.
    server.set("/avatar.png", {200, "picture"});
    download(offline, server.address("/avatar.png"));
    ASSERT_TRUE(finished());
    EXPECT_FALSE(bytes.has_value());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DownloadTest, AnAnswerQueuedAfterTheNetworkIsGoneIsDropped) {
    server.set("/avatar.png", {200, "picture"});
    {
        platform::CurlNetwork network(harness.context(), QUICK);
        download(network, server.address("/avatar.png"));
        // Once the workers are idle the answer lies in the queue, and nothing has run it yet. The
        // network is then destroyed at the end of the block with that answer still pending.
        harness.workers.waitIdle(); // a headless frame waits for downloads
        EXPECT_FALSE(harness.deliveries.empty());
    }
    for (auto& task : harness.deliveries.takeAll()) {
        task();
    }
    // Neither callback may run, not even the one for failures: a dropped download ends without a
    // word.
    EXPECT_FALSE(bytes || failure);
}

} // namespace
