#pragma once

#include "base/object/FrameworkObject.h"

#include <string>

// One sprite sheet: the frames whose names begin with `idAnimation`, cut from the page texture
// `nameImage` of group `groupImage` by the atlas description `xml` (its text, or the document).
class Lu2StrAnimatorAtlas : public FrameworkObject {
public:
    Lu2StrAnimatorAtlas(std::string id, std::string idAnimation, std::string nameImage,
                        std::string groupImage, DynValue xml);

    std::string_view kindName() const override { return "Lu2StrAnimatorAtlas"; }

    const MemberTable& members() const override;
    // Every field by its name, read only.

    const std::string& id() const { return id_; }
    const std::string& idAnimation() const { return idAnimation_; }
    const std::string& nameImage() const { return nameImage_; }
    const std::string& groupImage() const { return groupImage_; }
    const DynValue& xml() const { return xml_; }

private:
    std::string id_;
    std::string idAnimation_;
    std::string nameImage_;
    std::string groupImage_;
    DynValue xml_;
};
