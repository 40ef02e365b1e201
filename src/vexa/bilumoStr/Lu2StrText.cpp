/*
 * Builds a bitmap font from a texture and an XML description, then hands it to the font registry
 * and to the caller.
 */
#include "vexa/bilumoStr/Lu2StrText.h"

#include "display/FontRegistry.h"
#include "vexa/lumo/core/LuMisc.h"
#include "base/xml/LuXMLDocument.h"

std::shared_ptr<display::BitmapFont>
Lu2StrText::addBitmapFont(const std::shared_ptr<display::Texture>& texture,
                          const DynValue& description, std::string_view source) {
    // Passes the messages of the font's creation on as error reports under this method's name.
    const display::ReportCall report = [](std::string_view message) {
        LuMisc::tError("Lu2StrText", "addBitmapFont", std::string(message));
    };
    // A document is read as it stands, not written out to be parsed again.
    const auto document = description.as<LuXMLDocument>();
    // The cast gives null for anything but a parsed document, which then goes through its text
    // form.
    std::shared_ptr<display::BitmapFont> font =
        document ? display::BitmapFont::create(texture, document->root(), report, source)
                 : display::BitmapFont::create(texture, LuXMLDocument::textOf(description), report,
                                               source);
    display::FontRegistry::registerFont(font);
    return font;
}
