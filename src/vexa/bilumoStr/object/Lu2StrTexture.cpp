#include "vexa/bilumoStr/object/Lu2StrTexture.h"

Lu2StrTexture::Lu2StrTexture(std::string path, std::string id)
    : path_(std::move(path)), id_(std::move(id)) {}

DynValue Lu2StrTexture::getProperty(std::string_view name) const {
    if (name == "path") {
        return path_;
    }
    if (name == "id") {
        return id_;
    }
    if (name == "texture") {
        return texture_ ? DynValue(texture_) : DynValue::null();
    }
    return FrameworkObject::getProperty(name);
}

bool Lu2StrTexture::hasProperty(std::string_view name) const {
    return name == "path" || name == "id" || name == "texture" ||
           FrameworkObject::hasProperty(name);
}

void Lu2StrTexture::setTexture(std::shared_ptr<display::Texture> texture) {
    texture_ = texture ? std::move(texture) : display::Texture::empty();
}
