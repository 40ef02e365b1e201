// Starts the real runtime, then makes one transfer to ADDRESS, and prints whether the network
// library is mapped into the process before and after it: "before: no", "after: yes", then the
// transfer's HTTP status. A test reads these lines; it needs a process that has made no transfer.
//
//     network_first_use ADDRESS

#include "platform/curl/CurlTransfer.h"
#include "platform/sdl/SdlRuntime.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

const char* networkLibraryMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libcurl") != std::string::npos) {
            return "yes";
        }
    }
    return "no";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: network_first_use ADDRESS\n");
        return 2;
    }
    platform::ProgramOptions options;
    options.headless = true;
    options.offline = true;
    options.width = 16;
    options.height = 16;
    options.logFile = "/dev/null";
    std::string error;
    std::unique_ptr<platform::SdlRuntime> runtime = platform::SdlRuntime::create(options, error);
    if (!runtime) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("before: %s\n", networkLibraryMapped());
    platform::TransferLimits limits;
    limits.headOnly = true;
    const platform::TransferOutcome outcome = platform::transfer(argv[1], limits);
    std::printf("after: %s\n", networkLibraryMapped());
    std::printf("status: %ld\n", outcome.status);
    return 0;
}
