/*
 * Boots the framework and then relays life-cycle changes. init stores the stage and entry object
 * in Def, then runs the screen, GPU, event and plug steps in that order, since the GPU display is
 * built from the measured viewport and ratio. From there control returns through callbacks: the
 * created GPU root triggers load, the tracker reaching 100 percent triggers loadComplete, and that
 * starts the application. Later, pause, resume and connectivity changes go to the application core
 * first and to the layers next. The shared state sits in static fields, which registered resets
 * put back before another start.
 */
#include "root/Core.h"

#include "base/object/NumberText.h"
#include "base/object/StaticReset.h"
#include "platform/Runtime.h"
#include "plug/Tes.h"
#include "plug/gestion/PlaInternetSupport.h"
#include "plug/load/PlaLoadList.h"
#include "plug/system/PlaPushSupport.h"
#include "root/Def.h"
#include "root/EntryObject.h"
#include "root/Too.h"
#include "root/gpu/CoreStr.h"
#include "root/gpu/DefStr.h"
#include "root/object/PlaScreenValue.h"
#include "root/process/PlaLayerManager.h"
#include "vexa/bilumo/net/Lu2Social.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrIntegration.h"
#include "vexa/lumo/core/LuCore.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/data/LuIntegration.h"
#include "vexa/lumo/media/LuAudio.h"

#include <algorithm>
#include <cmath>

namespace {

const StaticReset::Registration forgetsTheDefinitions(&Def::reset);
const StaticReset::Registration forgetsTheStart(&Core::forgetTheStart);

constexpr double PAUSED_FRAME_RATE = 4;

DynValue callOf(void (*operation)()) {
    return DynValue(makeFunction([operation] { operation(); }));
}

// Calls the application core's operation `name`, when a core is set and offers it.
void callCurrentCore(std::string_view name, const dyn::List& arguments = {}) {
    if (!Def::CURRENT_CORE) {
        return;
    }
    if (dyn::FunctionRef operation = Def::CURRENT_CORE->operation(name)) {
        LuFunction::directCall(DynValue(operation), arguments);
    }
}

} // namespace

void Core::init(const std::shared_ptr<platform::Stage>& stage,
                const std::shared_ptr<EntryObject>& root, bool hasToDefine) {
    dataValues_ = std::make_shared<PropertyBag>();
    // The tracker must exist before defineGpu passes it on. Its four entries are named here, ahead
    // of the work, so that "gpu" finishing first does not count as the whole load; loadComplete is
    // tied to 100 percent.
    listLoad_ = std::make_shared<PlaLoadList>(
        std::string(NAME),
        DynValue::list({DynValue::bag({{"percent", 100}, {"call", callOf(loadComplete)}})}),
        std::initializer_list<std::string_view>{"global", "values", "gpu", "gpuImage"});

    Tes::t("-- Initialisation", NAME);
    stage->setProperty("align", "topLeft");
    stage->setProperty("scaleMode", "noScale");
    Def::STAGE = stage;
    // Rounded to a whole rate, so 59.94 becomes 60. onResume restores this value and Too::byFPS
    // multiplies by it, so it has to be read before a pause lowers the stage's rate.
    Def::FRAME_RATE = static_cast<int>(std::lround(stage->frameRate()));
    Def::MAIN = root;
    Def::IS_MOBILE = true;
    Tes::t("Version : " + platform::runtime().device().runtimeVersion, NAME);

    stage->addListener("deactivate", [](const DynValue&) { onPause(); });
    stage->addListener("activate", [](const DynValue&) { onResume(); });

    Tes::tr(NAME);
    Tes::t("-- Mode d'affichage GPU", NAME);
    Tes::tr(NAME);

    if (hasToDefine) {
        defineScreen();
        defineGpu();
        defineEvents(stage);
        definePlugs();
        Tes::defineGpu();
    }
}

void Core::defineScreen() {
    const platform::DeviceInfo& device = platform::runtime().device();
    const double w = device.screenWidth;
    const double h = device.screenHeight;
    // The swap works on the current values, so it expects the 1280x800 landscape reference that
    // Def::reset restores. It has to precede CoreStr::defineScreen, which reads the swapped sides;
    // a square screen is not swapped.
    if (h > w) {
        std::swap(Def::STAGE_WIDTH, Def::STAGE_HEIGTH);
    }
    // A 1920x1080 screen at 320 dpi gives ratio 1.5, so SCREEN holds 1280x720 logical units; dp is
    // 1920 * 160 / 320 = 960 and the width is 6 inches, above the limit of 4, hence a pad.
    const double ratio = CoreStr::defineScreen(w, h);
    const double dpi = device.dpi;
    const double dp = w * 160 / dpi;
    const double inches = w / dpi;
    const bool isPad = inches > Def::INCHES_MIN_FOR_PAD;
    Def::SCREEN = std::make_shared<PlaScreenValue>(w / ratio, h / ratio, ratio, inches, dp, isPad);

    Tes::t("Taille de référence " + std::to_string(Def::STAGE_WIDTH) + "x" +
               std::to_string(Def::STAGE_HEIGTH),
           NAME);
    Tes::t("Taille d'écran " + numberToText(std::round(Def::SCREEN->stageWidth())) + "x" +
               numberToText(std::round(Def::SCREEN->stageHeight())) +
               " - Mesures : " + numberToText(std::round(dp)) + " dp , " +
               numberToText(std::round(inches)) + " inches" + " - Ratio : " + numberToText(ratio) +
               " - Pad : " + (isPad ? "true" : "false"),
           NAME);
}

void Core::defineGpu() {
    CoreStr::define(listLoad_, callOf(load));
}

void Core::defineEvents(const std::shared_ptr<platform::Stage>& stage) {
    LuEvent::defineGlobalEventDefault(DynValue(stage));
    LuCore::setStage(stage);
    LuAudio::defineGlobalLoop();
}

void Core::definePlugs() {
    PlaInternetSupport::define(
        DynValue(makeFunction([](DynValue state) { onResumeByConnection(state.truthy()); })));
    // Without an entry object both ids are empty strings.
    const EntryObject::InitValues values =
        Def::MAIN ? Def::MAIN->initValues : EntryObject::InitValues{};
    PlaPushSupport::defineWithGameThrive(values.gameThriveId, values.googleId);
}

void Core::load() {
    Tes::t("-- Load", NAME);
    const std::shared_ptr<PlaLoadList>& tracker = listLoad_;
    DynValue audio = tracker->dataCallsFor("audioData");
    audio.asBag().set("callFileProgress", tracker->callProgressFor("audio"));
    audio.asBag().set("callFileComplete", tracker->callCompleteFor("audio"));

    DynValue param = tracker->dataCallsFor("global");
    PropertyBag& options = param.asBag();
    options.set("paramValue", tracker->dataCallsFor("values"));
    // The same bag that dataValues() returns, so the loaded values become readable there; it
    // survives loadComplete, which drops the tracker alone.
    options.set("targetValue", DynValue(dataValues_));
    options.set("paramAudio", audio);
    options.set("paramText", tracker->dataCallsFor("text"));
    options.set("paramImage", tracker->dataCallsFor("bitmapData"));
    LuIntegration::loadGlobal("global/data/global.xml", param);

    // The image list is registered, then its group "global" loaded, then "gpuImage" completes.
    const DynValue loadGroup = DynValue(makeFunction(
        [](DynValue group, DynValue options) { Lu2StrBitmap::load(group.text(), options); }));
    const DynValue loadGlobalGroup = DynValue(LuFunction::create(
        loadGroup,
        DynValue::list(
            {"global", DynValue::bag({{"callComplete", tracker->callCompleteFor("gpuImage")}})})));
    Lu2StrIntegration::loadTexture("global/data/imageStr.xml",
                                   DynValue::bag({{"callDataComplete", loadGlobalGroup}}));
}

void Core::reset() {
    StaticReset::resetAll();
}

void Core::forgetTheStart() {
    listLoad_.reset();
    dataValues_.reset();
}

void Def::reset() {
    Def::CURRENT_CORE.reset();
    Def::MAIN.reset();
    Def::STAGE.reset();
    Def::SCREEN.reset();
    Def::ROOT.reset();
    Def::STAGE_WIDTH = 1280;
    Def::STAGE_HEIGTH = 800;
    Def::FRAME_RATE = 0;
    Def::IS_MOBILE = false;
    Def::IS_GPU = false;
}

void Core::loadComplete() {
    Tes::t("-- Load End --", NAME);
    // Completions still under way reach the dropped tracker harmlessly: their call values
    // keep it alive.
    listLoad_.reset();
    // The tracker is dropped first, so listLoad() is already null when the application starts. An
    // empty initClass is skipped because calling an empty std::function throws.
    if (Def::MAIN && Def::MAIN->initClass) {
        Def::MAIN->initClass();
    }
}

void Core::onPause() {
    Def::STAGE->setFrameRate(PAUSED_FRAME_RATE);
    callCurrentCore("onPause");
    PlaLayerManager::callForEach("callPause");
    // Volume 0 silences whatever else is playing, while the music group is stopped outright. Too
    // keeps the current music's name, so it can be started again after onResume.
    LuAudio::setVolume(0);
    LuAudio::stopGroup(Def::AUDIO_MUSIC_ID);
}

void Core::onResume() {
    Def::STAGE->setFrameRate(Def::FRAME_RATE);
    callCurrentCore("onResume");
    PlaLayerManager::callForEach("callResume");
    LuAudio::setVolume(100);
    // The music comes back at the user's next touch, never by itself.
    auto id = std::make_shared<std::string>();
    *id = LuEvent::addGlobalEvent(DynValue(makeFunction([id] {
                                      // The id is known only after addGlobalEvent returns, so the
                                      // listener reads it from the shared string at touch time and
                                      // then removes itself.
                                      Too::playMusic();
                                      LuEvent::removeGlobalEvent("mouseDown", {}, *id);
                                  })),
                                  "mouseDown");
}

void Core::onResumeByConnection(bool state) {
    // Runs for a lost connection as well as a regained one: state is passed on either way, and the
    // core hears of it before the layers and Lu2Social.
    callCurrentCore("onResumeByConnection", {state});
    PlaLayerManager::callForEach("callResumeByConnection", "", {state});
    Lu2Social::setConnexion(state);
}
