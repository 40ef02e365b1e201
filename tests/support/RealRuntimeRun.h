#pragma once

#include "platform/ProgramOptions.h"

#include <string_view>

// Runs the application on the real runtime with these options, as the program does, to the
// end of its frames or its script (none when empty), then takes it all down; gives the
// runtime's exit status, or -1 (with a test failure) when the runtime or the script is refused.
int runOnRealRuntime(const platform::ProgramOptions& options, std::string_view script = {});
