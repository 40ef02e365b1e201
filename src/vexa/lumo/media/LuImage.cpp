/*
 * Registers pictures and the containers that show them, and undoes both. A picture tracks its
 * containers in three lists: `listContain` for the registered ones, `listContainTarget` for those
 * waiting for pixels, and `listContainActual` for those showing it. The add and apply operations
 * feed `load`, which moves containers from waiting to showing. Cleaning takes elements off display
 * and may free the pixels but keeps the registration, while removing also forgets the container or
 * picture. Operations by name resolve through `findGroup` and `findBitmap`, which report a miss
 * and return null, so callers only test the result.
 */
#include "vexa/lumo/media/LuImage.h"

#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuObject.h"
#include "base/object/ParamBag.h"
#include "base/object/StaticReset.h"
#include "vexa/lumo/media/object/LuBitmap.h"
#include "vexa/lumo/media/object/LuBitmapContain.h"
#include "vexa/lumo/media/object/LuBitmapGroup.h"
#include "vexa/lumo/media/object/LuBitmapLoader.h"

#include <algorithm>

namespace {

const StaticReset::Registration forgetsThePictures(&LuImage::reset);

std::string quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

// The caller's bag, completed in place, or a new one.
DynValue completed(const DynValue& param, const DynValue& defaults) {
    // The defaults land in the caller's own bag, so a bag reused for a second call brings along
    // those of the first.
    return LuObject::defineByDefault(bagOrNew(param), defaults);
}

bool isDirect(const DynValue& options) {
    return options.get("direct").truthy();
}

} // namespace

bool LuImage::addGroup(std::string_view name, const DynValue& param) {
    // An existing group keeps its options; `param` is ignored then.
    if (groups_.contains(name)) {
        return false;
    }
    const DynValue options = completed(
        param,
        DynValue::bag(
            {{"smooth", false}, {"width", 0}, {"height", 0}, {"sizeMax", 0}, {"sizeMin", 0}}));
    groups_.emplace(std::string(name), std::make_shared<LuBitmapGroup>(std::string(name), options));
    return true;
}

bool LuImage::add(std::string_view name, std::string_view group, std::string_view path,
                  const DynValue& param) {
    // The result does not matter: whether the group is new or was there before, `getGroup` finds
    // it next.
    addGroup(group);
    const std::shared_ptr<LuBitmapGroup> owner = getGroup(group);
    if (const BitmapRef existing = owner->getBitmap(name)) {
        LuMisc::tError(
            CLASS_NAME, "add",
            DynValue::list(
                {"L'Image de nom " + quoted(name) + " existe déjà dans le groupe " + quoted(group),
                 "son lien est : " + existing->info().path, "lien tenté : " + std::string(path)}));
        return false;
    }
    const DynValue options = completed(param, DynValue::bag({{"active", true}}));
    // The prefix is joined in at registration, so changing `pathInit` later leaves pictures
    // already added on their old path.
    auto bitmap = std::make_shared<LuBitmap>(
        LuBitmapInfo{pathInit + std::string(path), std::string(name), std::string(group)}, options);
    owner->setBitmap(std::string(name), bitmap);
    // The picture must be in its group by now. No container waits yet, and `load` goes ahead only
    // because the same `direct` reaches it through the merged options.
    if (isDirect(options) || isDirect(owner->param())) {
        load(bitmap, nullptr, {});
    }
    return true;
}

bool LuImage::addContain(const DynValue& target, std::string_view image, std::string_view group,
                         const DynValue& param) {
    const std::string place = "Pour l'image " + quoted(image) + " dans " + quoted(group);
    if (!target.truthy()) {
        LuMisc::tError(
            CLASS_NAME, "addContain",
            DynValue::list({place, "Le target ne doit pas être " + target.text() + "."}));
        return false;
    }
    const ContainerRef container = target.as<display::DisplayObjectContainer>();
    if (!container) {
        LuMisc::tError(CLASS_NAME, "addContain",
                       DynValue::list({place, "Le type du target " + LuMisc::typeOf(target) +
                                                  " n'est pas utilisable comme conteneur."}));
        return false;
    }
    const BitmapRef bitmap = findBitmap("addContain", image, group);
    if (!bitmap) {
        return false;
    }
    // Answers true although nothing is added, so that `applyContainDirect` can go on to load for a
    // container registered earlier.
    if (bitmap->getContainOf(*container)) {
        LuMisc::tError(
            CLASS_NAME, "addContain",
            DynValue::list({"Le target de type " + target.text() + " existe déjà dans l'élément ",
                            quoted(image) + " du groupe " + quoted(group)}));
        return true;
    }
    // With `direct` true the container is filled as soon as the picture is in; a caller's false
    // makes it wait for the whole batch.
    const DynValue options = completed(param, DynValue::bag({{"active", true}, {"direct", true}}));
    bitmap->listContain().push_back(std::make_shared<LuBitmapContain>(
        LuBitmapContainInfo{std::string(group), std::string(image)}, container, options));
    return true;
}

bool LuImage::applyGroup(std::string_view name, const DynValue& param) {
    const std::shared_ptr<LuBitmapGroup> group = findGroup("applyGroup", name);
    if (!group) {
        return false;
    }
    bool any = false;
    for (const BitmapRef& bitmap : group->bitmaps()) {
        if (bitmap->active()) {
            // `load` stands first in the expression: the other way round, the first true would
            // short-circuit and leave the remaining pictures unloaded.
            any = load(bitmap, nullptr, param) || any;
        }
    }
    // No load of this call will report, so the caller is answered here. A picture already being
    // read counts as not started, because `load` returns false for it.
    if (!any) {
        LuFunction::directCall(param.get("callComplete"));
    }
    return any;
}

bool LuImage::applyBitmap(std::string_view name, std::string_view group, const DynValue& param) {
    const BitmapRef bitmap = findBitmap("applyBitmap", name, group);
    return bitmap && load(bitmap, nullptr, param);
}

bool LuImage::applyContain(std::string_view name, std::string_view group,
                           const ContainerRef& contain, const DynValue& param) {
    const BitmapRef bitmap = findBitmap("applyContain", name, group);
    if (!bitmap || !contain) {
        return false;
    }
    const ContainRef registered = bitmap->getContainOf(*contain);
    if (!registered) {
        LuMisc::tError(CLASS_NAME, "applyContain",
                       DynValue::list({"Pour l'image " + quoted(name) + " dans " + quoted(group),
                                       "Le target " + DynValue(contain).text() +
                                           " n'est pas enregistré comme conteneur."}));
        return false;
    }
    return load(bitmap, registered, param);
}

bool LuImage::applyContainDirect(std::string_view name, std::string_view group,
                                 const ContainerRef& contain, const DynValue& param) {
    // One bag serves as the container's options and the load's, so the container learns
    // that it goes with its picture.
    const DynValue options = bagOrNew(param);
    // For a container registered earlier, `addContain` returns before storing the options; they
    // then serve this load alone, and the container keeps its first ones.
    if (!addContain(contain ? DynValue(contain) : DynValue::null(), name, group, options)) {
        return false;
    }
    LuObject::defineByDefault(
        options, DynValue::bag({{"active", false}, {"direct", true}, {"autoRemove", true}}));
    return applyContain(name, group, contain, options);
}

std::shared_ptr<LuBitmapGroup> LuImage::getGroup(std::string_view name) {
    const auto found = groups_.find(name);
    return found == groups_.end() ? nullptr : found->second;
}

LuImage::BitmapRef LuImage::getBitmap(std::string_view name, std::string_view group) {
    return findBitmap("getBitmap", name, group);
}

std::shared_ptr<LuBitmapGroup> LuImage::findGroup(std::string_view function,
                                                  std::string_view name) {
    std::shared_ptr<LuBitmapGroup> group = getGroup(name);
    if (!group) {
        LuMisc::tError(CLASS_NAME, function, "Le groupe " + quoted(name) + " n'existe pas.");
    }
    return group;
}

LuImage::BitmapRef LuImage::findBitmap(std::string_view function, std::string_view name,
                                       std::string_view group) {
    const std::shared_ptr<LuBitmapGroup> owner = findGroup(function, group);
    if (!owner) {
        return nullptr;
    }
    BitmapRef bitmap = owner->getBitmap(name);
    if (!bitmap) {
        LuMisc::tError("LuBitmap", function,
                       "L'image " + quoted(name) + " n'existe pas dans le groupe " + quoted(group) +
                           ".");
    }
    return bitmap;
}

void LuImage::cleanGroup(std::string_view name) {
    if (const auto group = findGroup("cleanGroup", name)) {
        for (const BitmapRef& bitmap : group->bitmaps()) {
            cleanBitmapOf(bitmap, true);
        }
    }
}

void LuImage::cleanBitmap(std::string_view name, std::string_view group, bool checkContain) {
    if (const BitmapRef bitmap = findBitmap("cleanBitmap", name, group)) {
        cleanBitmapOf(bitmap, checkContain);
    }
}

void LuImage::cleanContain(std::string_view name, std::string_view group,
                           const ContainerRef& contain, bool checkBitmap) {
    const BitmapRef bitmap = findBitmap("cleanContain", name, group);
    if (!bitmap || !contain) {
        return;
    }
    // An unregistered container is passed over without a report, unlike in `applyContain`.
    if (const ContainRef registered = bitmap->getContainOf(*contain)) {
        cleanContainOf(bitmap, registered, checkBitmap);
    }
}

// `contain` must not refer to an element of the picture's own lists, since those are erased from
// below; callers that loop hand in elements of a copy.
void LuImage::cleanContainOf(const BitmapRef& bitmap, const ContainRef& contain, bool checkBitmap) {
    if (const auto& element = contain->bitmap()) {
        element->removeFromParent();
        contain->setBitmap(nullptr);
    }
    std::erase(bitmap->listContainActual(), contain);
    // The last container gone, the pixels go too, unless `direct` on the picture or its group asks
    // to keep them ready. The call back into `cleanBitmapOf` cannot loop: the list of showing
    // containers is empty by then.
    if (checkBitmap && bitmap->listContainActual().empty() && !isDirect(bitmap->param())) {
        const auto group = getGroup(bitmap->info().group);
        if (!group || !isDirect(group->param())) {
            cleanBitmapOf(bitmap, true);
        }
    }
    if (contain->param().get("autoRemove").truthy()) {
        unregister(*bitmap, *contain);
    }
}

// Does nothing for a picture without pixels, so a load still under way is not stopped here.
void LuImage::cleanBitmapOf(const BitmapRef& bitmap, bool checkContain) {
    std::shared_ptr<display::BitmapData> pixels = bitmap->pro().bitmapData;
    if (!pixels) {
        return;
    }
    if (checkContain) {
        // Runs over a copy, as each call erases from the real list. The false keeps
        // `cleanContainOf` from starting this same cleaning again.
        for (const ContainRef& contain : LuBitmap::ContainList(bitmap->listContainActual())) {
            cleanContainOf(bitmap, contain, false);
        }
    }
    // The picture leaves the cache before the search for other holders, or it could count as one
    // itself. Example: A and B share a path and both are cached. Cleaning A still finds B, so the
    // pixels stay; cleaning B then finds no one and disposes of them.
    uncache(*bitmap);
    bitmap->pro().bitmapData.reset();
    const bool shared =
        std::any_of(cacheBitmaps_.begin(), cacheBitmaps_.end(),
                    [&](const BitmapRef& cached) { return cached->pro().bitmapData == pixels; });
    if (!shared) {
        pixels->dispose();
        if (debugMode) {
            LuMisc::tNote(CLASS_NAME, "Unload = " + quoted(bitmap->info().name) + " in " +
                                          quoted(bitmap->info().group));
        }
    }
}

void LuImage::removeGroup(std::string_view name) {
    const auto group = findGroup("removeGroup", name);
    if (!group) {
        return;
    }
    for (const BitmapRef& bitmap : group->bitmaps()) {
        removeBitmap(bitmap->info().name, name);
    }
    cleanGroup(name);
    groups_.erase(groups_.find(name));
}

void LuImage::removeBitmap(std::string_view name, std::string_view group) {
    const BitmapRef bitmap = findBitmap("removeBitmap", name, group);
    if (!bitmap) {
        return;
    }
    // Over a copy, since each removal shortens the list.
    for (const ContainRef& contain : LuBitmap::ContainList(bitmap->listContain())) {
        removeContainOf(bitmap, contain, true);
    }
    // Needed for a picture with no containers or one kept by `direct`; if the loop above already
    // freed the pixels, this returns at once.
    cleanBitmapOf(bitmap, true);
    // A load still under way checks this mark in `onComplete` and drops its pixels.
    bitmap->info().isDeleted = true;
    getGroup(group)->setBitmap(std::string(name), nullptr);
}

void LuImage::removeContain(std::string_view name, std::string_view group,
                            const ContainerRef& contain, bool hasClean) {
    const BitmapRef bitmap = findBitmap("removeContain", name, group);
    if (!bitmap || !contain) {
        return;
    }
    if (const ContainRef registered = bitmap->getContainOf(*contain)) {
        removeContainOf(bitmap, registered, hasClean);
    }
}

// Without `hasClean` only the registration is forgotten: the element stays in its container, and
// later cleaning of the picture no longer reaches it.
void LuImage::removeContainOf(const BitmapRef& bitmap, const ContainRef& contain, bool hasClean) {
    if (hasClean) {
        cleanContainOf(bitmap, contain, true);
    }
    unregister(*bitmap, *contain);
}

// Compares addresses only, so it does no harm to call it twice, as happens when `cleanContainOf`
// has already unregistered an `autoRemove` container.
void LuImage::unregister(LuBitmap& bitmap, const LuBitmapContain& contain) {
    const auto same = [&](const ContainRef& held) { return held.get() == &contain; };
    std::erase_if(bitmap.listContain(), same);
    std::erase_if(bitmap.listContainTarget(), same);
    std::erase_if(bitmap.listContainActual(), same);
}

LuImage::BitmapRef LuImage::cachedFor(const std::string& path) {
    const auto found = std::find(cachePaths_.begin(), cachePaths_.end(), path);
    // The two lists run in step, so the position of the path is also that of its picture. With
    // several pictures on one path, the first one cached is returned.
    return found == cachePaths_.end() ? nullptr : cacheBitmaps_[found - cachePaths_.begin()];
}

void LuImage::uncache(const LuBitmap& bitmap) {
    // Walks from the end so that an erase shifts only entries already visited: with three entries
    // the indices are 2, 1, 0. Both lists lose the same index, which keeps them in step.
    for (std::size_t index = cacheBitmaps_.size(); index-- > 0;) {
        if (cacheBitmaps_[index].get() == &bitmap) {
            cacheBitmaps_.erase(cacheBitmaps_.begin() + static_cast<long>(index));
            cachePaths_.erase(cachePaths_.begin() + static_cast<long>(index));
        }
    }
}

// Drops the references and restores `pathInit` and `debugMode` to their initial values. It neither
// takes elements off their containers nor calls `dispose`.
void LuImage::reset() {
    groups_.clear();
    loaders_.clear();
    cachePaths_.clear();
    cacheBitmaps_.clear();
    reads_.clear();
    pathInit.clear();
    debugMode = true;
}
