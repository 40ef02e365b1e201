#pragma once

#include "platform/Script.h"
#include "platform/ScriptTarget.h"

#include <cstddef>

namespace platform {

// Plays a script frame by frame: before each frame, the commands up to the next wait.
class ScriptPlayer {
public:
    explicit ScriptPlayer(Script script) : script_(std::move(script)) {}

    // Called before each frame.
    void beforeFrame(ScriptTarget& target);
    bool finished() const { return waiting_ == 0 && next_ == script_.commands().size(); }

private:
    void perform(const ScriptCommand& command, ScriptTarget& target);

    Script script_;
    std::size_t next_ = 0;
    long waiting_ = 0; // frames still to let run before the next command
};

} // namespace platform
