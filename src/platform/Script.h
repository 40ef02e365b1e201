#pragma once

#include "platform/ScriptCommand.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A run script: one command a line, `#` starting a comment line.
//   wait N          let N frames run
//   tap X Y         press at (X, Y), one frame, release there
//   press X Y, release X Y, move X Y
//   key NAME        press the key NAME: a key's name in lower case, "ctrl+", "alt+" or
//                   "shift+" in front for a chord (space, return, 1, m, f11, ctrl+c, shift+1)
//   deactivate, activate
//   answer N        answer the oldest dialog waiting, or the next one, with button N
//   network up|down the network as a headless run's monitors see it
//   screenshot FILE
//   quit
class Script {
public:
    // Whether some key press has the name (the backend knows its keys' names).
    using KeyNames = std::function<bool(std::string_view name)>;

    // The commands of `text`, or nothing with `error` naming the source, the line and the fault;
    // a key name that no key has is a fault.
    static std::optional<Script> parse(std::string_view text, std::string_view source,
                                       const KeyNames& isKeyName, std::string& error);
    // The script in the file `path`.
    static std::optional<Script> load(const std::string& path, const KeyNames& isKeyName,
                                      std::string& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};

} // namespace platform
