/*
 * Starts the application's load and holds its shared state: the data bags, the load tracker and
 * the completion flag, all static. The start-up calls init, which makes fresh state, sets the
 * framework's globals and then asks for the standard assets. From there the work goes on in
 * callbacks, some handed to the asset loader and two to the tracker. The reset function drops
 * everything again, and the lookups by name give null for a bag that is not there.
 */
#include "appDef_ZZZ/ZZZCore.h"

#include "appDef_ZZZ/ZZZLoadWatch.h"
#include "appDef_ZZZ/ZZZVal.h"
#include "appDef_ZZZ/ZZZView.h"
#include "base/object/StaticReset.h"
#include "platform/Stage.h"
#include "plug/Tes.h"
#include "plug/load/PlaLoadList.h"
#include "root/Def.h"
#include "root/Too.h"
#include "root/object/PlaScreenValue.h"
#include "vexa/bilumoStr/Lu2StrEvent.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/data/LuIntegration.h"
#include "vexa/lumo/ges/LuMouse.h"
#include "vexa/lumo/ges/LuTouch.h"
#include "vexa/lumo/media/LuAudio.h"
#include "vexa/lumo/media/LuImage.h"
#include "vexa/lumo/media/LuXML.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// Constructed during static initialisation, so reset is registered before main begins.
const StaticReset::Registration forgetsTheLoad(&ZZZCore::reset);

// The core as the start-up sees it: the receiver of pause, resume and connectivity news.
class ZZZCoreObject : public FrameworkObject {
public:
    std::string_view kindName() const override { return "ZZZCore"; }
    // The table is built at the first call and shared by all instances. Its operations ignore the
    // object they are called on and forward to the static functions, so the receiver needs no
    // state.
    const MemberTable& members() const override {
        static const PropertyTable<ZZZCoreObject> table =
            PropertyTable<ZZZCoreObject>()
                .operation("onPause", [](ZZZCoreObject&) { ZZZCore::onPause(); })
                .operation("onResume", [](ZZZCoreObject&) { ZZZCore::onResume(); })
                .operation("onResumeByConnection", [](ZZZCoreObject&, DynValue state) {
                    ZZZCore::onResumeByConnection(state.truthy());
                });
        return table;
    }
};

} // namespace

DynValue ZZZCore::callOf(std::function<void()> operation) {
    return DynValue(makeFunction(std::move(operation)));
}

// Keeps just the entries whose value is itself a bag: {a: {...}, b: 3} gives only a. A null bag
// gives an empty list. The entries are copied out, so a caller can change the bag while going
// through them.
std::vector<std::pair<std::string, DynValue>> ZZZCore::entriesOf(const dyn::BagRef& bag) {
    std::vector<std::pair<std::string, DynValue>> entries;
    if (bag) {
        for (const auto& [key, value] : *bag) {
            if (value.isBag()) {
                entries.emplace_back(key, value);
            }
        }
    }
    return entries;
}

// A completion that arrives when there is no tracker, before init or after reset, is ignored.
void ZZZCore::complete(std::string_view entry) {
    if (listLoad_) {
        listLoad_->completeLoad(entry);
    }
}

void ZZZCore::reportBrokenFile(std::string_view function, const DynValue& lines) {
    ZZZLoadWatch::fail(LuMisc::tError(NAME, function, lines));
}

// The table holds the addresses of the static references, not the bags, so it stays valid when
// init or reset replaces them. An unknown name and a known one whose bag is null both give
// nullptr.
dyn::BagRef* ZZZCore::dataSlot(std::string_view name) {
    static const std::array<std::pair<std::string_view, dyn::BagRef*>, 5> slots = {
        {{"dataAnim", &dataAnim_},
         {"dataFont", &dataFont_},
         {"dataBuild", &dataBuild_},
         {"dataList", &dataList_},
         {"dataIdentity", &dataIdentity_}}};
    for (const auto& [slotName, slot] : slots) {
        if (slotName == name && *slot) {
            return slot;
        }
    }
    return nullptr;
}

// Fewer names than dataSlot knows: "dataList" and "dataIdentity" have a slot but no operation, so
// they give nullptr here, and the result must be checked before it is called.
ZZZCore::LoadOperation ZZZCore::loadOperation(std::string_view name) {
    static const std::array<std::pair<std::string_view, LoadOperation>, 3> operations = {
        {{"loadDataAnim", &loadDataAnim},
         {"loadDataFont", &loadDataFont},
         {"loadDataBuild", &loadDataBuild}}};
    for (const auto& [operationName, operation] : operations) {
        if (operationName == name) {
            return operation;
        }
    }
    return nullptr;
}

void ZZZCore::init() {
    // New bags rather than emptied ones: whoever still holds a reference from an earlier init
    // keeps the old contents, apart from this load.
    dataValues_ = std::make_shared<PropertyBag>();
    dataAnim_ = std::make_shared<PropertyBag>();
    dataFont_ = std::make_shared<PropertyBag>();
    dataBuild_ = std::make_shared<PropertyBag>();
    dataList_ = std::make_shared<PropertyBag>();
    dataIdentity_ = std::make_shared<PropertyBag>();
    isLoadComplete_ = false;
    // Must exist before defineBeforeLoad and load, which both pass it on. It carries the two later
    // steps, loadAssetsComplete at 85 percent and loadComplete at 100, and the names of the
    // entries it follows.
    listLoad_ = std::make_shared<PlaLoadList>(
        std::string(NAME),
        DynValue::list({DynValue::bag({{"percent", 85}, {"call", callOf(loadAssetsComplete)}}),
                        DynValue::bag({{"percent", 100}, {"call", callOf(loadComplete)}})}),
        std::initializer_list<std::string_view>{"global", "values", "audioData", "audio", "text",
                                                "bitmapData", "bitmapFirstLayer", "dataAnimation",
                                                "dataFont", "font", "dataBuild", "builds"});
    // A file read to its end still counts only once it has been used.
    listLoad_->setHeldToCompletions(true);
    ZZZLoadWatch::start();

    Tes::t("-- Initialisation", NAME);
    defineBeforeLoad();
    load();
}

void ZZZCore::defineBeforeLoad() {
    Def::CURRENT_CORE = std::make_shared<ZZZCoreObject>();
    ZZZView::defineStandard(listLoad_);
    LuAudio::setVolume(ZZZVal::AUDIO_VOLUME);
    LuMouse::defineGlobalEvent();
    // Without a screen the scene size is left as it was.
    if (Def::SCREEN) {
        LuMouse::setSizeScene(Def::SCREEN->ratio());
    }
    // Every pointer event of the GPU display targets the stage, which has no parent.
    LuMouse::setHasToCheckParent(false);
    LuTouch::defineGlobalEvent(DynValue(Def::STAGE));
    Lu2StrEvent::define(Def::IS_MOBILE);
}

void ZZZCore::load() {
    Tes::t("-- Load", NAME);
    // The three path prefixes are set ahead of the asset request below, so that its first reads
    // already find them.
    LuXML::pathInit = ZZZVal::PATH;
    LuImage::pathInit = ZZZVal::PATH;
    LuAudio::pathInit = ZZZVal::PATH;
    LuIntegration::trigger().image = false;
    Too::loadStandardAssets(Too::LOAD_VERSION_FULL_1_0, listLoad_,
                            DynValue::bag({{"targetValue", DynValue(dataValues_)},
                                           {"callValueComplete", callOf(loadValuesComplete)},
                                           {"callImageComplete", callOf(loadImagesComplete)}}));
}

// Leaves the references null, not empty, until the next init; complete, dataSlot and entriesOf all
// allow for that.
void ZZZCore::reset() {
    ZZZLoadWatch::stop();
    dataValues_.reset();
    dataAnim_.reset();
    dataFont_.reset();
    dataBuild_.reset();
    dataList_.reset();
    dataIdentity_.reset();
    listLoad_.reset();
    isLoadComplete_ = false;
}
