/*
 * Turns the command line into options, an optional script and a runtime, then launches the
 * application, runs its loop and reports the outcome as the exit status. Bad options or an
 * unreadable script end with 2 before a runtime exists; a runtime that cannot be created ends with
 * 1. The runtime has to be installed before the launch, which takes its stage from there.
 */
#include "Main.h"
#include "platform/FileSizeLimit.h"
#include "platform/MemoryPolicy.h"
#include "platform/ProgramOptions.h"
#include "platform/Script.h"
#include "platform/sdl/SdlKeyNames.h"
#include "platform/sdl/SdlRuntime.h"
#include "plug/Tes.h"
#include "root/Core.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    platform::limitRetainedMemory();
    platform::letWritesFailPastTheFileSizeLimit();
    std::string error;
    std::optional<platform::ProgramOptions> options =
        platform::ProgramOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(platform::ProgramOptions::usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::puts("zibbo " ZIBBO_VERSION);
        return 0;
    }
    std::optional<platform::Script> script;
    if (!options->scriptFile.empty()) {
        script = platform::Script::load(options->scriptFile, platform::isKeyChordName, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    std::unique_ptr<platform::SdlRuntime> runtime = platform::SdlRuntime::create(*options, error);
    if (!runtime) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (runtime->withoutDisplay()) {
        std::printf("zibbo: no display available, running headless for %ld frames\n",
                    *runtime->options().frames);
        // Output to a pipe or a file is usually buffered, so without the flush this notice could
        // appear only after the run.
        std::fflush(stdout);
    }
    if (script) {
        runtime->setScript(std::move(*script));
    }
    platform::setRuntime(runtime.get());
    Tes::setTracesToLog(options->trace);
    std::shared_ptr<Main> application = Main::launch();
    int status = Main::exitStatus(runtime->run(), options->headless);
    if (!options->layoutJsonFile.empty() &&
        !Main::screenLayout().write(options->layoutJsonFile, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        // An earlier failure keeps its own status: 0 becomes 1 here, while 2 stays 2.
        status = status == 0 ? 1 : status;
    }
#if defined(__SANITIZE_ADDRESS__)
    // Freed one by one, so that the leak checker sees what is left.
    application.reset();
    Core::reset();
    platform::setRuntime(nullptr);
    return status;
#else
    // What works for others closes; the application's objects, its pictures and its threads go
    // with the process instead of being freed one by one, which took a tenth of a headless run.
    runtime->closeBackends();
    // _Exit runs no destructors or exit handlers and need not write out buffered streams, so they
    // are flushed first.
    std::fflush(nullptr);
    std::_Exit(status);
#endif
}
