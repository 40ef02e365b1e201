/*
 * Takes the application through one whole run on an SDL runtime, from parsing the script to
 * clearing the global state.
 */
#include "support/RealRuntimeRun.h"

#include "Main.h"
#include "platform/Script.h"
#include "platform/sdl/SdlKeyNames.h"
#include "platform/sdl/SdlRuntime.h"
#include "root/Core.h"

#include <gtest/gtest.h>

int runOnRealRuntime(const platform::ProgramOptions& options, std::string_view script) {
    std::string error;
    std::optional<platform::Script> commands;
    if (!script.empty()) {
        // Parsed before the runtime is made, so a bad script fails without starting one.
        commands = platform::Script::parse(script, "test", platform::isKeyChordName, error);
        if (!commands) {
            ADD_FAILURE() << error;
            return -1;
        }
    }
    std::unique_ptr<platform::SdlRuntime> runtime = platform::SdlRuntime::create(options, error);
    if (!runtime) {
        ADD_FAILURE() << error;
        return -1;
    }
    if (commands) {
        runtime->setScript(std::move(*commands));
    }
    // The global pointer does not own the runtime. It is set before the launch and cleared after
    // the last reset, before the runtime is destroyed on return.
    platform::setRuntime(runtime.get());
    std::shared_ptr<Main> application = Main::launch();
    const int status = runtime->run();
    application.reset();
    Core::reset();
    platform::setRuntime(nullptr);
    return status;
}
