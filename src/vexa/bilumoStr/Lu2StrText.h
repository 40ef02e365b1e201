#pragma once

#include "display/BitmapFont.h"
#include "display/Texture.h"
#include "base/object/DynValue.h"

#include <memory>
#include <string_view>

// Bitmap fonts for the GPU display's text fields.
class Lu2StrText {
public:
    // Makes a font from its page texture and its description (the XML text of a bitmap-font
    // description, or that document parsed) and registers it for text fields under the face
    // name the description declares. A description that cannot give a font is reported and
    // gives null; glyphs lying outside the page are reported and left out. The reports name the
    // description by `source`, its file.
    static std::shared_ptr<display::BitmapFont>
    addBitmapFont(const std::shared_ptr<display::Texture>& texture, const DynValue& description,
                  std::string_view source = {});
};
