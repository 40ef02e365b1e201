/*
 * Keeps the table of sound groups and plays, stops and removes their sounds. A play passes the
 * name checks, the loaded test, the merging of options and the cap on channels before a channel is
 * started, counted and entered under its id; a refusal at any of these checks leaves what the
 * group is playing alone. The table, the master volume, the fade lists and the load calls are
 * static, so all callers share one state. Removing a sound that is still loading can complete the
 * overall load, which is why remove() treats it apart.
 */
#include "vexa/lumo/media/LuAudio.h"

#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuObject.h"
#include "base/object/StaticReset.h"
#include "vexa/lumo/media/object/LuSoundLevel.h"

#include <cmath>

namespace {

constexpr std::string_view CLASS_NAME = "LuAudio";

const StaticReset::Registration resetsTheAudio(&LuAudio::reset);

std::string quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

DynValue groupDefaults() {
    return DynValue::bag({{"unity", false},
                          {"stack", 50},
                          {"loop", 0},
                          {"loopReal", 0},
                          {"position", 0},
                          {"fadeIn", 0},
                          {"fadeOut", 0}});
}

DynValue volumeDefault() {
    return DynValue::bag({{"volume", LuSoundLevel::FULL}});
}

// A new bag with the entries of `bag` (none for a value that is no bag).
DynValue shallowCopy(const DynValue& bag) {
    DynValue copy = DynValue::bag();
    if (bag.isBag()) {
        // Copies one level only: a list or bag held under a key stays shared with the source.
        copy.asBag() = bag.asBag();
    }
    return copy;
}

// The merged options of a play: the group's, overwritten by the sound's, then by the given
// ones, with `hasCall` true unless given; a chain under `amalgam` is the channel's own copy.
DynValue mergedOptions(const LuSoundGroup& group, const LuSound& sound, const DynValue& param) {
    // Starts from a copy because the writes below would otherwise change the group's own options.
    // With `loop` 0 in the group, 2 in the sound and 5 in the play, the channel gets 5; without
    // the play's entry it gets 2.
    DynValue merged = shallowCopy(group.param());
    LuObject::setByKey(merged, sound.param());
    if (param.isBag()) {
        LuObject::setByKey(merged, param);
    }
    LuObject::defineByDefault(merged, DynValue::bag({{"hasCall", true}}));
    const DynValue& chain = merged.get("amalgam");
    if (chain.isList()) {
        // The merge carried over the list itself, so without a new one several channels would
        // share the chain held by the group, the sound or the caller.
        merged.asBag().set("amalgam", DynValue::list(chain.asList()));
    }
    return merged;
}

// The `stack` option: a cap that is no number is the default one.
double stackOf(const DynValue& options) {
    const double stack = options.get("stack").toNumber();
    // A NaN left in place would fail the comparison in play() and refuse every channel.
    return std::isnan(stack) ? 50 : stack;
}

} // namespace

LuNamedEntries<std::shared_ptr<LuSoundGroup>>& LuAudio::groups() {
    static LuNamedEntries<std::shared_ptr<LuSoundGroup>> all;
    return all;
}

void LuAudio::setVolume(double volume) {
    volume_ = LuSoundLevel::volume(volume);
    applyVolume();
}

bool LuAudio::addGroup(std::string_view name, const DynValue& value, const DynValue& param) {
    if (groups().isSet(name)) {
        return false;
    }
    // Defaults are filled in after the name test, so a call refused for an existing group leaves
    // the caller's bags as they were.
    const DynValue groupValue = LuObject::defineByDefault(value, volumeDefault());
    const DynValue groupParam = LuObject::defineByDefault(param, groupDefaults());
    groups().set(std::string(name),
                 std::make_shared<LuSoundGroup>(std::string(name), groupValue, groupParam));
    return true;
}

std::shared_ptr<LuSoundGroup> LuAudio::getGroup(std::string_view name) {
    return groups().get(name);
}

std::shared_ptr<LuSound> LuAudio::getAudio(std::string_view name, std::string_view group) {
    return checkSound(name, group, "getAudio");
}

std::vector<std::string> LuAudio::listGroups() {
    return groups().names();
}

// Unlike getGroup(), reports a missing group, under the name of the method given as `askedBy`; the
// caller must still test for null.
std::shared_ptr<LuSoundGroup> LuAudio::checkGroup(std::string_view group,
                                                  std::string_view askedBy) {
    std::shared_ptr<LuSoundGroup> found = groups().get(group);
    if (!found) {
        LuMisc::tError(CLASS_NAME, askedBy, "Le groupe " + quoted(group) + " n'existe pas.");
    }
    return found;
}

std::shared_ptr<LuSound> LuAudio::checkSound(std::string_view name, std::string_view group,
                                             std::string_view askedBy) {
    const std::shared_ptr<LuSoundGroup> found = checkGroup(group, askedBy);
    // checkGroup() has already reported, so a missing group gives one report and not a second one
    // about the sound.
    if (!found) {
        return nullptr;
    }
    std::shared_ptr<LuSound> sound = found->getSound(name);
    if (!sound) {
        LuMisc::tError(CLASS_NAME, askedBy,
                       "L'audio " + quoted(name) + " n'existe pas dans le groupe " + quoted(group) +
                           ".");
    }
    return sound;
}

void LuAudio::play(std::string_view name, std::string_view group, const DynValue& value,
                   const DynValue& param) {
    const std::shared_ptr<LuSound> sound = checkSound(name, group, "play");
    if (!sound) {
        return;
    }
    // The exact comparison holds because loadProgress() assigns FULL itself once everything is
    // loaded, instead of trusting a division to give it.
    if (sound->info().load != LuSoundLevel::FULL) {
        LuMisc::tError(CLASS_NAME, "play",
                       "L'audio " + quoted(name) + " du groupe " + quoted(group) +
                           " n'est pas encore chargé.");
        return;
    }
    const std::shared_ptr<LuSoundGroup>& owner = sound->info().group();
    // The caller's bag is completed; the channel's factor is its own, so that one bag given
    // to several plays does not tie their fades together.
    const DynValue channelValue = shallowCopy(LuObject::defineByDefault(value, volumeDefault()));
    const DynValue options = mergedOptions(*owner, *sound, param);

    // Counted before the refusals below, so a refused play uses up a number too. From 6 it goes to
    // 7, and a play without an `id` gets "_7". Writing the id touches only the merged bag, not the
    // caller's.
    const int numero = ++sound->info().numero;
    if (options.get("id").isNullish()) {
        options.asBag().set("id", "_" + std::to_string(numero));
    }
    const std::string id = options.get("id").text();
    // Refuses without a report when a channel already holds the id or the cap is reached: with
    // `stack` 50 a play passes at 49 counted channels and is turned away at 50.
    if (sound->pro().getChannel(id) || !(stackOf(options) > sound->info().number)) {
        return;
    }
    // Comes after the refusals, so that a play turned away does not silence the group, and before
    // the new channel exists, so that it is not stopped with the others.
    if (options.get("unity").truthy()) {
        stopGroup(owner->info().name());
    }

    auto channel = std::make_shared<LuSoundChannel>(id, sound, channelValue, options);
    const bool fades = LuSoundLevel::fadeFrames(options, "fadeIn") > 0;
    if (fades) {
        // Starts silent rather than at full volume for the moment before the first fade step.
        channel->setVolume(0);
    }
    // The count, the fade list and the id entry all follow a successful start; a channel that
    // fails to start leaves none of them to undo.
    if (!channel->start()) {
        return;
    }
    ++sound->info().number;
    if (fades) {
        enterFadeIn(*channel);
    }
    sound->pro().setChannel(id, channel);
    // Made last, when the channel is counted and can be found by its id, so the call may itself
    // act on the sound.
    if (options.get("hasCall").truthy()) {
        LuFunction::directCall(options.get("callPlay"));
    }
}

void LuAudio::stop(std::string_view name, std::string_view group, const DynValue& param) {
    if (const std::shared_ptr<LuSound> sound = checkSound(name, group, "stop")) {
        stopSound(*sound, param);
    }
}

void LuAudio::stopGroup(std::string_view group, const DynValue& param) {
    if (const std::shared_ptr<LuSoundGroup> found = checkGroup(group, "stopGroup")) {
        for (const std::shared_ptr<LuSound>& sound : found->sounds()) {
            stopSound(*sound, param);
        }
    }
}

void LuAudio::stopSound(LuSound& sound, const DynValue& param) {
    // The defaults go into the caller's bag. In stopGroup() the same bag serves each sound in
    // turn, so all of them get the same two choices.
    const DynValue options =
        LuObject::defineByDefault(param, DynValue::bag({{"hasCall", true}, {"isForced", false}}));
    const bool hasCall = options.get("hasCall").truthy();
    const bool isForced = options.get("isForced").truthy();
    for (const std::shared_ptr<LuSoundChannel>& channel : sound.pro().channels()) {
        channel->stop(hasCall, isForced);
    }
}

bool LuAudio::remove(std::string_view name, std::string_view group) {
    const std::shared_ptr<LuSound> sound = checkSound(name, group, "remove");
    if (!sound) {
        return false;
    }
    const bool loading = sound->info().load != LuSoundLevel::FULL;
    if (loading) {
        // With its listeners gone, a load report that still arrives finds nothing to call and
        // cannot change the load figures.
        sound->call().asBag().clear();
        sound->pro().setSound(nullptr);
    } else {
        stopSound(*sound, {});
    }
    sound->info().group()->setSound(std::string(name), nullptr);
    // Taking out an unfinished sound can raise the mean to 100: with loads of 100 and 40, removing
    // the second leaves 100, and no later report would announce it.
    if (loading) {
        checkLoadComplete();
    }
    return true;
}

bool LuAudio::removeGroup(std::string_view group) {
    const std::shared_ptr<LuSoundGroup> found = checkGroup(group, "removeGroup");
    if (!found) {
        return false;
    }
    for (const std::string& name : found->listByName()) {
        remove(name, group);
    }
    // Cleared last, since remove() looks up each sound through the group's name.
    groups().clear(group);
    return true;
}

// Pushes the present factors to the channels without altering any stored volume, so it can be
// repeated freely.
void LuAudio::applyVolume() {
    groups().forEachSet([](const std::string&, const std::shared_ptr<LuSoundGroup>& group) {
        for (const std::shared_ptr<LuSound>& sound : group->sounds()) {
            sound->applyVolume();
        }
    });
}

void LuAudio::reset() {
    for (const std::string& name : groups().names()) {
        const std::shared_ptr<LuSoundGroup> group = groups().get(name);
        for (const std::shared_ptr<LuSound>& sound : group->sounds()) {
            // Stops the underlying channel directly instead of through LuSoundChannel::stop(),
            // which takes the choices about calls and forcing, then frees the id.
            for (const std::shared_ptr<LuSoundChannel>& channel : sound->pro().channels()) {
                if (channel->channel()) {
                    channel->channel()->stop();
                }
                sound->pro().setChannel(channel->id(), nullptr);
            }
            sound->call().asBag().clear();
            group->setSound(sound->info().name(), nullptr);
        }
    }
    groups() = {};
    // Drops the lists' shares in their channels; the values below are the ones the header gives at
    // start.
    fadeIn_.clear();
    fadeOut_.clear();
    loadProgressCall_ = {};
    loadCompleteCall_ = {};
    volume_ = 100;
    pathInit.clear();
    debugMode = true;
}
