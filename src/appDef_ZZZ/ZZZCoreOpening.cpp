#include "appDef_ZZZ/ZZZCore.h"
#include "appDef_ZZZ/ZZZIdentity.h"
#include "appDef_ZZZ/ZZZLoadWatch.h"
#include "appDef_ZZZ/ZZZVal.h"
#include "appDef_ZZZ/ZZZView.h"
#include "plug/Tes.h"
#include "plug/element/PlaStandardElement.h"
#include "plug/load/PlaLoadList.h"
#include "plug/system/PlaAlertDisplay.h"
#include "root/Def.h"
#include "root/Too.h"
#include "root/process/PlaLayerManager.h"
#include "vexa/bilumo/net/Lu2Social.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/lumo/core/LuString.h"

#include <algorithm>
#include <vector>

// The load's last steps: at 85 % the layers and the opening of the first one, at 100 % the
// language, the social networks, the rating prompt and the scenes' definitions.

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
    // Asked once the screen has arrived, so that the prompt stands over it, not the splash.
    askForRating();
}
