#pragma once

#include "base/object/DynValue.h"
#include "display/DisplayObject.h"
#include "display/RenderTexture.h"
#include "display/TextureService.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/bilumoStr/object/Lu2StrTexture.h"
#include "vexa/bilumoStr/object/Lu2StrTextureGroup.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

// The registry of every picture the GPU display shows: textures registered by name inside
// named groups, each group loaded into GPU textures at once through the texture loading
// service and freed at once. A texture that is not registered gives the fallback picture.
class Lu2StrBitmap {
public:
    using GroupMap = std::map<std::string, std::shared_ptr<Lu2StrTextureGroup>, std::less<>>;

    // The fallback texture, shown in place of any missing one.
    static constexpr std::string_view NOT_FOUND_NAME = "not_found";
    static constexpr std::string_view NOT_FOUND_GROUP = "global";

    // Groups by name; groups and records are never removed.
    static const GroupMap& listTexture() { return groups_; }
    static const std::shared_ptr<display::TextureService>& textureService() { return service_; }
    // Keeps the first service given; a later one replaces it only when `force` is true.
    static void setTextureService(std::shared_ptr<display::TextureService> service,
                                  bool force = false);

    // Forgets every group and the service: the registry as before start-up (a new boot, a
    // test).
    static void reset();

    // Creates an empty group unless one of that name exists.
    static std::shared_ptr<Lu2StrTextureGroup> addGroup(std::string_view name);
    static std::shared_ptr<Lu2StrTextureGroup> getGroup(std::string_view name);
    // Registers `path` as texture `name` of `group` (created when needed), held by the service
    // under name + "_" + group. Loads nothing. A picture that `decodesOnFirstUse` is only read
    // by the loads of its group, and decoded when first shown.
    static std::shared_ptr<Lu2StrTexture> add(std::string_view name, std::string_view group,
                                              std::string path, bool decodesOnFirstUse = false);

    // Loads every texture of the group, unless it is loaded or loading. Options: callProgress
    // (receives the percentage 0 to 100) and callComplete (made once, after the progress of
    // 100, when every record holds its texture).
    static void load(std::string_view group, const DynValue& param = {});
    // Starts reading and decoding the pictures of a group that is neither loaded nor loading
    // (those decoded on first use excepted),
    // for its next load, which then finds them decoded (or their failure, reported by that
    // load). Loads and reports nothing itself.
    static void readAhead(std::string_view group);
    // Frees the textures of a loaded group; images showing them must take their textures
    // again (Lu2StrImage::applyTexture) after the next load.
    static void unload(std::string_view group);

    // The record, loaded or not; for a missing one, a report and the fallback record.
    static std::shared_ptr<Lu2StrTexture> getTexture(std::string_view name, std::string_view group);
    // A new image of getTexture's texture, carrying the name and group asked for.
    static std::shared_ptr<Lu2StrImage> getImage(std::string_view name, std::string_view group);

    // A new render texture holding `target` drawn once as it looks now, its bounds at the
    // texture's top left. Options: width and height (absent or 0: the target's own). Null,
    // after a report, for a size of nothing.
    static std::shared_ptr<display::RenderTexture>
    getTextureByCopy(const display::DisplayObject& target, const DynValue& param = {});

private:
    static std::shared_ptr<Lu2StrTexture> findTexture(std::string_view name,
                                                      std::string_view group);
    static void reportMissingGroup(std::string_view function, std::string_view group);

    static inline GroupMap groups_;
    static inline std::shared_ptr<display::TextureService> service_;
};
