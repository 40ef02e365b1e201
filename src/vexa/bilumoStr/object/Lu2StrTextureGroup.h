#pragma once

#include "vexa/bilumoStr/object/Lu2StrTexture.h"
#include "base/object/FrameworkObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A named group of registered textures, loaded into the GPU at once and freed at once.
class Lu2StrTextureGroup : public FrameworkObject {
public:
    using TextureList = std::vector<std::shared_ptr<Lu2StrTexture>>;

    explicit Lu2StrTextureGroup(std::string name);

    std::string_view kindName() const override { return "Lu2StrTextureGroup"; }

    const MemberTable& members() const override;
    // `name` and `isLoad`, read only.

    const std::string& name() const { return name_; }
    // True from the start of a load until the group is unloaded.
    bool isLoad() const { return isLoad_; }
    // Every registration in order, a name registered twice included.
    const TextureList& listTexture() const { return listTexture_; }
    // The latest registration of `name`, or null.
    std::shared_ptr<Lu2StrTexture> getTexture(std::string_view name) const;

    void add(const std::string& name, std::shared_ptr<Lu2StrTexture> texture);

    // A load starts: the group counts as loaded, and the load is known by the number returned.
    std::uint64_t startLoad();
    // The group is no longer loaded; a load still under way is outdated.
    void markUnloaded();
    // Whether the load of that number is still the group's current one.
    bool isCurrentLoad(std::uint64_t load) const { return isLoad_ && load == load_; }

private:
    std::string name_;
    bool isLoad_ = false;
    std::uint64_t load_ = 0;
    TextureList listTexture_;
    std::map<std::string, std::shared_ptr<Lu2StrTexture>, std::less<>> dataTexture_;
};
