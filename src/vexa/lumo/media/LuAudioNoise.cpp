/*
 * Keeps lists of interchangeable sounds and plays one of them at random on request. A choice is an
 * object whose `name` and `group` pick the sound, and `playNoise` hands it to `play` with its
 * optional `value` and `param`. The functions share one table, from group name to noise name to
 * list of choices, which the static reset empties. Removing and playing look the noise up through
 * `findNoise`, which reports a miss itself, so they simply stop on null.
 */
#include "vexa/lumo/core/LuArray.h"
#include "vexa/lumo/core/LuMisc.h"
#include "base/object/StaticReset.h"
#include "vexa/lumo/media/LuAudio.h"

#include <map>

// Noise groups: named lists of sound choices, one of which plays at random.

namespace {

using NoiseGroup = std::map<std::string, DynValue, std::less<>>;

// Built on the first call, so it is ready even when that call comes during static initialisation.
std::map<std::string, NoiseGroup, std::less<>>& noiseGroups() {
    static std::map<std::string, NoiseGroup, std::less<>> groups;
    return groups;
}

void forgetNoises() {
    noiseGroups().clear();
}
const StaticReset::Registration resetsTheNoises(&forgetNoises);

std::string missingNoise(std::string_view name, std::string_view group) {
    return "Le Noise de nom «" + std::string(name) + "» n'existe pas dans le groupe «" +
           std::string(group) + "»";
}

// The choices of a noise, or null after a report under `askedBy`.
const DynValue* findNoise(std::string_view name, std::string_view group, std::string_view askedBy) {
    auto found = noiseGroups().find(group);
    if (found != noiseGroups().end()) {
        auto noise = found->second.find(name);
        if (noise != found->second.end()) {
            // Points into the map: valid until this noise is removed or the table is cleared.
            return &noise->second;
        }
    }
    LuMisc::tError("LuAudio", askedBy, missingNoise(name, group));
    return nullptr;
}

} // namespace

bool LuAudio::addNoiseGroup(std::string_view name) {
    return noiseGroups().try_emplace(std::string(name)).second;
}

bool LuAudio::addNoise(std::string_view name, std::string_view group, const dyn::List& choices) {
    // Creates the group when it is missing, so `addNoiseGroup` need not come first.
    NoiseGroup& noises = noiseGroups()[std::string(group)];
    if (noises.contains(name)) {
        LuMisc::tError("LuAudio", "addNoise",
                       "Le Noise de nom «" + std::string(name) + "» existe déjà dans le groupe «" +
                           std::string(group) + "»");
        return false;
    }
    noises.emplace(std::string(name), DynValue::list(choices));
    return true;
}

bool LuAudio::removeNoise(std::string_view name, std::string_view group) {
    if (!findNoise(name, group, "removeNoise")) {
        return false;
    }
    auto noises = noiseGroups().find(group);
    // `findNoise` succeeded, so neither lookup can miss. The group stays, even when it is now
    // empty.
    noises->second.erase(noises->second.find(name));
    return true;
}

void LuAudio::playNoise(std::string_view name, std::string_view group) {
    const DynValue* choices = findNoise(name, group, "playNoise");
    if (!choices) {
        return;
    }
    const DynValue choice = LuArray::getRandom(*choices);
    const DynValue soundName = choice.get("name");
    const DynValue soundGroup = choice.get("group");
    // Choices are stored unchecked by `addNoise`, so an incomplete one shows up only when it is
    // drawn.
    if (soundName.isNullish() || soundGroup.isNullish()) {
        LuMisc::tError(
            "LuAudio", "playNoise",
            DynValue::list(
                {missingNoise(name, group) + " n'a pas son contenu correctement calibré.",
                 "Les éléments doivent être des objets avec au minimum les clés : "
                 "group et name"}));
        return;
    }
    play(soundName.text(), soundGroup.text(), choice.get("value"), choice.get("param"));
}
