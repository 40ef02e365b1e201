#pragma once

#include "platform/Audio.h"
#include "base/object/DynValue.h"

#include <cstdint>
#include <memory>
#include <string>

class LuSound;

// One playing of a sound, from its play to its end, its stop or the end of its fade-out; its
// repetitions keep it, on a new runtime channel each.
class LuSoundChannel : public std::enable_shared_from_this<LuSoundChannel> {
public:
    // `value` carries the channel's own volume factor, `param` the merged play options.
    LuSoundChannel(std::string id, std::shared_ptr<LuSound> sound, DynValue value, DynValue param);

    const std::string& id() const { return id_; }
    const std::shared_ptr<LuSound>& sound() const { return sound_; }
    const DynValue& value() const { return value_; }
    const DynValue& param() const { return param_; }
    // The runtime's playing channel.
    const std::shared_ptr<platform::SoundChannel>& channel() const { return channel_; }

    // The channel's own factor, 0 to 100; writing clamps without applying.
    double volume() const;
    void setVolume(double volume);
    // The effective volume set on the runtime channel, as a percentage.
    double applyVolume();
    // master × group × sound × channel, from 0 to 1.
    double effectiveVolume() const;

    // False once a fade-out has started.
    bool active = true;
    // True once a fade-in has completed, or the channel was stopped.
    bool open = false;

    // Starts (again, for a repetition) the runtime's playing of the sound with this channel's
    // options and volume, listening for its end; false when the runtime gives no channel.
    bool start();
    // Stops at once, or with the fade-out of its options unless forced; `hasCall` false makes
    // no stop call.
    void stop(bool hasCall = true, bool isForced = false);
    // Takes the channel out of the fades and of its sound.
    void clean();

    // Places in the manager's fade lists.
    bool fadingIn = false;
    bool fadingOut = false;

private:
    // The runtime's end of playback: a repetition, or the chain's next sound and the end.
    void ended();

    std::string id_;
    std::shared_ptr<LuSound> sound_;
    DynValue value_;
    DynValue param_;
    std::shared_ptr<platform::SoundChannel> channel_;
    // The end listener: the end of the runtime channel started under this number is heard;
    // 0 hears none.
    std::uint64_t listening_ = 0;
    // Ended or stopped for good: a further stop does nothing.
    bool finished_ = false;
};
