#include "vexa/bilumoStr/object/Lu2StrAnimatorAtlas.h"

Lu2StrAnimatorAtlas::Lu2StrAnimatorAtlas(std::string id, std::string idAnimation,
                                         std::string nameImage, std::string groupImage,
                                         DynValue xml)
    : id_(std::move(id)), idAnimation_(std::move(idAnimation)), nameImage_(std::move(nameImage)),
      groupImage_(std::move(groupImage)), xml_(std::move(xml)) {}

DynValue Lu2StrAnimatorAtlas::getProperty(std::string_view name) const {
    if (name == "id") {
        return id_;
    }
    if (name == "idAnimation") {
        return idAnimation_;
    }
    if (name == "nameImage") {
        return nameImage_;
    }
    if (name == "groupImage") {
        return groupImage_;
    }
    if (name == "xml") {
        return xml_;
    }
    return FrameworkObject::getProperty(name);
}

bool Lu2StrAnimatorAtlas::hasProperty(std::string_view name) const {
    return name == "id" || name == "idAnimation" || name == "nameImage" || name == "groupImage" ||
           name == "xml" || FrameworkObject::hasProperty(name);
}
