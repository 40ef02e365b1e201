#pragma once

#include "platform/ScriptCommand.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A run script: one command a line, `#` starting a comment line.
//   wait N          let N frames run
//   tap X Y         press at (X, Y), one frame, release there
//   press X Y, release X Y, move X Y
//   key NAME        press the key NAME: SDL's key name in lower case, "ctrl+" or "alt+" in
//                   front for a chord (space, return, 1, m, f11, ctrl+c)
//   deactivate, activate
//   answer N        answer the oldest dialog waiting, or the next one, with button N
//   network up|down the network as a headless run's monitors see it
//   screenshot FILE
//   quit
class Script {
public:
    // The commands of `text`, or nothing with `error` naming the source, the line and the fault.
    static std::optional<Script> parse(std::string_view text, std::string_view source,
                                       std::string& error);
    // The script in the file `path`.
    static std::optional<Script> load(const std::string& path, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};

} // namespace platform
