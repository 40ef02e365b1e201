/*
 * Builds paths that a cache will not recognise and reads text files through the platform runtime,
 * adapting its callbacks to simpler ones.
 */
#include "vexa/lumo/media/LuFileRead.h"

#include "platform/Runtime.h"

#include <chrono>

std::string LuFileRead::getPath(const std::string& path, const DynValue& cache) {
    if (!cache.looseEquals(false)) {
        return path;
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    return path + "?uniq=" + std::to_string(milliseconds);
}

void LuFileRead::read(const std::string& path, std::function<void(double)> progress,
                      std::function<void(std::string)> complete, std::function<void()> error) {
    platform::FileReadCalls calls;
    calls.progress = [progress = std::move(progress)](std::size_t loaded, std::size_t total) {
        // Converted to double before dividing, or 1 byte of 4 would give 0 instead of 25.
        // `progress` must hold a function, since calling an empty one throws.
        progress(total == 0 ? 100.0 : static_cast<double>(loaded) / total * 100.0);
    };
    calls.complete = std::move(complete);
    // The platform's error text is dropped here.
    calls.error = [error = std::move(error)](const std::string&) { error(); };
    platform::runtime().files().readText(path, std::move(calls));
}
