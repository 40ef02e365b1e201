/*
 * Finds the characters of a text field that would leave nothing on screen, and collects a dialog's
 * fields so that each can be checked. The text is walked one UTF-8 character at a time, and each
 * is looked up in the font registered under the field's font name. Where the glyph's page is a
 * PixelTextureSource, the pixels of its region are searched as well.
 */
#include "support/DrawnText.h"

#include "base/object/Utf8Text.h"
#include "display/FontRegistry.h"
#include "display/TextField.h"
#include "plug/element/PlaDialog.h"
#include "root/gpu/PlaSpriteStr.h"
#include "support/PixelTextureSource.h"

namespace {

// False for a glyph whose part of the page is all transparent, where the page's pixels are
// known (the test runtime's textures).
bool hasPixels(const display::Texture& texture) {
    const auto* page = dynamic_cast<const PixelTextureSource*>(texture.source().get());
    // Without known pixels the glyph counts as drawn, so only its texture and width are judged.
    if (!page) {
        return true;
    }
    const display::Rectangle& region = texture.region();
    for (int y = static_cast<int>(region.y); y < static_cast<int>(region.bottom()); ++y) {
        for (int x = static_cast<int>(region.x); x < static_cast<int>(region.right()); ++x) {
            // Pixels are 0xRRGGBBAA, so the low byte is alpha.
            if ((page->pixels().pixel(x, y) & 0xFF) != 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::string undrawnText(const display::TextField& field) {
    const std::shared_ptr<display::BitmapFont> font = display::FontRegistry::find(field.fontName());
    if (!font) {
        return "no font " + field.fontName();
    }
    std::string missing;
    const std::string& text = field.text();
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Text::Character character = Utf8Text::characterAt(text, at);
        // Moves on by the whole character, so a two-byte one at 0 leads to 2.
        at += character.bytes.size();
        if (character.codePoint == ' ' || character.codePoint == '\n') {
            continue;
        }
        const display::BitmapGlyph* glyph = font->glyph(character.codePoint);
        if (!glyph || !glyph->texture || glyph->width <= 0 || !hasPixels(*glyph->texture)) {
            missing += character.bytes;
        }
    }
    return missing;
}

std::vector<const display::TextField*> dialogTextFields(const PlaDialog& dialog) {
    std::vector<const display::TextField*> fields{dialog.titleField().get(),
                                                  dialog.messageField().get()};
    for (const std::shared_ptr<PlaSpriteStr>& button : dialog.buttons()) {
        // Its faces, then its label.
        fields.push_back(dynamic_cast<const display::TextField*>(button->getChildAt(2).get()));
    }
    return fields;
}
