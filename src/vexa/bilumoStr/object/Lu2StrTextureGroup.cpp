/*
 * Keeps textures both in registration order and by name, and numbers its loads so that a late
 * completion can be told from the current one.
 */
#include "vexa/bilumoStr/object/Lu2StrTextureGroup.h"

Lu2StrTextureGroup::Lu2StrTextureGroup(std::string name) : name_(std::move(name)) {}

std::shared_ptr<Lu2StrTexture> Lu2StrTextureGroup::getTexture(std::string_view name) const {
    auto found = dataTexture_.find(name);
    return found == dataTexture_.end() ? nullptr : found->second;
}

void Lu2StrTextureGroup::add(const std::string& name, std::shared_ptr<Lu2StrTexture> texture) {
    // The list takes its copy first, because the next line moves the pointer away.
    listTexture_.push_back(texture);
    dataTexture_[name] = std::move(texture);
}

std::uint64_t Lu2StrTextureGroup::startLoad() {
    isLoad_ = true;
    return ++load_;
}

void Lu2StrTextureGroup::markUnloaded() {
    isLoad_ = false;
    // Raising the number here too outdates a running load: load 1 is unloaded as 2, and the next
    // load gets 3.
    ++load_;
}

const MemberTable& Lu2StrTextureGroup::members() const {
    static const PropertyTable<Lu2StrTextureGroup> table =
        PropertyTable<Lu2StrTextureGroup>()
            .readOnly("name", [](const Lu2StrTextureGroup& group) { return group.name_; })
            .readOnly("isLoad", [](const Lu2StrTextureGroup& group) { return group.isLoad_; });
    return table;
}
