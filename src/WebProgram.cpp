// The program in a browser page. The page hands over the options (from its address, and the
// window's size); the frames run on the browser's animation frames, so main() returns once the
// application is launched and the page goes on calling the frame loop.

#include "Main.h"
#include "platform/FramePacer.h"
#include "platform/ProgramOptions.h"
#include "platform/sdl/SdlRuntime.h"
#include "plug/Tes.h"
#include "root/Core.h"

#include <chrono>
#include <cstdio>
#include <emscripten.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// An animation frame that comes this much before the next frame is due draws it: the
// browser's frames come at the display's rate, a little early or late, and the stage's frames
// should not skip one for a fraction of a millisecond.
constexpr std::chrono::milliseconds ANIMATION_FRAME_SLACK{4};

struct Program {
    std::unique_ptr<platform::SdlRuntime> runtime;
    std::shared_ptr<Main> application;
    platform::FramePacer pacer{
        std::nano::den,
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count())};
};

Program* program = nullptr;

void animationFrame(void*) {
    if (program->runtime->turn(program->pacer, ANIMATION_FRAME_SLACK)) {
        return;
    }
    emscripten_cancel_main_loop();
    program->application.reset();
    Core::reset();
    platform::setRuntime(nullptr);
    delete program;
    program = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<platform::ProgramOptions> options =
        platform::ProgramOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    program = new Program;
    program->runtime = platform::SdlRuntime::create(*options, error);
    if (!program->runtime) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    platform::setRuntime(program->runtime.get());
    Tes::setTracesToLog(options->trace);
    program->application = Main::launch();
    emscripten_set_main_loop_arg(animationFrame, nullptr, 0, false);
    return 0;
}
