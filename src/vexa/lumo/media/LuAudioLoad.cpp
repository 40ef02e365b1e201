/*
 * Registers sounds, starts their loading and turns the runtime's reports into one overall
 * percentage. A report goes from the runtime's callback to the listener in the sound's `call` bag,
 * then to loadProgress() or loadFailed(), which update the sound and end in reportLoad(). Emptying
 * that bag is how a sound is cut off from further reports, here as well as in LuAudio::remove().
 * The two load calls are shared by all groups and are dropped once the completion is made.
 */
#include "platform/Runtime.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuObject.h"
#include "base/object/ParamBag.h"
#include "vexa/lumo/media/LuAudio.h"
#include "vexa/lumo/media/object/LuSoundLevel.h"

// Registration of sounds, and the load progress over all of them.

bool LuAudio::add(std::string_view name, std::string_view group, std::string_view path,
                  const DynValue& value, const DynValue& param) {
    // The result is ignored on purpose: false only means the group was there already, and either
    // way the lookup below finds it.
    addGroup(group);
    const std::shared_ptr<LuSoundGroup> owner = getGroup(group);
    const std::string fullPath = pathInit + std::string(path);
    if (const std::shared_ptr<LuSound> existing = owner->getSound(name)) {
        LuMisc::tError(
            "LuAudio", "add",
            DynValue::list({"L'Audio de nom «" + std::string(name) +
                                "» existe déjà dans le groupe «" + std::string(group) + "»",
                            "son lien est : " + existing->info().path(),
                            "lien tenté : " + fullPath}));
        return false;
    }
    const DynValue soundValue =
        LuObject::defineByDefault(value, DynValue::bag({{"volume", LuSoundLevel::FULL}}));
    const DynValue soundParam = bagOrNew(param);
    auto sound =
        std::make_shared<LuSound>(std::string(name), owner, fullPath, soundValue, soundParam);
    // Entered in the group before loading starts, so that the first report already counts this
    // sound in the mean.
    owner->setSound(std::string(name), sound);
    listen(sound);
    return true;
}

void LuAudio::listen(const std::shared_ptr<LuSound>& sound) {
    // The sound owns the bag that holds these listeners; a shared_ptr captured in them would form
    // a cycle and keep the sound alive for good.
    const std::weak_ptr<LuSound> weak = sound;
    PropertyBag& listeners = sound->call().asBag();
    listeners.set("progress", makeFunction([weak](DynValue loaded, DynValue total) {
                      if (const std::shared_ptr<LuSound> heard = weak.lock()) {
                          loadProgress(*heard, loaded.toNumber(), total.toNumber());
                      }
                  }));
    // Read when the sound is added, so a later change of debugMode affects only sounds added after
    // it. Without this listener a failed sound is not taken out and still counts in the mean.
    if (debugMode) {
        listeners.set("error", makeFunction([weak] {
                          if (const std::shared_ptr<LuSound> heard = weak.lock()) {
                              loadFailed(*heard);
                          }
                      }));
    }
    // The runtime's reports reach whichever listeners the sound holds at the time.
    platform::SoundLoadCalls calls;
    // Looks the listener up at each report instead of capturing it, which is what lets a cleared
    // bag silence the runtime.
    calls.progress = [weak](std::size_t loaded, std::size_t total) {
        if (const std::shared_ptr<LuSound> heard = weak.lock()) {
            LuFunction::directCall(heard->call().get("progress"),
                                   {static_cast<double>(loaded), static_cast<double>(total)});
        }
    };
    calls.error = [weak](const std::string&) {
        if (const std::shared_ptr<LuSound> heard = weak.lock()) {
            LuFunction::directCall(heard->call().get("error"));
        }
    };
    sound->pro().setSound(platform::runtime().audio().createSound(sound->info().path(), calls));
}

void LuAudio::loadProgress(LuSound& sound, double loaded, double total) {
    // Also catches a total of 0, which would otherwise be divided by. Below the total, 50 of 200
    // gives a load of 25.
    if (loaded >= total) {
        sound.info().load = LuSoundLevel::FULL;
        sound.call().asBag().clear();
    } else {
        sound.info().load = loaded / total * LuSoundLevel::FULL;
    }
    reportLoad();
}

void LuAudio::loadFailed(LuSound& sound) {
    const std::string& group = sound.info().group()->info().name();
    LuMisc::tError("LuAudio", "add",
                   DynValue::list({"Erreur lors du chargement de l'audio «" + sound.info().name() +
                                       "» dans le groupe «" + group + "» au lien : ",
                                   sound.info().path()}));
    sound.call().asBag().clear();
    sound.pro().setSound(nullptr);
    // Compares the object and not just the name, so that another sound registered since under the
    // same name is not removed.
    if (sound.info().group()->getSound(sound.info().name()).get() == &sound) {
        sound.info().group()->setSound(sound.info().name(), nullptr);
    }
    // The mean is now over the sounds that remain: when they are all loaded, the load is
    // complete, though no further progress report would come.
    reportLoad();
}

// Each sound weighs the same whatever its file size: loads of 100, 100 and 40 give 80. Fully
// loaded sounds give exactly 100, as in 300 / 3, which the equality tests in reportLoad() and
// checkLoadComplete() need.
double LuAudio::meanLoad() {
    double sum = 0;
    int count = 0;
    groups().forEachSet([&](const std::string&, const std::shared_ptr<LuSoundGroup>& group) {
        for (const std::shared_ptr<LuSound>& sound : group->sounds()) {
            sum += sound->info().load;
            ++count;
        }
    });
    // Nothing left to load is a complete load.
    return count == 0 ? LuSoundLevel::FULL : sum / count;
}

void LuAudio::reportLoad() {
    if (!loadProgressCall_.truthy() && !loadCompleteCall_.truthy()) {
        return;
    }
    const double mean = meanLoad();
    // The progress call hears 100 before the completion is made. The mean is not taken again
    // afterwards, so sounds added by this call do not hold back the completion.
    LuFunction::directCall(loadProgressCall_, {mean});
    if (mean == LuSoundLevel::FULL) {
        // Cleared first: the completion may register the calls of a further load.
        const DynValue complete = loadCompleteCall_;
        loadProgressCall_ = {};
        loadCompleteCall_ = {};
        LuFunction::directCall(complete);
    }
}

void LuAudio::addEventLoadProgress(const DynValue& call) {
    loadProgressCall_ = call;
}

// Only stores the call; if all sounds are loaded by then, it waits for the next report or for
// checkLoadComplete().
void LuAudio::addEventLoadComplete(const DynValue& call) {
    loadCompleteCall_ = call;
}

void LuAudio::checkLoadComplete() {
    // Tested here first because reportLoad() alone would also send a partial percentage to the
    // progress call.
    if (meanLoad() == LuSoundLevel::FULL) {
        reportLoad();
    }
}
