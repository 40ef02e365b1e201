#pragma once

#include "display/DisplayReport.h"
#include "display/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace display {

// Named parts of one page texture, from the XML sub-texture form:
// <TextureAtlas imagePath="..."><SubTexture name x y width height [frameX frameY frameWidth
// frameHeight]/>...</TextureAtlas>. Entries that are malformed or leave the page are reported
// and left out.
class TextureAtlas {
public:
    TextureAtlas(std::shared_ptr<Texture> page, std::string_view description,
                 const ReportCall& report = {});

    const std::shared_ptr<Texture>& page() const { return page_; }
    const std::string& imagePath() const { return imagePath_; }
    // Null when the atlas has no such part.
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    // The parts whose names begin with `prefix`, in the order of their names.
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = "") const;
    std::vector<std::string> getNames(std::string_view prefix = "") const;

private:
    std::shared_ptr<Texture> page_;
    std::string imagePath_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> parts_;
};

} // namespace display
