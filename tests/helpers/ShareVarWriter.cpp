// Writes the share variable "counter" COUNT times with the values 1, 2, ..., through the real
// runtime on STORAGE_FILE, and prints each value once setShareVar has returned. The storage
// tests kill it at random moments and check that no printed value was lost.
//
//     share_var_writer STORAGE_FILE LOG_FILE COUNT

#include "platform/sdl/SdlRuntime.h"
#include "vexa/lumo/net/LuHTML.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: share_var_writer STORAGE_FILE LOG_FILE COUNT\n");
        return 2;
    }
    platform::ProgramOptions options;
    options.headless = true;
    options.width = 16;
    options.height = 16;
    options.storageFile = argv[1];
    options.logFile = argv[2];
    const long count = std::atol(argv[3]);

    std::string error;
    std::unique_ptr<platform::SdlRuntime> runtime = platform::SdlRuntime::create(options, error);
    if (!runtime) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    platform::setRuntime(runtime.get());
    for (long value = 1; value <= count; ++value) {
        LuHTML::setShareVar("counter", value);
        std::printf("%ld\n", value);
        std::fflush(stdout);
    }
    platform::setRuntime(nullptr);
    return 0;
}
