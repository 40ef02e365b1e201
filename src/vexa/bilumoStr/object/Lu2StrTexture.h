#pragma once

#include "base/object/FrameworkObject.h"
#include "display/Texture.h"

#include <memory>
#include <string>

// One registered texture: the picture file and the key the texture loading service holds it
// under are fixed at registration; the texture comes with the first completed load of its group.
class Lu2StrTexture : public FrameworkObject {
public:
    Lu2StrTexture(std::string path, std::string id, bool decodesOnFirstUse = false);

    std::string_view kindName() const override { return "Lu2StrTexture"; }

    const MemberTable& members() const override;
    // `path`, `id` and `texture`, read only.

    const std::string& path() const { return path_; }
    const std::string& id() const { return id_; }
    // Loads read the file only; its pixels are decoded when first shown.
    bool decodesOnFirstUse() const { return decodesOnFirstUse_; }
    // Null until a load of the group completes; never null afterwards.
    const std::shared_ptr<display::Texture>& texture() const { return texture_; }
    // Null gives a new empty texture (a file that could not be loaded).
    void setTexture(std::shared_ptr<display::Texture> texture = nullptr);

private:
    std::string path_;
    std::string id_;
    bool decodesOnFirstUse_ = false;
    std::shared_ptr<display::Texture> texture_;
};
