// Idle cost of the application in a real window: runs it for a while, then, while nothing
// changes on the screen, reports the share of a core the process uses and the spread of the
// intervals between frames. Needs a display (bench/window/measure.sh starts a virtual one).
//
//   idle_window [--data DIR] [--fps N] [--settle SECONDS] [--seconds SECONDS]

#include "Main.h"
#include "platform/sdl/SdlRuntime.h"
#include "root/Core.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

struct Settings {
    std::string dataRoot = "assets";
    double frameRate = 60;
    double settleSeconds = 3; // start-up and the opening transition
    double seconds = 10;      // the measure
};

bool parse(int argc, char** argv, Settings& settings) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--data") {
            settings.dataRoot = value;
        } else if (name == "--fps") {
            settings.frameRate = std::atof(value);
        } else if (name == "--settle") {
            settings.settleSeconds = std::atof(value);
        } else if (name == "--seconds") {
            settings.seconds = std::atof(value);
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && settings.frameRate > 0 && settings.seconds > 0;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::fprintf(stderr, "usage: %s [--data DIR] [--fps N] [--settle S] [--seconds S]\n",
                     argv[0]);
        return 2;
    }
    platform::ProgramOptions options;
    options.dataRoot = settings.dataRoot;
    options.frameRate = settings.frameRate;
    options.seed = 1;
    options.logFile = "/dev/null";
    // A new storage of its own at every run: a storage that has seen a launch before asks for a
    // rating at start, and in a window that prompt waits for a click, so the measure never ends.
    const std::filesystem::path storage =
        std::filesystem::temp_directory_path() /
        ("zibbo-idle-window-" + std::to_string(getpid()) + ".sqlite");
    std::filesystem::remove(storage);
    options.storageFile = storage.string();
    const long settleFrames = std::lround(settings.settleSeconds * settings.frameRate);
    const long measuredFrames = std::lround(settings.seconds * settings.frameRate);
    options.frames = settleFrames + measuredFrames;

    std::string error;
    std::unique_ptr<platform::SdlRuntime> runtime = platform::SdlRuntime::create(options, error);
    if (!runtime) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (runtime->withoutDisplay()) {
        std::fprintf(stderr, "idle_window: no display (set DISPLAY, or use measure.sh)\n");
        return 1;
    }

    std::vector<Clock::time_point> frames;
    frames.reserve(static_cast<std::size_t>(*options.frames));
    double cpuAtSettle = 0;
    Clock::time_point wallAtSettle;
    runtime->stage()->addListener("enterFrame", [&](const DynValue&) {
        frames.push_back(Clock::now());
        if (static_cast<long>(frames.size()) == settleFrames + 1) {
            cpuAtSettle = processCpuSeconds();
            wallAtSettle = frames.back();
        }
    });

    platform::setRuntime(runtime.get());
    std::shared_ptr<Main> application = Main::launch();
    runtime->run();
    const double cpu = processCpuSeconds() - cpuAtSettle;
    const double wall = std::chrono::duration<double>(Clock::now() - wallAtSettle).count();
    application.reset();
    Core::reset();
    platform::setRuntime(nullptr);
    runtime.reset();
    std::filesystem::remove(storage);

    std::vector<double> intervals;
    for (std::size_t i = static_cast<std::size_t>(settleFrames) + 1; i < frames.size(); ++i) {
        intervals.push_back(
            std::chrono::duration<double, std::milli>(frames[i] - frames[i - 1]).count());
    }
    if (intervals.size() < 2) {
        std::fprintf(stderr, "idle_window: too few frames measured\n");
        return 1;
    }
    const double period = 1000 / settings.frameRate;
    std::printf("frames measured      %zu over %.2f s (period %.3f ms)\n", intervals.size(), wall,
                period);
    std::printf("idle CPU             %.2f %% of a core\n", 100 * cpu / wall);
    std::printf("interval p5 / p50 / p95   %.3f / %.3f / %.3f ms\n", percentile(intervals, 0.05),
                percentile(intervals, 0.5), percentile(intervals, 0.95));
    std::printf("interval min / max  %.3f / %.3f ms\n",
                *std::min_element(intervals.begin(), intervals.end()),
                *std::max_element(intervals.begin(), intervals.end()));
    return 0;
}
