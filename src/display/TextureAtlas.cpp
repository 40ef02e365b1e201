/*
 * Reads the whole description in the constructor into a map from names to regions of the page,
 * which the lookups then only search. An unreadable description leaves the map empty, while a bad
 * entry costs only itself.
 */
#include "display/TextureAtlas.h"

#include "display/DescriptionAttributes.h"
#include "base/xml/LuXMLDocument.h"

namespace display {

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> page, std::string_view description,
                           const ReportCall& report)
    : page_(page ? std::move(page) : Texture::empty()) {
    std::string problem;
    const auto document = LuXMLDocument::parse(description, &problem);
    // A failed parse and a wrong root element both become an element that tests false, so one
    // check below covers both; `document` tells them apart for the message.
    const LuXMLElement atlas =
        document && document->root().name() == "TextureAtlas" ? document->root() : LuXMLElement();
    if (!atlas) {
        reportDisplayProblem("the atlas description cannot be read: " +
                                 (document ? std::string("no TextureAtlas element") : problem),
                             report);
        return;
    }
    imagePath_ = atlas.attribute("imagePath");
    for (LuXMLElement part = atlas.firstChild(); part; part = part.nextSibling()) {
        if (part.name() != "SubTexture") {
            continue;
        }
        const std::string name(part.attribute("name"));
        const Rectangle region{numberAttribute(part, "x"), numberAttribute(part, "y"),
                               numberAttribute(part, "width"), numberAttribute(part, "height")};
        // A part may end exactly on the page's edge: on a page 256 wide, x 200 with width 56 fits
        // and width 57 does not. Only the page's size is asked for, so a deferred page is not
        // decoded here. An empty page has a size of zero, so every part is left out.
        const bool inside = region.x >= 0 && region.y >= 0 && region.right() <= page_->width() &&
                            region.bottom() <= page_->height();
        if (name.empty() || region.isEmpty() || !inside || flagAttribute(part, "rotated")) {
            reportDisplayProblem("atlas '" + imagePath_ + "': the part '" + name +
                                     "' is malformed, rotated or outside its page, left out",
                                 report);
            continue;
        }
        std::optional<Rectangle> frame;
        // Without both frame sizes the part counts as untrimmed, and frameX or frameY alone has no
        // effect.
        if (part.hasAttribute("frameWidth") && part.hasAttribute("frameHeight")) {
            frame = Rectangle{numberAttribute(part, "frameX"), numberAttribute(part, "frameY"),
                              numberAttribute(part, "frameWidth"),
                              numberAttribute(part, "frameHeight")};
        }
        // When a name occurs twice, the later entry wins.
        parts_.insert_or_assign(name, Texture::fromRegion(page_, region, frame));
    }
}

std::shared_ptr<Texture> TextureAtlas::getTexture(std::string_view name) const {
    auto found = parts_.find(name);
    return found == parts_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> textures;
    // The map is sorted by name, so names sharing a prefix stand together: for "run_" the walk
    // starts at "run_01" and stops at "walk_01". The order is by character, which puts "run_10"
    // before "run_2".
    for (auto part = parts_.lower_bound(prefix);
         part != parts_.end() && part->first.starts_with(prefix); ++part) {
        textures.push_back(part->second);
    }
    return textures;
}

// Walks the map as getTextures() does, so for one prefix the two lists match index by index.
std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> names;
    for (auto part = parts_.lower_bound(prefix);
         part != parts_.end() && part->first.starts_with(prefix); ++part) {
        names.push_back(part->first);
    }
    return names;
}

} // namespace display
