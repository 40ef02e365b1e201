#include "platform/sdl/SdlRuntime.h"
#include "vexa/lumo/net/LuHTML.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file beside the benchmark program: in the build folder, on the disk the build lives on.
fs::path buildFile(const std::string& name) {
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

void removeStorage(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(file.string() + suffix);
    }
}

} // namespace

// One setShareVar of a new value on the real SQLite storage: the key is listed already, so it
// is one transaction, synced to the disk before the call returns.
static void BM_SetShareVarFlushed(benchmark::State& state) {
    const fs::path file = buildFile("bench_share_var.sqlite");
    removeStorage(file);
    platform::ProgramOptions options;
    options.headless = true;
    options.width = 16;
    options.height = 16;
    options.storageFile = file.string();
    std::string error;
    std::unique_ptr<platform::SdlRuntime> runtime = platform::SdlRuntime::create(options, error);
    if (!runtime) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::setRuntime(runtime.get());
    long value = 0;
    LuHTML::setShareVar("word1", value);
    for (auto _ : state) {
        LuHTML::setShareVar("word1", ++value);
    }
    platform::setRuntime(nullptr);
    runtime.reset();
    removeStorage(file);
}
BENCHMARK(BM_SetShareVarFlushed)->Unit(benchmark::kMicrosecond);

// What the disk's sync costs alone: 4 KiB rewritten in place, then fsync, on the same disk.
static void BM_FileSync(benchmark::State& state) {
    const fs::path file = buildFile("bench_file_sync.bin");
    const int descriptor = open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (descriptor < 0) {
        state.SkipWithError("cannot create the file");
        return;
    }
    std::vector<char> page(4096, 'x');
    for (auto _ : state) {
        if (pwrite(descriptor, page.data(), page.size(), 0) != static_cast<ssize_t>(page.size()) ||
            fsync(descriptor) != 0) {
            state.SkipWithError("write or sync failed");
            break;
        }
    }
    close(descriptor);
    fs::remove(file);
}
BENCHMARK(BM_FileSync)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
