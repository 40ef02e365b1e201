#include "appDef_ZZZ/ZZZCore.h"

#include "appDef_ZZZ/ZZZEntryFile.h"
#include "appDef_ZZZ/ZZZIdentity.h"
#include "appDef_ZZZ/ZZZLoadWatch.h"
#include "appDef_ZZZ/ZZZVal.h"
#include "appDef_ZZZ/ZZZView.h"
#include "base/object/StaticReset.h"
#include "platform/Stage.h"
#include "plug/Tes.h"
#include "plug/element/PlaStandardElement.h"
#include "plug/load/PlaLoadList.h"
#include "plug/system/PlaAlertDisplay.h"
#include "root/Def.h"
#include "root/Too.h"
#include "root/object/PlaScreenValue.h"
#include "root/process/PlaLayerManager.h"
#include "vexa/bilumo/net/Lu2Social.h"
#include "vexa/bilumoStr/Lu2StrAnimator.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrEvent.h"
#include "vexa/bilumoStr/Lu2StrIntegration.h"
#include "vexa/bilumoStr/Lu2StrText.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuString.h"
#include "vexa/lumo/data/LuIntegration.h"
#include "vexa/lumo/display/LuText.h"
#include "vexa/lumo/ges/LuMouse.h"
#include "vexa/lumo/ges/LuTouch.h"
#include "vexa/lumo/media/LuAudio.h"
#include "vexa/lumo/media/LuImage.h"
#include "vexa/lumo/media/LuXML.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

const StaticReset::Registration forgetsTheLoad(&ZZZCore::reset);

// The picture group of the first layer (its idBitmap).
constexpr std::string_view FIRST_LAYER_PICTURES = "scene";

// The core as the start-up sees it: the receiver of pause, resume and connectivity news.
class ZZZCoreObject : public FrameworkObject {
public:
    std::string_view kindName() const override { return "ZZZCore"; }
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

DynValue callOf(std::function<void()> operation) {
    return DynValue(makeFunction(std::move(operation)));
}

// The entries of a converted list that stand for its elements, in a stable copy: the calls
// made for them may change the bag.
std::vector<std::pair<std::string, DynValue>> entriesOf(const dyn::BagRef& bag) {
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

// Counts down the files of one tracker entry and completes it with the last.
class CountDown {
public:
    CountDown(std::string entry, std::size_t count) : entry_(std::move(entry)), count_(count) {}
    void one() {
        if (count_ > 0 && --count_ == 0 && ZZZCore::listLoad()) {
            ZZZCore::listLoad()->completeLoad(entry_);
        }
    }

private:
    std::string entry_;
    std::size_t count_;
};

void complete(std::string_view entry) {
    if (ZZZCore::listLoad()) {
        ZZZCore::listLoad()->completeLoad(entry);
    }
}

// Writes the report of a file of the load that cannot be used, and fails the load with it.
void reportBrokenFile(std::string_view function, const DynValue& lines) {
    ZZZLoadWatch::fail(LuMisc::tError(ZZZCore::NAME, function, lines));
}

} // namespace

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
    dataValues_ = std::make_shared<PropertyBag>();
    dataAnim_ = std::make_shared<PropertyBag>();
    dataFont_ = std::make_shared<PropertyBag>();
    dataBuild_ = std::make_shared<PropertyBag>();
    dataList_ = std::make_shared<PropertyBag>();
    dataIdentity_ = std::make_shared<PropertyBag>();
    isLoadComplete_ = false;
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
    LuXML::pathInit = ZZZVal::PATH;
    LuImage::pathInit = ZZZVal::PATH;
    LuAudio::pathInit = ZZZVal::PATH;
    LuIntegration::trigger().image = false;
    Too::loadStandardAssets(Too::LOAD_VERSION_FULL_1_0, listLoad_,
                            DynValue::bag({{"targetValue", DynValue(dataValues_)},
                                           {"callValueComplete", callOf(loadValuesComplete)},
                                           {"callImageComplete", callOf(loadImagesComplete)}}));
}

void ZZZCore::loadValuesComplete() {
    const DynValue xml = dataValues_->get("xml");
    if (xml.isBag()) {
        for (const auto& [key, entry] : entriesOf(xml.bagRef())) {
            const auto file = ZZZEntryFile::named("xml", key, entry, "path", "loadValuesComplete");
            if (!file) {
                continue;
            }
            auto received = [path = *file, entry = entry](DynValue data) {
                const std::string target = entry.get("target").text();
                if (dyn::BagRef* slot = dataSlot(target); slot && data.isBag()) {
                    *slot = data.bagRef();
                } else {
                    LuMisc::tError(
                        NAME, "loadAssetsComplete",
                        DynValue::list({"Le XML au chemin : " + path + " a bien été chargé.",
                                        "mais le script principal ne possède pas "
                                        "d'objet au nom " +
                                            target + " pour recevoir les données."}));
                }
                const DynValue call = entry.get("call");
                if (call.truthy()) {
                    if (LoadOperation operation = loadOperation(call.text())) {
                        operation();
                    } else {
                        LuMisc::tError(
                            NAME, "loadAssetsComplete",
                            DynValue::list({"Le XML au chemin : " + path + " a bien été chargé.",
                                            "mais le script principal ne possède "
                                            "pas de fonction " +
                                                call.text() + "() à appeler."}));
                    }
                }
                complete(entry.get("load").text());
            };
            LuXML::load(*file, makeFunction(received),
                        DynValue::bag({{"conversion", entry.get("conversion")}}));
        }
    }
    complete("values");
}

void ZZZCore::loadImagesComplete() {
    // Registered first: the completion may carry the tracker over 85 %, which loads "UI".
    Lu2StrIntegration::defineTexture(LuIntegration::listData().get("image"), DynValue::bag());
    // The pictures of the first opening are read and decoded, straight into their textures,
    // while the rest of the chain loads; its loads then find them ready, in the order and at
    // the moments they always come.
    Lu2StrBitmap::readAhead(ZZZVal::BITMAP_GLOBAL);
    Lu2StrBitmap::readAhead(FIRST_LAYER_PICTURES);
    complete("bitmapData");
}

void ZZZCore::loadDataAnim() {
    listLoad_->addLoad("animationSpriteSheets");
    std::vector<DynValue> sheets;
    for (const auto& [key, entry] : entriesOf(dataAnim_)) {
        if (!entry.get("path").isNullish() && !entry.get("idAnimation").isNullish()) {
            sheets.push_back(entry);
        }
    }
    if (sheets.empty()) {
        complete("animationSpriteSheets");
        return;
    }
    auto countDown = std::make_shared<CountDown>("animationSpriteSheets", sheets.size());
    for (const DynValue& sheet : sheets) {
        auto received = [sheet, countDown](DynValue document) {
            Lu2StrAnimator::addAtlas(sheet.get("name").text(), sheet.get("idAnimation").text(),
                                     sheet.get("idImage").text(), sheet.get("groupImage").text(),
                                     document);
            countDown->one();
        };
        LuXML::load(sheet.get("path").text(), {},
                    DynValue::bag({{"callXML", makeFunction(received)}}));
    }
}

void ZZZCore::loadDataFont() {
    const auto fonts = entriesOf(dataFont_);
    if (fonts.empty()) {
        complete("font");
        return;
    }
    for (const auto& [name, entry] : fonts) {
        if (!ZZZEntryFile::named("font", name, entry, "data", "loadDataFont") ||
            !ZZZEntryFile::named("font", name, entry, "image", "loadDataFont")) {
            return;
        }
    }
    for (const auto& [name, entry] : fonts) {
        // Parsed while the pages load; loadFont reads it again and takes what was parsed.
        LuXML::readAhead(entry.get("data").text());
        Lu2StrBitmap::add(name, "font", LuImage::pathInit + entry.get("image").text());
    }
    Lu2StrBitmap::load("font", DynValue::bag({{"callComplete", callOf(loadFont)}}));
}

void ZZZCore::loadFont() {
    const auto fonts = entriesOf(dataFont_);
    auto countDown = std::make_shared<CountDown>("font", fonts.size());
    for (const auto& [name, entry] : fonts) {
        auto received = [name = name, entry = entry, countDown](DynValue description) {
            const std::shared_ptr<display::Texture> page =
                Lu2StrBitmap::getTexture(name, "font")->texture();
            if (!page || page->width() <= 0) {
                reportBrokenFile("loadFont", "La page de la police « " + name +
                                                 " » n'a pas pu être chargée : " +
                                                 LuImage::pathInit + entry.get("image").text());
                return;
            }
            // A description that gives no font is reported by the text manager.
            if (Lu2StrText::addBitmapFont(page, description,
                                          LuXML::pathInit + entry.get("data").text())) {
                countDown->one();
            }
        };
        LuXML::load(entry.get("data").text(), {},
                    DynValue::bag({{"callXML", makeFunction(received)}}));
    }
}

void ZZZCore::loadDataBuild() {
    const auto builds = entriesOf(dataBuild_);
    if (builds.empty()) {
        complete("builds");
        return;
    }
    auto countDown = std::make_shared<CountDown>("builds", builds.size());
    for (const auto& [key, entry] : builds) {
        const auto file = ZZZEntryFile::named("build", key, entry, "path", "loadDataBuild");
        if (!file) {
            continue;
        }
        auto received = [target = entry.get("target").text(), countDown](DynValue data) {
            if (dyn::BagRef* slot = dataSlot(target); slot && data.isBag()) {
                *slot = data.bagRef();
            }
            countDown->one();
        };
        LuXML::load(*file, makeFunction(received),
                    DynValue::bag({{"conversion", entry.get("conversion")}}));
    }
}

void ZZZCore::loadAssetsComplete() {
    if (ZZZLoadWatch::hasFailed()) {
        return;
    }
    ZZZView::defineLayers();
    PlaLayerManager::callOnEach("defineBeforeLoad");
    PlaLayerManager::callOnEach("defineBeforeLoad", Def::LAYER_WINDOW);
    Lu2StrBitmap::load(ZZZVal::BITMAP_GLOBAL,
                       DynValue::bag({{"callComplete", callOf(loadAssetsComplete_step2)}}));
}

void ZZZCore::loadAssetsComplete_step2() {
    const DynValue layerLoaded = callOf([] {
        completeWhenPicturesAreIn("bitmapFirstLayer",
                                  {ZZZVal::BITMAP_GLOBAL, FIRST_LAYER_PICTURES});
    });
    PlaLayerManager::openLayerDirect(ZZZView::initLayer(), "open", layerLoaded,
                                     callOf(defineAtStart));
}

void ZZZCore::completeWhenPicturesAreIn(std::string_view entry,
                                        std::initializer_list<std::string_view> groups) {
    for (std::string_view groupName : groups) {
        const std::shared_ptr<Lu2StrTextureGroup> group = Lu2StrBitmap::getGroup(groupName);
        if (!group) {
            continue;
        }
        for (const std::shared_ptr<Lu2StrTexture>& record : group->listTexture()) {
            if (!record->texture() || record->texture()->width() <= 0) {
                reportBrokenFile("completeWhenPicturesAreIn",
                                 "L'image « " + record->id() + " » du groupe « " +
                                     std::string(groupName) +
                                     " » n'a pas pu être chargée : " + record->path());
                return;
            }
        }
    }
    complete(entry);
}

void ZZZCore::loadComplete() {
    if (ZZZLoadWatch::hasFailed()) {
        return;
    }
    Tes::t("-- Load End --", NAME);
    ZZZLoadWatch::stop();
    isLoadComplete_ = true;
    defineAfterLoad();
}

void ZZZCore::defineAfterLoad() {
    Too::applyLanguage(std::string(ZZZVal::LANGUAGE_DEFAULT));
    ZZZView::defineStandard();
    ZZZIdentity::define();
    defineConnections();
    PlaAlertDisplay::defineRate(ZZZIdentity::storeAddress());
    askForRating();
    PlaLayerManager::callOnEach("define");
    PlaLayerManager::callOnEach("define", Def::LAYER_WINDOW);
}

void ZZZCore::defineConnections() {
    Lu2Social::define();
    Lu2Social::facebook().id = ZZZIdentity::facebookAppId();
    // Without an id, Facebook shares need no start.
    if (!Lu2Social::facebook().id.empty()) {
        Lu2Social::facebookConnexionOnMobile();
    }
}

void ZZZCore::askForRating() {
    // The five parts of "rateBox", the spaces around each ";" kept.
    const DynValue rateBox = Too::getText().get("rateBox");
    std::vector<std::string> parts =
        LuString::split(rateBox.isNullish() ? std::string() : rateBox.text(), ";");
    parts.resize(std::max<std::size_t>(parts.size(), 5));
    PlaAlertDisplay::showRate(parts[0], parts[1], parts[2], parts[3], parts[4]);
}

void ZZZCore::defineAtStart() {
    // A load that stopped on a file keeps its splash, whose report says why.
    if (!isLoadComplete_) {
        return;
    }
    listLoad_->clean();
    PlaStandardElement::removeSplash();
}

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
