#include "display/TextureAtlas.h"

#include <pugixml.hpp>

namespace display {

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> page, std::string_view description,
                           const ReportCall& report)
    : page_(page ? std::move(page) : Texture::empty()) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(description.data(), description.size());
    const pugi::xml_node atlas = document.child("TextureAtlas");
    if (!parsed || !atlas) {
        reportDisplayProblem(std::string("the atlas description cannot be read: ") +
                                 (parsed ? "no TextureAtlas element" : parsed.description()),
                             report);
        return;
    }
    imagePath_ = atlas.attribute("imagePath").as_string();
    for (const pugi::xml_node part : atlas.children("SubTexture")) {
        const std::string name = part.attribute("name").as_string();
        const Rectangle region{part.attribute("x").as_double(), part.attribute("y").as_double(),
                               part.attribute("width").as_double(),
                               part.attribute("height").as_double()};
        const bool inside = region.x >= 0 && region.y >= 0 && region.right() <= page_->width() &&
                            region.bottom() <= page_->height();
        if (name.empty() || region.isEmpty() || !inside || part.attribute("rotated").as_bool()) {
            reportDisplayProblem("atlas '" + imagePath_ + "': the part '" + name +
                                     "' is malformed, rotated or outside its page, left out",
                                 report);
            continue;
        }
        std::optional<Rectangle> frame;
        if (part.attribute("frameWidth") && part.attribute("frameHeight")) {
            frame = Rectangle{part.attribute("frameX").as_double(),
                              part.attribute("frameY").as_double(),
                              part.attribute("frameWidth").as_double(),
                              part.attribute("frameHeight").as_double()};
        }
        parts_.insert_or_assign(name, Texture::fromRegion(page_, region, frame));
    }
}

std::shared_ptr<Texture> TextureAtlas::getTexture(std::string_view name) const {
    auto found = parts_.find(name);
    return found == parts_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> textures;
    for (auto part = parts_.lower_bound(prefix);
         part != parts_.end() && part->first.starts_with(prefix); ++part) {
        textures.push_back(part->second);
    }
    return textures;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> names;
    for (auto part = parts_.lower_bound(prefix);
         part != parts_.end() && part->first.starts_with(prefix); ++part) {
        names.push_back(part->first);
    }
    return names;
}

} // namespace display
