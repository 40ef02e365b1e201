/*
 * Gives application code shortcuts over the loader, text, audio and layer modules. Two static
 * strings carry state between calls: the chosen language and the last music started by name, both
 * cleared by a registered reset. Results depend on earlier steps: applyLanguage looks in the
 * loaded texts, byFPS needs the frame rate that Core::init reads, and playMusic falls back on the
 * remembered name.
 */
#include "root/Too.h"

#include "platform/Runtime.h"
#include "plug/Tes.h"
#include "plug/load/PlaLoadList.h"
#include "root/Def.h"
#include "root/object/PlaLayerGroup.h"
#include "root/process/PlaLayerManager.h"
#include "base/object/ParamBag.h"
#include "base/object/StaticReset.h"
#include "vexa/lumo/data/LuIntegration.h"
#include "vexa/lumo/display/LuText.h"
#include "vexa/lumo/media/LuAudio.h"

#include <cmath>

namespace {
const StaticReset::Registration forgetsTheLanguage(&Too::reset);

const char* const TEXT_NAME = "text";
const char* const TEXT_GROUP = "texts";

DynValue givenOr(const DynValue& given, const DynValue& fallback) {
    return given.truthy() ? given : fallback;
}

} // namespace

void Too::loadStandardAssets(int version, const std::shared_ptr<PlaLoadList>& listLoad,
                             const DynValue& param) {
    if (version != LOAD_VERSION_FULL_1_0) {
        return;
    }
    const DynValue options = bagOrNew(param);
    DynValue values = listLoad->dataCallsFor("values");
    // A caller's callValueComplete takes the place of the tracker's own completion, so the caller
    // must then complete the "values" entry if the tracker is waiting for it.
    values.asBag().set("callDataComplete",
                       givenOr(options.get("callValueComplete"), values.get("callDataComplete")));
    DynValue audio = listLoad->dataCallsFor("audioData");
    audio.asBag().set("callFileProgress", listLoad->callProgressFor("audio"));
    audio.asBag().set("callFileComplete", listLoad->callCompleteFor("audio"));
    // The text list completes only with its language files.
    DynValue text = DynValue::bag({{"callDataProgress", listLoad->callProgressFor("text")},
                                   {"callFileComplete", listLoad->callCompleteFor("text")}});
    DynValue image = listLoad->dataCallsFor("bitmapData");
    image.asBag().set("callDataComplete",
                      givenOr(options.get("callImageComplete"), image.get("callDataComplete")));

    DynValue index = listLoad->dataCallsFor("global");
    PropertyBag& indexOptions = index.asBag();
    indexOptions.set("paramValue", values);
    indexOptions.set("targetValue", options.get("targetValue"));
    indexOptions.set("paramAudio", audio);
    indexOptions.set("paramText", text);
    indexOptions.set("paramImage", image);
    LuIntegration::loadGlobal("data/global.xml", index);
}

DynValue Too::getText() {
    return LuText::getString(TEXT_NAME, TEXT_GROUP);
}

void Too::applyLanguage(const std::string& defaultValue, const std::string& value) {
    std::string chosen = value.empty() ? platform::runtime().device().language : value;
    const std::shared_ptr<LuTextList> texts = LuText::getText(TEXT_NAME, TEXT_GROUP);
    // defaultValue is used as given. With a device set to "fr", an empty value and a default of
    // "en", texts lacking "fr" give "en"; so does a missing text list.
    if (!texts || !texts->list().isSet(chosen)) {
        chosen = defaultValue;
    }
    language_ = chosen;
    Tes::t("> Changement de langue : " + language_, "LANGUAGE");
    LuText::changeAllSubGroup(TEXT_GROUP, language_);
}

int Too::byFPS(double seconds) {
    // Cuts toward zero: 0.5 s at 25 frames gives 12.5, hence 12. Before Core::init the rate is 0
    // and so is the result.
    return static_cast<int>(std::trunc(seconds * Def::FRAME_RATE));
}

void Too::playMusic(const std::string& audio) {
    if (audio == "stop") {
        // currentMusic_ is kept, so a later "current" starts the same music again.
        LuAudio::stopGroup(Def::AUDIO_MUSIC_ID);
    } else if (audio == "current") {
        if (!currentMusic_.empty()) {
            LuAudio::play(currentMusic_, Def::AUDIO_MUSIC_ID);
        }
    } else if (!audio.empty()) {
        LuAudio::play(audio, Def::AUDIO_MUSIC_ID);
        currentMusic_ = audio;
    }
}

void Too::lockAllScenes(bool state) {
    // Without a scene group there is nothing to lock and the call has no effect.
    if (std::shared_ptr<PlaLayerGroup> scenes = PlaLayerManager::getLayerGroup(Def::LAYER_SCENE)) {
        scenes->setIsActive(!state);
    }
}

void Too::reset() {
    language_.clear();
    currentMusic_.clear();
}
