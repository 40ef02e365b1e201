// The classic display's part of a layer's opening and close: its per-layer picture requests and
// its picture group go to the classic picture manager, and the layer is ready once every
// request has come in.
#include "display/DisplayObjectContainer.h"
#include "root/object/PlaLayer.h"
#include "root/object/PlaLayerGroup.h"
#include "root/process/PlaLayerManager.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/media/LuImage.h"
#include "vexa/lumo/media/object/LuBitmap.h"
#include "vexa/lumo/media/object/LuBitmapContain.h"
#include "vexa/lumo/media/object/LuBitmapGroup.h"

#include <algorithm>

namespace {

// Where one opening's loads stand.
struct Opening {
    // While the requests are being made, completions that arrive at once only count down.
    bool issuing = true;
    // Without per-layer requests, the layer waits for its whole picture group.
    bool waitsForGroup = false;
    bool passed = false;
};

// The one batch of a layer's loads: its completion waits for them and for no others.
std::string batchId(const PlaLayer& layer) {
    const auto group = layer.group();
    return "PlaLayer_" + layer.name() + "_" + (group ? group->name() : std::string());
}

bool isGroupLoading(std::string_view name) {
    const auto group = LuImage::getGroup(name);
    if (!group) {
        return false;
    }
    const auto bitmaps = group->bitmaps();
    return std::any_of(bitmaps.begin(), bitmaps.end(),
                       [](const auto& bitmap) { return bitmap->info().isLoaded; });
}

struct Request {
    std::string name;
    std::string group;
};

Request requestOf(const DynValue& entry) {
    return {entry.get("name").text(), entry.get("group").text()};
}

DynValue onceCall(std::function<void()> call) {
    auto done = std::make_shared<bool>(false);
    return DynValue(makeVariadicFunction([done, call = std::move(call)](const dyn::List&) {
        if (!*done) {
            *done = true;
            call();
        }
        return DynValue();
    }));
}

} // namespace

void PlaLayerManager::loadClassicImages(const LayerRef& layer, const std::string& transition,
                                        std::uint64_t chain) {
    // Copies: a completion may change the layer's requests.
    const dyn::List contains = layer->listBitmapContain().asList();
    const dyn::List images = layer->listBitmap().asList();
    const std::size_t requests = contains.size() + images.size();
    layer->setNumberBitmap(static_cast<int>(requests));

    const auto state = std::make_shared<Opening>();
    const std::weak_ptr<PlaLayer> weak = layer;
    const auto tryReady = [weak, transition, chain, state] {
        const LayerRef held = weak.lock();
        if (!held || state->issuing || state->waitsForGroup || state->passed ||
            !held->isChain(chain) || held->hasBitmapToLoad()) {
            return;
        }
        state->passed = true;
        ready(held, transition, chain);
    };
    // Each request counts down once, when its picture has come in or has failed.
    const auto countDown = [weak, chain, tryReady] {
        return onceCall([weak, chain, tryReady] {
            const LayerRef held = weak.lock();
            if (held && held->isChain(chain)) {
                held->removeOneNumberBitmap();
                tryReady();
            }
        });
    };
    const std::string idLoad = batchId(*layer);
    const auto loadOptions = [&idLoad](const DynValue& down) {
        return DynValue::bag({{"idLoad", idLoad}, {"callComplete", down}, {"callError", down}});
    };

    for (const DynValue& entry : contains) {
        const Request request = requestOf(entry);
        const DynValue down = countDown();
        const auto contain = entry.get("contain").as<display::DisplayObjectContainer>();
        const auto bitmap = LuImage::getBitmap(request.name, request.group);
        const auto registered = bitmap && contain ? bitmap->getContainOf(*contain) : nullptr;
        // Shown already, or loading for another request: nothing to wait for from here.
        if (!registered || registered->bitmap() ||
            !LuImage::applyContain(request.name, request.group, contain, loadOptions(down))) {
            LuFunction::directCall(down);
        }
    }
    for (const DynValue& entry : images) {
        const Request request = requestOf(entry);
        const DynValue down = countDown();
        const auto bitmap = LuImage::getBitmap(request.name, request.group);
        DynValue options = loadOptions(down);
        options.asBag().set("direct", true);
        if (!bitmap || bitmap->pro().bitmapData ||
            !LuImage::applyBitmap(request.name, request.group, options)) {
            LuFunction::directCall(down);
        }
    }
    const std::string& group = layer->idBitmap();
    if (!group.empty()) {
        DynValue options = DynValue::bag({{"idLoad", idLoad}});
        if (requests == 0) {
            options.asBag().set("callCompleteGroup", DynValue(makeFunction([state, tryReady] {
                                    if (!state->issuing) {
                                        state->waitsForGroup = false;
                                        tryReady();
                                    }
                                })));
        }
        LuImage::applyGroup(group, options);
        // Pictures that came from the cache at once count as in; those still reading are
        // waited for.
        state->waitsForGroup = requests == 0 && isGroupLoading(group);
    }
    state->issuing = false;
    tryReady();
}

void PlaLayerManager::releaseClassicImages(const PlaLayer& layer) {
    for (const DynValue& entry : dyn::List(layer.listBitmapContain().asList())) {
        const Request request = requestOf(entry);
        LuImage::cleanContain(request.name, request.group,
                              entry.get("contain").as<display::DisplayObjectContainer>());
    }
    for (const DynValue& entry : dyn::List(layer.listBitmap().asList())) {
        const Request request = requestOf(entry);
        LuImage::cleanBitmap(request.name, request.group);
    }
    if (!layer.idBitmap().empty() && LuImage::getGroup(layer.idBitmap())) {
        LuImage::cleanGroup(layer.idBitmap());
    }
}
