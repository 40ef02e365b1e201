#include "vexa/bilumoStr/object/Lu2StrTextureGroup.h"

Lu2StrTextureGroup::Lu2StrTextureGroup(std::string name) : name_(std::move(name)) {}

DynValue Lu2StrTextureGroup::getProperty(std::string_view name) const {
    if (name == "name") {
        return name_;
    }
    if (name == "isLoad") {
        return isLoad_;
    }
    return FrameworkObject::getProperty(name);
}

bool Lu2StrTextureGroup::hasProperty(std::string_view name) const {
    return name == "name" || name == "isLoad" || FrameworkObject::hasProperty(name);
}

std::shared_ptr<Lu2StrTexture> Lu2StrTextureGroup::getTexture(std::string_view name) const {
    auto found = dataTexture_.find(name);
    return found == dataTexture_.end() ? nullptr : found->second;
}

void Lu2StrTextureGroup::add(const std::string& name, std::shared_ptr<Lu2StrTexture> texture) {
    listTexture_.push_back(texture);
    dataTexture_[name] = std::move(texture);
}

std::uint64_t Lu2StrTextureGroup::startLoad() {
    isLoad_ = true;
    return ++load_;
}

void Lu2StrTextureGroup::markUnloaded() {
    isLoad_ = false;
    ++load_;
}
