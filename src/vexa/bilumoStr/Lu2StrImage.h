#pragma once

#include "display/Image.h"

#include <memory>
#include <string>

// An image element made from a registered texture, knowing the name and group it was asked
// for, so that it can take its texture again after the group was reloaded. Carries a `param`
// bag for the state other parts keep on elements.
class Lu2StrImage : public display::Image {
public:
    explicit Lu2StrImage(std::shared_ptr<display::Texture> texture, std::string textureId = "",
                         std::string textureGroup = "");

    std::string_view kindName() const override { return "Lu2StrImage"; }

    const std::string& textureId() const { return textureId_; }
    const std::string& textureGroup() const { return textureGroup_; }

    // Looks the texture up again in the registry (the fallback included) and shows it. Without
    // a texture name, reports, keeps the texture shown and gives null.
    std::shared_ptr<display::Texture> applyTexture();

protected:
    const MemberTable& members() const override;

private:
    std::string textureId_;
    std::string textureGroup_;
};
