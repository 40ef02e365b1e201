#pragma once

#include "base/object/DynValue.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LuBitmap;
class LuBitmapContain;
class LuBitmapGroup;
class LuBitmapLoader;
struct LuBitmapLoad;
namespace display {
class DisplayObjectContainer;
struct PixelBuffer;
} // namespace display

// The picture manager of the classic display. Pictures are registered by name in groups, each
// with the path of its file; display containers are registered as places where a picture is to
// be shown. Loading a picture fills every waiting container with a picture element of its own,
// sized by the options of the group, then the picture, then the container. Pictures of one path
// share one decoded copy of the pixels, freed once no container shows them. Loads report per
// picture and per batch (`idLoad`).
//
// Load options (the `param` of the apply operations, overwritten key by key by the group's
// options and then the picture's): direct (load without a waiting container), idLoad,
// callProgress (percent, picture), callComplete (picture), callError (picture),
// callProgressGroup (the batch's percent), callCompleteGroup, pathReplace (tried once when the
// load fails).
class LuImage {
public:
    using BitmapRef = std::shared_ptr<LuBitmap>;
    using ContainerRef = std::shared_ptr<display::DisplayObjectContainer>;

    static constexpr std::string_view CLASS_NAME = "LuImage";

    // Put in front of every picture path, this manager's and the GPU texture registry's.
    static inline std::string pathInit;
    // Loads and frees are noted and failed loads reported while on.
    static inline bool debugMode = true;

    // Creates the group with `param` completed by the defaults (smooth false, width, height,
    // sizeMax and sizeMin 0); false when it exists.
    static bool addGroup(std::string_view name, const DynValue& param = {});
    // Registers a picture of path pathInit + `path` (the group created when needed), `param`
    // completed with active true; loads it at once when its or its group's `direct` is true.
    // False, with a report, when the group has a picture of that name.
    static bool add(std::string_view name, std::string_view group, std::string_view path,
                    const DynValue& param = {});
    // Registers `target` as a place for the picture, `param` completed with active and direct
    // true. True when the picture exists (a container registered twice is reported and changes
    // nothing); false, with a report, for a missing target, one that is no container, or a
    // missing picture.
    static bool addContain(const DynValue& target, std::string_view image, std::string_view group,
                           const DynValue& param = {});

    // Loads every active picture of the group for its waiting containers; calls
    // param.callComplete at once when none of them started or completed a load. True when
    // one did.
    static bool applyGroup(std::string_view name, const DynValue& param = {});
    // Loads the picture for all its active containers that show nothing and do not wait. True
    // when a load started or completed at once.
    static bool applyBitmap(std::string_view name, std::string_view group,
                            const DynValue& param = {});
    // Loads the picture for one registered container.
    static bool applyContain(std::string_view name, std::string_view group,
                             const ContainerRef& contain, const DynValue& param = {});
    // Registers the container and loads the picture for it, the options completed with active
    // false, direct true and autoRemove true: cleaned, the container is unregistered.
    static bool applyContainDirect(std::string_view name, std::string_view group,
                                   const ContainerRef& contain, const DynValue& param = {});

    static std::shared_ptr<LuBitmapGroup> getGroup(std::string_view name);
    // The picture, or null after a report.
    static BitmapRef getBitmap(std::string_view name, std::string_view group);

    // Takes the group's pictures off their containers and frees their pixels.
    static void cleanGroup(std::string_view name);
    // Takes the picture off its containers (when `checkContain`) and frees its pixels unless
    // another cached picture of the same path holds them.
    static void cleanBitmap(std::string_view name, std::string_view group,
                            bool checkContain = true);
    // Takes the picture off one container; with `checkBitmap`, cleans the picture once no
    // container shows it, unless it or its group is `direct`.
    static void cleanContain(std::string_view name, std::string_view group,
                             const ContainerRef& contain, bool checkBitmap = true);

    static void removeGroup(std::string_view name);
    static void removeBitmap(std::string_view name, std::string_view group);
    static void removeContain(std::string_view name, std::string_view group,
                              const ContainerRef& contain, bool hasClean = true);

    // The shared-pixels cache, two lists in step: a path and the picture holding its pixels.
    static const std::vector<std::string>& listBitmapLoadByPath() { return cachePaths_; }
    static const std::vector<BitmapRef>& listBitmapLoadByBitmap() { return cacheBitmaps_; }

    // Forgets every group, batch and cached picture (a new boot, a test).
    static void reset();

private:
    using LoaderRef = std::shared_ptr<LuBitmapLoader>;
    using ContainRef = std::shared_ptr<LuBitmapContain>;

    static std::shared_ptr<LuBitmapGroup> findGroup(std::string_view function,
                                                    std::string_view name);
    static BitmapRef findBitmap(std::string_view function, std::string_view name,
                                std::string_view group);

    // The load algorithm, for `contain` or else every active container that shows nothing and
    // does not wait; `retry` loads from the options' pathReplace.
    static bool load(const BitmapRef& bitmap, const ContainRef& contain, const DynValue& param,
                     bool retry = false);
    static void startLoad(const BitmapRef& bitmap, const DynValue& param, const DynValue& options,
                          const std::string& path, bool retry);
    static void onProgress(const BitmapRef& bitmap, const DynValue& options, double percent);
    static void onComplete(const BitmapRef& bitmap, const DynValue& options,
                           const std::shared_ptr<display::PixelBuffer>& pixels);
    static void onFailure(const BitmapRef& bitmap, const DynValue& param, const DynValue& options,
                          bool retry);
    // Places the pixels the picture holds now, calls its completion and, once its batch has no
    // load under way, the batch's completion.
    static void finishLoad(const BitmapRef& bitmap, const DynValue& options,
                           const LoaderRef& batch);
    static void completeBatch(const LoaderRef& batch);
    // Fills the waiting containers whose own `direct` option is `direct`.
    static void place(const BitmapRef& bitmap, bool direct);

    static void cleanContainOf(const BitmapRef& bitmap, const ContainRef& contain,
                               bool checkBitmap);
    static void cleanBitmapOf(const BitmapRef& bitmap, bool checkContain);
    static void removeContainOf(const BitmapRef& bitmap, const ContainRef& contain, bool hasClean);
    static void unregister(LuBitmap& bitmap, const LuBitmapContain& contain);

    static LoaderRef batchOf(const DynValue& options);
    static BitmapRef cachedFor(const std::string& path);
    static void uncache(const LuBitmap& bitmap);

    static inline std::map<std::string, std::shared_ptr<LuBitmapGroup>, std::less<>> groups_;
    static inline std::map<std::string, LoaderRef, std::less<>> loaders_;
    static inline std::vector<std::string> cachePaths_;
    static inline std::vector<BitmapRef> cacheBitmaps_;
    // The reads under way, by path.
    static inline std::map<std::string, std::weak_ptr<LuBitmapLoad>, std::less<>> reads_;
};
