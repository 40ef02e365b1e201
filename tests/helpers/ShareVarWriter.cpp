// Writes the share variable "counter" COUNT times with the values 1, 2, ..., through the real
// runtime on STORAGE_FILE, and prints each value once the storage says it is on the disk. Given
// NAMEs, it writes each value to all of them together instead, as the screen writes a
// combination with its rows: a NAME is a share variable, "AREA/KEY" the key of an area of rows,
// and "AREA/" a new row of that area at each value, keyed by the value and the process. The
// storage tests kill it at random moments and check that no printed value was lost, and start
// two at once.
//
//     share_var_writer STORAGE_FILE LOG_FILE COUNT [NAME...]

#include "platform/sdl/SdlRuntime.h"
#include "vexa/lumo/net/LuHTML.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: share_var_writer STORAGE_FILE LOG_FILE COUNT [NAME...]\n");
        return 2;
    }
    platform::ProgramOptions options;
    options.headless = true;
    options.width = 16;
    options.height = 16;
    options.storageFile = argv[1];
    options.logFile = argv[2];
    const long count = std::atol(argv[3]);
    const std::vector<std::string> names(argv + 4, argv + argc);

    std::string error;
    std::unique_ptr<platform::SdlRuntime> runtime = platform::SdlRuntime::create(options, error);
    if (!runtime) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    platform::setRuntime(runtime.get());
    for (long value = 1; value <= count; ++value) {
        if (names.empty()) {
            LuHTML::setShareVar("counter", value);
        } else {
            std::vector<std::pair<std::string, DynValue>> variables;
            std::vector<platform::Storage::Entry> rows;
            for (const std::string& name : names) {
                const std::size_t slash = name.find('/');
                if (slash == std::string::npos) {
                    variables.emplace_back(name, value);
                    continue;
                }
                std::string key = name.substr(slash + 1);
                if (key.empty()) {
                    char sequence[24];
                    std::snprintf(sequence, sizeof sequence, "%016ld-", value);
                    key = sequence + std::to_string(getpid());
                }
                rows.push_back({name.substr(0, slash), key, value});
            }
            LuHTML::setShareVars(variables, rows);
        }
        if (!runtime->storage().waitUntilWritten(std::chrono::minutes(1))) {
            std::fprintf(stderr, "value %ld not written\n", value);
            return 1;
        }
        std::printf("%ld\n", value);
        std::fflush(stdout);
    }
    platform::setRuntime(nullptr);
    return 0;
}
