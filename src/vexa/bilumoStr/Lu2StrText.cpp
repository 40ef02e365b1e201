#include "vexa/bilumoStr/Lu2StrText.h"

#include "display/FontRegistry.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/media/object/LuXMLDocument.h"

std::shared_ptr<display::BitmapFont>
Lu2StrText::addBitmapFont(const std::shared_ptr<display::Texture>& texture,
                          const DynValue& description) {
    std::shared_ptr<display::BitmapFont> font = display::BitmapFont::create(
        texture, LuXMLDocument::textOf(description), [](std::string_view message) {
            LuMisc::tError("Lu2StrText", "addBitmapFont", std::string(message));
        });
    display::FontRegistry::registerFont(font);
    return font;
}
