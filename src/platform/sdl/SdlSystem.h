#pragma once

#include "platform/DeviceInfo.h"
#include "platform/ProgramOptions.h"

#include <optional>
#include <string>

namespace platform {

// What the system tells the real runtime about the device and where things are kept.

// The device of a stage of `stageWidth` x `stageHeight`: the density the options give, else
// `screenDpi`, else 96; the language the options give, else the user's.
DeviceInfo sdlDeviceInfo(const ProgramOptions& options, int stageWidth, int stageHeight,
                         std::optional<double> screenDpi);
// The storage file the options name, else storage.sqlite in the user data folder (created on
// the way); empty when the system gives no such folder.
std::string sdlStorageFile(const ProgramOptions& options);
// The data next to the program, then where an install puts it, then the source tree the build
// was made from, then "assets" in the current folder.
std::string sdlDefaultDataRoot();

} // namespace platform
