#include "support/LoopbackHttpServer.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// The printed lines of `command`.
std::string outputOf(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            output += buffer;
        }
        pclose(pipe);
    }
    return output;
}

// A start of the runtime leaves the network library (and the TLS and directory libraries it
// brings) out of the process; the first transfer brings it in and works.
TEST(CurlLibraryTest, IsLoadedByTheFirstTransferNotByTheStart) {
    if (!std::filesystem::exists("/proc/self/maps")) {
        GTEST_SKIP() << "the mapped libraries are read from /proc";
    }
    LoopbackHttpServer server;
    server.set("/probe", {});
    const std::string output =
        outputOf(std::string(ZIBBO_NETWORK_FIRST_USE) + " " + server.address("/probe"));
    EXPECT_EQ(output, "before: no\nafter: yes\nstatus: 200\n");
}

} // namespace
