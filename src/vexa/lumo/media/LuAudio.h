#pragma once

#include "base/object/DynValue.h"
#include "vexa/lumo/display/object/LuNamedEntries.h"
#include "vexa/lumo/media/object/LuSound.h"
#include "vexa/lumo/media/object/LuSoundChannel.h"
#include "vexa/lumo/media/object/LuSoundGroup.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The audio manager: sounds registered by name in named groups, each playing on channels of
// its own at master × group × sound × channel volume, with fades counted in frames, repeats,
// chains, one-at-a-time groups and a cap on simultaneous channels; and the load progress over
// every sound file, reported to one progress call and one completion call.
class LuAudio {
public:
    // Put in front of every sound path.
    static inline std::string pathInit;
    // When false, load failures of sound files are not listened for.
    static inline bool debugMode = true;

    // The master volume, 0 to 100; writing clamps and re-applies every channel's volume.
    static double volume() { return volume_; }
    static void setVolume(double volume);

    // Creates a group; `value` is completed with `volume` 100 and `param` with the default
    // play options, both in place. False when the group exists.
    static bool addGroup(std::string_view name, const DynValue& value = {},
                         const DynValue& param = {});
    // Registers a sound at pathInit + path in `group` (created when missing) and starts loading
    // it; `value` is completed with `volume` 100, `param` holds the sound's own options. False,
    // after a report, when the group holds a sound of that name.
    static bool add(std::string_view name, std::string_view group, std::string_view path,
                    const DynValue& value = {}, const DynValue& param = {});
    static std::shared_ptr<LuSoundGroup> getGroup(std::string_view name);
    // The sound, or null after a report.
    static std::shared_ptr<LuSound> getAudio(std::string_view name, std::string_view group);
    // The names of the existing groups.
    static std::vector<std::string> listGroups();

    // Plays a loaded sound on a new channel; `value` may carry the channel's `volume` (100 by
    // default, completed in place), `param` play options over the group's and the sound's.
    static void play(std::string_view name, std::string_view group, const DynValue& value = {},
                     const DynValue& param = {});
    // Stops every channel of the sound; `param` keys `hasCall` (true) and `isForced` (false),
    // completed in place.
    static void stop(std::string_view name, std::string_view group, const DynValue& param = {});
    static void stopGroup(std::string_view group, const DynValue& param = {});
    // Stops the sound (when loaded) or stops listening to its load, then takes it out.
    static bool remove(std::string_view name, std::string_view group);
    static bool removeGroup(std::string_view group);
    // Sets the runtime volume of every channel of every group.
    static void applyVolume();

    // The calls for the load of all sound files: progress (the mean percentage over the
    // registered sounds) and completion, once, at exactly 100; each replaced by the next one
    // given, both cleared after the completion.
    static void addEventLoadProgress(const DynValue& call);
    static void addEventLoadComplete(const DynValue& call);
    // Makes the completion (after a progress of 100) now when no registered sound is still
    // loading: for a list that registered none, or whose sounds are all loaded already.
    static void checkLoadComplete();

    // The fade handler on the global "enterFrame" event, group "global", id "LuAudioLoop".
    static void defineGlobalLoop();
    static void removeGlobalLoop();
    // One frame of the fades: fade-outs first, then fade-ins.
    static void advanceFades();
    // The channels whose fade-in or fade-out is under way, in the order they started it.
    static const std::vector<std::shared_ptr<LuSoundChannel>>& listFadeIn() { return fadeIn_; }
    static const std::vector<std::shared_ptr<LuSoundChannel>>& listFadeOut() { return fadeOut_; }
    static std::size_t numberFadeIn() { return fadeIn_.size(); }
    static std::size_t numberFadeOut() { return fadeOut_.size(); }

    // Noise groups: named lists of choices (bags with `name`, `group` and optionally `value`
    // and `param`), one of which plays at random.
    static bool addNoiseGroup(std::string_view name);
    static bool addNoise(std::string_view name, std::string_view group, const dyn::List& choices);
    static bool removeNoise(std::string_view name, std::string_view group);
    static void playNoise(std::string_view name, std::string_view group);

    // Forgets every group, sound, channel, noise and load call, silencing what plays: the
    // manager as before start-up.
    static void reset();

private:
    friend class LuSoundChannel;

    static LuNamedEntries<std::shared_ptr<LuSoundGroup>>& groups();
    static std::shared_ptr<LuSoundGroup> checkGroup(std::string_view group,
                                                    std::string_view askedBy);
    static std::shared_ptr<LuSound> checkSound(std::string_view name, std::string_view group,
                                               std::string_view askedBy);
    static void stopSound(LuSound& sound, const DynValue& param);
    static void listen(const std::shared_ptr<LuSound>& sound);
    static void loadProgress(LuSound& sound, double loaded, double total);
    static void loadFailed(LuSound& sound);
    static double meanLoad();
    static void reportLoad();

    static void enterFadeIn(LuSoundChannel& channel);
    static void enterFadeOut(LuSoundChannel& channel);
    static void leaveFadeIn(LuSoundChannel& channel);
    static void leaveFadeOut(LuSoundChannel& channel);

    static inline double volume_ = 100;
    static inline std::vector<std::shared_ptr<LuSoundChannel>> fadeIn_;
    static inline std::vector<std::shared_ptr<LuSoundChannel>> fadeOut_;
    static inline DynValue loadProgressCall_;
    static inline DynValue loadCompleteCall_;
};
