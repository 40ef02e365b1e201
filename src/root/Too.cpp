#include "root/Too.h"

#include "platform/Runtime.h"
#include "plug/Tes.h"
#include "plug/load/PlaLoadList.h"
#include "root/Def.h"
#include "root/object/PlaLayerGroup.h"
#include "root/process/PlaLayerManager.h"
#include "vexa/lumo/data/LuIntegration.h"
#include "vexa/lumo/display/LuText.h"
#include "vexa/lumo/media/LuAudio.h"

#include <cmath>

namespace {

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
    const DynValue options = param.isBag() ? param : DynValue::bag();
    auto progress = [&](std::string_view name) { return listLoad->callProgressFor(name); };
    auto complete = [&](std::string_view name) { return listLoad->callCompleteFor(name); };
    LuIntegration::loadGlobal(
        "data/global.xml",
        DynValue::bag(
            {{"callDataProgress", progress("global")},
             {"callDataComplete", complete("global")},
             {"paramValue",
              DynValue::bag({{"callDataProgress", progress("values")},
                             {"callDataComplete",
                              givenOr(options.get("callValueComplete"), complete("values"))}})},
             {"targetValue", options.get("targetValue")},
             {"paramAudio", DynValue::bag({{"callDataProgress", progress("audioData")},
                                           {"callDataComplete", complete("audioData")},
                                           {"callFileProgress", progress("audio")},
                                           {"callFileComplete", complete("audio")}})},
             // The text list completes only with its language files.
             {"paramText", DynValue::bag({{"callDataProgress", progress("text")},
                                          {"callFileComplete", complete("text")}})},
             {"paramImage",
              DynValue::bag({{"callDataProgress", progress("bitmapData")},
                             {"callDataComplete", givenOr(options.get("callImageComplete"),
                                                          complete("bitmapData"))}})}}));
}

DynValue Too::getText() {
    return LuText::getString(TEXT_NAME, TEXT_GROUP);
}

void Too::applyLanguage(const std::string& defaultValue, const std::string& value) {
    std::string chosen = value.empty() ? platform::runtime().device().language : value;
    const std::shared_ptr<LuTextList> texts = LuText::getText(TEXT_NAME, TEXT_GROUP);
    if (!texts || !texts->list().isSet(chosen)) {
        chosen = defaultValue;
    }
    language_ = chosen;
    Tes::t("> Changement de langue : " + language_, "LANGUAGE");
    LuText::changeAllSubGroup(TEXT_GROUP, language_);
}

int Too::byFPS(double seconds) {
    return static_cast<int>(std::trunc(seconds * Def::FRAME_RATE));
}

void Too::playMusic(const std::string& audio) {
    if (audio == "stop") {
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
    if (std::shared_ptr<PlaLayerGroup> scenes = PlaLayerManager::getLayerGroup(Def::LAYER_SCENE)) {
        scenes->setIsActive(!state);
    }
}
