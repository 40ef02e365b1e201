// The load of classic pictures: reading and decoding off the main thread, progress, completion
// with the shared pixels, placement in the waiting containers, failure and its one retry.
#include "display/Bitmap.h"
#include "platform/Runtime.h"
#include "vexa/lumo/core/LuElement.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuObject.h"
#include "vexa/lumo/media/LuImage.h"
#include "vexa/lumo/media/object/LuBitmap.h"
#include "vexa/lumo/media/object/LuBitmapContain.h"
#include "vexa/lumo/media/object/LuBitmapGroup.h"
#include "vexa/lumo/media/object/LuBitmapLoader.h"

#include <algorithm>

namespace {

std::string quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

// Copies the entries of `from` over those of `into`.
void overwrite(PropertyBag& into, const DynValue& from) {
    // Anything but a bag adds nothing, so an absent `param` or group is a valid layer.
    if (from.isBag()) {
        for (const auto& [key, value] : from.asBag()) {
            into.set(key, value);
        }
    }
}

// `first`, then `second` and `third` written over it, key by key, in a new bag.
DynValue layered(const DynValue& first, const DynValue& second, const DynValue& third) {
    // A new bag, so the sources stay untouched. The last layer wins even with a falsy value:
    // `smooth` true in the first and false in the third gives false.
    DynValue result = DynValue::bag();
    overwrite(result.asBag(), first);
    overwrite(result.asBag(), second);
    overwrite(result.asBag(), third);
    return result;
}

// The call of the options, else the picture's own.
DynValue callOf(const DynValue& options, const LuBitmap& bitmap, std::string_view key) {
    const DynValue given = options.get(key);
    return given.truthy() ? given : bitmap.param().get(key);
}

bool contains(const LuBitmap::ContainList& list, const std::shared_ptr<LuBitmapContain>& contain) {
    return std::find(list.begin(), list.end(), contain) != list.end();
}

// Gives the element the container's size: both sides when both are set, else one measure
// proportionally.
void size(display::Bitmap& element, const DynValue& options) {
    // With width 100 and height 0 the element is scaled through `setScaleBy`; with 100 and 50 both
    // sides are set and the proportions may change. With no measure at all it keeps its natural
    // size. A negative or NaN measure fails the `> 0` test and counts as 0.
    const double width = options.get("width").toNumber();
    const double height = options.get("height").toNumber();
    if (width > 0 && height > 0) {
        element.setWidth(width);
        element.setHeight(height);
        return;
    }
    const DynValue sizeMax = options.get("sizeMax");
    const DynValue sizeMin = options.get("sizeMin");
    if (width > 0 || height > 0 || sizeMax.truthy() || sizeMin.truthy()) {
        LuElement::setScaleBy(DynValue(element.shared_from_this()),
                              DynValue::bag({{"width", width > 0 ? width : 0},
                                             {"height", height > 0 ? height : 0},
                                             {"max", sizeMax},
                                             {"min", sizeMin}}));
    }
}

} // namespace

// Gathers the waiting containers first, then takes the cheapest route: join the load under way,
// reuse cached pixels, or start a read. The picture's options win over the group's, and those over
// `param`.
bool LuImage::load(const BitmapRef& bitmap, const ContainRef& contain, const DynValue& param,
                   bool retry) {
    const auto group = getGroup(bitmap->info().group);
    const DynValue options = layered(param, group ? group->param() : DynValue(), bitmap->param());
    // The group or the picture may hold `pathReplace` too, and merging would bring it back. The
    // retry takes its path from `param` instead.
    if (retry) {
        options.asBag().remove("pathReplace");
    }
    LuBitmap::ContainList& waiting = bitmap->listContainTarget();
    // A container named by the caller waits even if it is inactive. If it already shows the
    // picture, `place` just takes it off the waiting list.
    if (contain) {
        if (!contains(waiting, contain)) {
            waiting.push_back(contain);
        }
    } else {
        for (const ContainRef& registered : bitmap->listContain()) {
            if (registered->active() && !registered->bitmap() && !contains(waiting, registered)) {
                waiting.push_back(registered);
            }
        }
    }
    if (waiting.empty() && !options.get("direct").truthy()) {
        return false;
    }
    // `isLoaded` is true while a load is under way, not after it. The options of this call,
    // callbacks included, are dropped in that case.
    if (bitmap->info().isLoaded) {
        return false; // the load under way fills the new waiting containers too
    }
    // Completes before returning, so the callbacks run inside this call. The lookup uses the
    // registered path even on a retry.
    if (const BitmapRef cached = cachedFor(bitmap->info().path)) {
        bitmap->pro().bitmapData = cached->pro().bitmapData;
        finishLoad(bitmap, options, batchOf(options));
        return true;
    }
    // `pathReplace` is used as given, without the `pathInit` that the registered path carries.
    const std::string path = retry ? param.get("pathReplace").text() : bitmap->info().path;
    startLoad(bitmap, param, options, path, retry);
    return true;
}

LuImage::LoaderRef LuImage::batchOf(const DynValue& options) {
    const DynValue id = options.get("idLoad");
    // Loads with no `idLoad`, or a falsy one, share the batch under the empty key. Batches stay in
    // the map until `reset`.
    LoaderRef& batch = loaders_[id.truthy() ? id.text() : std::string()];
    if (!batch) {
        batch = std::make_shared<LuBitmapLoader>();
    }
    // A later load's group callbacks replace the earlier ones; a load without them leaves them in
    // place.
    for (const char* key : {"callProgressGroup", "callCompleteGroup"}) {
        if (options.get(key).truthy()) {
            batch->call().asBag().set(key, options.get(key));
        }
    }
    return batch;
}

// Ownership runs one way: pictures hold the read through `pro.loader`, while `reads_` and the
// callbacks hold it weakly. Once no picture holds it, the read expires and its result is dropped.
void LuImage::startLoad(const BitmapRef& bitmap, const DynValue& param, const DynValue& options,
                        const std::string& path, bool retry) {
    const LoaderRef batch = batchOf(options);
    batch->add(bitmap);
    LuBitmapPro& pro = bitmap->pro();
    pro.loaderGesture = batch;
    bitmap->info().isLoaded = true;
    bitmap->info().load = 0;
    // A picture of the same path being read already waits for that read.
    const auto under = reads_.find(path);
    // Two pictures of one path thus cause one read with two parties, each party keeping its own
    // options and its own `retry`. An expired entry falls through and is replaced below.
    if (under != reads_.end()) {
        if (std::shared_ptr<LuBitmapLoad> read = under->second.lock()) {
            read->parties.push_back({bitmap, param, options, retry});
            pro.loader = std::move(read);
            return;
        }
    }
    pro.loader = std::make_shared<LuBitmapLoad>(
        LuBitmapLoad{path, {LuBitmapLoad::Party{bitmap, param, options, retry}}});
    reads_[path] = pro.loader;

    // Each outcome goes to the parties that still hold this read as their present load.
    const std::weak_ptr<LuBitmapLoad> present = pro.loader;
    const auto each = [present](const auto& deliver) {
        const std::shared_ptr<LuBitmapLoad> read = present.lock();
        if (!read) {
            return;
        }
        // Loops over a copy, since a callback may add parties. The locked `read` stays alive even
        // when the last picture lets go of it, and a picture that has moved on to another load is
        // skipped.
        for (const LuBitmapLoad::Party& party : std::vector(read->parties)) {
            const BitmapRef held = party.bitmap.lock();
            if (held && held->pro().loader == read) {
                deliver(held, party);
            }
        }
    };
    const auto finished = [present, path] {
        const auto found = reads_.find(path);
        // Erases the entry only if it still belongs to this read, so a newer read of the same path
        // survives. When both have expired, the two locks are null and equal, and the dead entry
        // goes.
        if (found != reads_.end() && found->second.lock() == present.lock()) {
            reads_.erase(found);
        }
    };
    const auto fail = [each, finished](const std::string&) {
        // The entry goes before the parties are told: a load of the same path started from their
        // callbacks must begin a new read, not join this finished one.
        finished();
        each([](const BitmapRef& held, const LuBitmapLoad::Party& party) {
            onFailure(held, party.param, party.options, party.retry);
        });
    };
    platform::FileReadCalls calls;
    calls.progress = [each](std::size_t loaded, std::size_t total) {
        // For example, 512 of 2048 bytes give 25. An empty file gives 100 instead of dividing by
        // zero.
        const double percent =
            total > 0 ? static_cast<double>(loaded) / static_cast<double>(total) * 100 : 100;
        each([percent](const BitmapRef& held, const LuBitmapLoad::Party& party) {
            onProgress(held, party.options, percent);
        });
    };
    calls.complete = [present, each, finished, fail](std::string bytes) {
        // No picture waits any more, so decoding is spared.
        if (present.expired()) {
            finished();
            return;
        }
        platform::runtime().gpuDisplay().decodePicture(
            std::move(bytes), [each, finished, fail](std::shared_ptr<display::PixelBuffer> pixels,
                                                     std::string error) {
                if (!pixels) {
                    fail(error);
                    return;
                }
                finished();
                each([&pixels](const BitmapRef& held, const LuBitmapLoad::Party& party) {
                    onComplete(held, party.options, pixels);
                });
            });
    };
    calls.error = fail;
    platform::runtime().files().readBytes(path, std::move(calls));
}

void LuImage::onProgress(const BitmapRef& bitmap, const DynValue& options, double percent) {
    bitmap->info().load = percent;
    LuFunction::directCall(callOf(options, *bitmap, "callProgress"), {percent, DynValue(bitmap)});
    if (const LoaderRef& batch = bitmap->pro().loaderGesture) {
        LuFunction::directCall(batch->call().get("callProgressGroup"), {batch->percent()});
    }
}

void LuImage::onComplete(const BitmapRef& bitmap, const DynValue& options,
                         const std::shared_ptr<display::PixelBuffer>& pixels) {
    // Held in a local because `loaderGesture` is cleared next. The load state is reset before any
    // callback runs, so a callback may load this picture again.
    const LoaderRef batch = bitmap->pro().loaderGesture;
    if (batch) {
        batch->remove(*bitmap);
    }
    bitmap->pro().loader.reset();
    bitmap->pro().loaderGesture.reset();
    bitmap->info().isLoaded = false;
    if (debugMode) {
        LuMisc::tNote(CLASS_NAME, "LoadComplete = " + quoted(bitmap->info().name) + " in " +
                                      quoted(bitmap->info().group));
    }
    // The picture was removed during the load: its pixels are dropped, but the batch must still
    // complete if this was its last load.
    if (bitmap->info().isDeleted) {
        if (batch && batch->number() == 0) {
            completeBatch(batch);
        }
        return;
    }
    // A picture of the same path that arrived meanwhile already holds the one copy.
    const BitmapRef cached = cachedFor(bitmap->info().path);
    // With two parties on one read, the first finds no cached picture and wraps the pixels;
    // `finishLoad` caches it, and the second then shares that copy.
    bitmap->pro().bitmapData =
        cached ? cached->pro().bitmapData
               : std::make_shared<display::BitmapData>(platform::runtime().displayHost(), pixels);
    finishLoad(bitmap, options, batch);
}

void LuImage::finishLoad(const BitmapRef& bitmap, const DynValue& options, const LoaderRef& batch) {
    place(bitmap, true);
    LuFunction::directCall(callOf(options, *bitmap, "callComplete"), {DynValue(bitmap)});
    if (batch) {
        // Noted before the test below, because `completeBatch` fills batch-waiting containers only
        // for the pictures noted so far.
        batch->noteCompleted(bitmap);
        if (batch->number() == 0) {
            completeBatch(batch);
        }
    }
}

void LuImage::completeBatch(const LoaderRef& batch) {
    // Cleared before the call, which may start the batch's next loads with new calls.
    const DynValue complete = batch->call().get("callCompleteGroup");
    batch->call().asBag().clear();
    // Emptied before the call too, so pictures completed by loads the callback starts belong to
    // the next round.
    const std::vector<BitmapRef> done = batch->takeCompleted();
    LuFunction::directCall(complete);
    for (const BitmapRef& bitmap : done) {
        // The callback may have cleaned a picture, which then has no pixels to place.
        if (bitmap->pro().bitmapData) {
            place(bitmap, false);
        }
    }
}

void LuImage::place(const BitmapRef& bitmap, bool direct) {
    // Searched by picture, not by path: each picture sharing the pixels has its own entry, and
    // `cleanBitmapOf` relies on that to see who still holds them. After a retry the replacement's
    // pixels are filed under the registered path, so later loads of that path reuse them.
    if (direct &&
        std::find(cacheBitmaps_.begin(), cacheBitmaps_.end(), bitmap) == cacheBitmaps_.end()) {
        cachePaths_.push_back(bitmap->info().path);
        cacheBitmaps_.push_back(bitmap);
    }
    const auto group = getGroup(bitmap->info().group);
    // Containers waiting for the whole batch stay waiting until its completion.
    for (const ContainRef& contain : LuBitmap::ContainList(bitmap->listContainTarget())) {
        const ContainerRef target = contain->target();
        // The container no longer exists, so its registration goes as well.
        if (!target) {
            unregister(*bitmap, *contain);
            continue;
        }
        if (contain->param().get("direct").truthy() != direct) {
            continue;
        }
        // Taken off the waiting list before the next test, or a container that already shows a
        // picture would wait for good.
        std::erase(bitmap->listContainTarget(), contain);
        if (contain->bitmap() || !bitmap->pro().bitmapData) {
            continue;
        }
        // Containers share the pixels but not the element, so each can be sized and smoothed on
        // its own.
        auto element = std::make_shared<display::Bitmap>(bitmap->pro().bitmapData);
        target->addChild(element);
        contain->setBitmap(element);
        bitmap->listContainActual().push_back(contain);
        // The container's options win: width 200 in the group and 50 in the container give 50. The
        // load's own `param` plays no part, and the bag is merged before the callback, which can
        // no longer change it.
        const DynValue options =
            layered(group ? group->param() : DynValue(), bitmap->param(), contain->param());
        element->setSmoothing(options.get("smooth").truthy());
        LuFunction::directCall(contain->param().get("callComplete"),
                               {DynValue(bitmap), DynValue(contain)});
        // Comes after the callback, so a width and height in the options override a size set
        // there.
        size(*element, options);
    }
}

void LuImage::onFailure(const BitmapRef& bitmap, const DynValue& param, const DynValue& options,
                        bool retry) {
    const LoaderRef batch = bitmap->pro().loaderGesture;
    if (batch) {
        batch->remove(*bitmap);
    }
    // Runs on the first failure too, before any retry. `isLoaded` is still true here, so a load of
    // this picture asked for inside the callback returns false.
    LuFunction::directCall(callOf(options, *bitmap, "callError"), {DynValue(bitmap)});
    // Read before the loader is released, for the report below.
    const std::string path = bitmap->pro().loader ? bitmap->pro().loader->path : std::string();
    bitmap->pro().loader.reset();
    bitmap->pro().loaderGesture.reset();
    bitmap->info().isLoaded = false;
    if (!retry && options.get("pathReplace").truthy()) {
        // The retry goes into a copy of `param`, with the path taken from the merged options, as
        // it may come from the group or the picture. Containers still waiting are served by it. If
        // the replacement fails as well, `retry` is true and the failure is final.
        DynValue again = layered(param, {}, {});
        again.asBag().set("pathReplace", options.get("pathReplace"));
        load(bitmap, nullptr, again, true);
        return;
    }
    if (debugMode) {
        LuMisc::tError(
            CLASS_NAME, "load",
            DynValue::list({"Erreur lors du chargement de l'image " + quoted(bitmap->info().name) +
                                " dans le groupe " + quoted(bitmap->info().group) + " au lien : ",
                            path}));
    }
    // The batch's other pictures may all be in: it completes without this one.
    if (batch && batch->number() == 0) {
        completeBatch(batch);
    }
}
