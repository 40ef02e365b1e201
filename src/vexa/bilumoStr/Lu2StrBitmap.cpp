/*
 * Registers textures in named groups and loads or frees them a group at a time through one shared
 * texture service. add() records path and id; load() enqueues the records, and when the queue
 * reaches 1 finishLoad gives each its texture. The number from startLoad ties the steps together:
 * a load that is no longer current reports no progress and fills no record. A service must be set
 * before load().
 */
#include "vexa/bilumoStr/Lu2StrBitmap.h"

#include "base/object/StaticReset.h"
#include "display/DisplayObjectContainer.h"
#include "platform/Runtime.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"

#include <cmath>
#include <limits>

namespace {

const StaticReset::Registration forgetsTheTextures(&Lu2StrBitmap::reset);

constexpr std::string_view CLASS_NAME = "Lu2StrBitmap";

// The size asked for, or the element's own when absent or 0, in whole pixels; 0 (no size)
// when that is no number of pixels at all.
int copySize(const DynValue& asked, double own) {
    const double size = asked.toNumber();
    // An asked 99.2 gives 100; an asked 0 with an own size of 63.5 gives 64.
    const double pixels = std::ceil(std::isfinite(size) && size != 0 ? size : own);
    // Casting a double outside the range of int is undefined, so the range is tested first. A NaN
    // own size fails both comparisons and gives 0 too.
    const bool representable =
        pixels >= std::numeric_limits<int>::min() && pixels <= std::numeric_limits<int>::max();
    return representable ? static_cast<int>(pixels) : 0;
}

// What a finished load of `group` hands to its records, or frees when the group was unloaded
// before the load ended (nothing then holds those textures).
void finishLoad(Lu2StrTextureGroup& group, std::uint64_t load,
                const Lu2StrTextureGroup::TextureList& enqueued, display::TextureService& service,
                const DynValue& callComplete) {
    if (!group.isCurrentLoad(load)) {
        // If the group has been loaded again meanwhile, the newer load uses the same record ids,
        // so removing by id here would take its textures away.
        if (!group.isLoad()) {
            for (const std::shared_ptr<Lu2StrTexture>& record : enqueued) {
                service.removeTexture(record->id());
            }
        }
        return;
    }
    // All records are filled before callComplete runs, so the callback can already make images
    // from the group.
    for (const std::shared_ptr<Lu2StrTexture>& record : enqueued) {
        record->setTexture(service.getTexture(record->id()));
    }
    LuFunction::directCall(callComplete);
}

} // namespace

void Lu2StrBitmap::setTextureService(std::shared_ptr<display::TextureService> service, bool force) {
    // Without `force` the first service given stays in place.
    if (!service_ || force) {
        service_ = std::move(service);
    }
}

void Lu2StrBitmap::reset() {
    // This drops the registry's own references; a load under way still holds its group and
    // records.
    groups_.clear();
    service_.reset();
}

// An existing group comes back unchanged, which lets add() call this for each texture without
// losing earlier records.
std::shared_ptr<Lu2StrTextureGroup> Lu2StrBitmap::addGroup(std::string_view name) {
    auto found = groups_.find(name);
    if (found != groups_.end()) {
        return found->second;
    }
    auto group = std::make_shared<Lu2StrTextureGroup>(std::string(name));
    groups_.emplace(std::string(name), group);
    return group;
}

std::shared_ptr<Lu2StrTextureGroup> Lu2StrBitmap::getGroup(std::string_view name) {
    auto found = groups_.find(name);
    return found == groups_.end() ? nullptr : found->second;
}

std::shared_ptr<Lu2StrTexture> Lu2StrBitmap::add(std::string_view name, std::string_view group,
                                                 std::string path, bool decodesOnFirstUse) {
    // The id joins name and group, as "hero" in "menu" gives "hero_menu", so two groups can each
    // have a "hero".
    auto record = std::make_shared<Lu2StrTexture>(
        std::move(path), std::string(name) + "_" + std::string(group), decodesOnFirstUse);
    addGroup(group)->add(std::string(name), record);
    return record;
}

void Lu2StrBitmap::load(std::string_view groupName, const DynValue& param) {
    std::shared_ptr<Lu2StrTextureGroup> group = getGroup(groupName);
    if (!group) {
        reportMissingGroup("load", groupName);
        return;
    }
    // A group already loaded or still loading is left alone, and the callbacks of `param` are not
    // called.
    if (group->isLoad()) {
        return;
    }
    // Tested before startLoad, so a refused load leaves the group unmarked and can be tried again
    // once a service is set.
    if (!service_) {
        LuMisc::tError(CLASS_NAME, "load",
                       "Le groupe «" + group->name() +
                           "» ne peut pas être chargé : aucun service de textures n'a été donné.");
        return;
    }
    const std::uint64_t load = group->startLoad();
    // Textures registered from now on wait for the next load.
    Lu2StrTextureGroup::TextureList enqueued = group->listTexture();
    for (const std::shared_ptr<Lu2StrTexture>& record : enqueued) {
        service_->enqueue(record->path(), record->id(), record->decodesOnFirstUse());
    }
    // The service is held weakly: a load still under way when the registry is emptied (at
    // the program's exit) must not keep it past the display it draws with.
    service_->loadQueue([group, load, enqueued = std::move(enqueued),
                         weakService = std::weak_ptr<display::TextureService>(service_),
                         callProgress = param.get("callProgress"),
                         callComplete = param.get("callComplete")](double ratio) {
        // Progress goes out as a percentage: a ratio of 0.25 is passed as 25.
        if (group->isCurrentLoad(load)) {
            LuFunction::directCall(callProgress, {DynValue(ratio * 100)});
        }
        // callProgress has received 100 by now and may have unloaded the group, which is why
        // finishLoad checks the load number again.
        if (ratio == 1) {
            if (const std::shared_ptr<display::TextureService> service = weakService.lock()) {
                finishLoad(*group, load, enqueued, *service, callComplete);
            }
        }
    });
}

// Changes nothing in the group, so load() is still needed afterwards. A missing group or service
// is passed over silently here; load() is what reports them.
void Lu2StrBitmap::readAhead(std::string_view groupName) {
    const std::shared_ptr<Lu2StrTextureGroup> group = getGroup(groupName);
    if (!group || group->isLoad() || !service_) {
        return;
    }
    for (const std::shared_ptr<Lu2StrTexture>& record : group->listTexture()) {
        if (!record->decodesOnFirstUse()) {
            service_->readAhead(record->path());
        }
    }
}

void Lu2StrBitmap::unload(std::string_view groupName) {
    std::shared_ptr<Lu2StrTextureGroup> group = getGroup(groupName);
    if (!group) {
        reportMissingGroup("unload", groupName);
        return;
    }
    if (!group->isLoad()) {
        return;
    }
    // Marking comes first and makes a load under way stale, so finishLoad will free its textures
    // instead of handing them out.
    group->markUnloaded();
    for (const std::shared_ptr<Lu2StrTexture>& record : group->listTexture()) {
        // A record has no texture while its first load is unfinished, or when it was added after
        // the load began.
        if (record->texture()) {
            record->texture()->dispose();
        }
    }
}

std::shared_ptr<Lu2StrTexture> Lu2StrBitmap::getTexture(std::string_view name,
                                                        std::string_view group) {
    // Finding the record is enough: one that is registered but not yet loaded is returned as it
    // is, and its texture() may be null.
    if (std::shared_ptr<Lu2StrTexture> record = findTexture(name, group)) {
        return record;
    }
    LuMisc::tError(CLASS_NAME, "getTexture",
                   "La Texture «" + std::string(name) +
                       "» n'existe pas ou n'est pas chargée dans le groupe «" + std::string(group) +
                       "»");
    if (std::shared_ptr<Lu2StrTexture> fallback = findTexture(NOT_FOUND_NAME, NOT_FOUND_GROUP)) {
        return fallback;
    }
    // Without the fallback itself, an empty picture: the lookup ends here.
    auto empty = std::make_shared<Lu2StrTexture>("", std::string(NOT_FOUND_NAME) + "_" +
                                                         std::string(NOT_FOUND_GROUP));
    // This record is not registered, so each further miss reports again and builds a new one.
    empty->setTexture();
    return empty;
}

std::shared_ptr<Lu2StrImage> Lu2StrBitmap::getImage(std::string_view name, std::string_view group) {
    // The image keeps the name and group asked for, even when its texture is the substitute.
    return std::make_shared<Lu2StrImage>(getTexture(name, group)->texture(), std::string(name),
                                         std::string(group));
}

std::shared_ptr<display::RenderTexture>
Lu2StrBitmap::getTextureByCopy(const display::DisplayObject& target, const DynValue& param) {
    // Bounds are taken in the parent's coordinates, the same space that the target's own matrix
    // maps into. For bounds starting at (40, 10) the drawing is shifted by (-40, -10), which puts
    // its top left corner at the copy's origin. An asked size changes the canvas and not the
    // scale: a target 100 wide copied with width 50 is cut, not shrunk.
    const display::Rectangle bounds = target.getBounds(target.parent());
    std::shared_ptr<display::RenderTexture> copy = display::RenderTexture::create(
        platform::runtime().gpuDisplay(), copySize(param.get("width"), bounds.width),
        copySize(param.get("height"), bounds.height));
    // When no render texture could be created, nothing is drawn and the caller gets null.
    if (copy) {
        copy->draw(target, target.transformationMatrix().followedBy(
                               display::Matrix::translation(-bounds.x, -bounds.y)));
    }
    return copy;
}

std::shared_ptr<Lu2StrTexture> Lu2StrBitmap::findTexture(std::string_view name,
                                                         std::string_view group) {
    std::shared_ptr<Lu2StrTextureGroup> found = getGroup(group);
    // Silent on a miss, so getTexture can try the fallback without a second report.
    return found ? found->getTexture(name) : nullptr;
}

void Lu2StrBitmap::reportMissingGroup(std::string_view function, std::string_view group) {
    LuMisc::tError(CLASS_NAME, function, "Le groupe «" + std::string(group) + "» n'existe pas.");
}
