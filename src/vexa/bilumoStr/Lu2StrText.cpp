#include "vexa/bilumoStr/Lu2StrText.h"

#include "display/FontRegistry.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/media/object/LuXMLDocument.h"

#include <string>

namespace {

void report(const DynValue& text) {
    LuMisc::tError("Lu2StrText", "addBitmapFont", text);
}

} // namespace

std::shared_ptr<display::BitmapFont>
Lu2StrText::addBitmapFont(const std::shared_ptr<display::Texture>& texture,
                          const DynValue& description) {
    std::string text;
    if (description.isText()) {
        text = description.textValue();
    } else if (auto document = description.as<LuXMLDocument>()) {
        text = document->toText();
    } else {
        report("La description de la police n'est pas un texte XML : " + description.text());
        return nullptr;
    }
    std::shared_ptr<display::BitmapFont> font = display::BitmapFont::create(
        texture, text, [](std::string_view message) { report(std::string(message)); });
    display::FontRegistry::registerFont(font);
    return font;
}
