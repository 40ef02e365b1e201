/*
 * Steps through a script in time with the frames. Each call before a frame performs commands on
 * the target until a wait is met or the script ends, then counts that frame against the wait.
 */
#include "platform/ScriptPlayer.h"

namespace platform {

void ScriptPlayer::beforeFrame(ScriptTarget& target) {
    const auto& commands = script_.commands();
    // `next_` moves on before the command runs, so the jump to the end made by a quit is not
    // undone.
    while (waiting_ == 0 && next_ < commands.size()) {
        perform(commands[next_++], target);
    }
    // The coming frame is already part of the wait. With "wait 2" this call leaves 1, the next
    // leaves 0 and performs nothing, and the third performs the commands that follow.
    if (waiting_ > 0) {
        --waiting_;
    }
}

void ScriptPlayer::perform(const ScriptCommand& command, ScriptTarget& target) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::Wait:
        waiting_ = command.frames;
        break;
    case Kind::Press:
        target.press(command.x, command.y);
        break;
    case Kind::Release:
        target.release(command.x, command.y);
        break;
    case Kind::Move:
        target.move(command.x, command.y);
        break;
    case Kind::Finger:
        target.finger(command.phase, command.finger, command.x, command.y);
        break;
    case Kind::Key:
        target.key(command.key);
        break;
    case Kind::Wheel:
        target.wheel(command.notches);
        break;
    case Kind::Deactivate:
        target.setActive(false);
        break;
    case Kind::Activate:
        target.setActive(true);
        break;
    case Kind::Answer:
        target.answer(command.button);
        break;
    case Kind::NetworkUp:
        target.setNetworkAvailable(true);
        break;
    case Kind::NetworkDown:
        target.setNetworkAvailable(false);
        break;
    case Kind::Screenshot:
        target.screenshot(command.file);
        break;
    case Kind::Quit:
        target.quit();
        // Nothing runs after a quit.
        next_ = script_.commands().size();
        break;
    }
}

} // namespace platform
