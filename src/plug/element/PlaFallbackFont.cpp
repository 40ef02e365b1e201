/*
 * Builds a bitmap font from data compiled into the program and registers it the first time a
 * wanted font is missing. The page's run-length text is unpacked into pixels, which become a
 * texture that the font is cut from.
 */
#include "plug/element/PlaFallbackFont.h"

#include "display/BitmapFont.h"
#include "display/FontRegistry.h"
#include "display/PixelBuffer.h"
#include "platform/Runtime.h"

#include <cstdint>

namespace {

// White, its alpha the coverage the page's letters give, row after row.
display::PixelBuffer pageOf(int width, int height, std::string_view letters) {
    display::PixelBuffer page(width, height);
    const int pixels = width * height;
    int at = 0;
    for (const char letter : letters) {
        if (letter >= 'g' && letter <= 'z') {
            // Moves on without writing: "g" skips 1 pixel, "z" skips 20.
            at += letter - 'g' + 1;
            continue;
        }
        // A hexadecimal digit, spread over the alpha byte by 17: "8" gives 136 and "f" gives 255.
        const int level = letter <= '9' ? letter - '0' : letter - 'a' + 10;
        // Letters past the end of the page are dropped rather than written outside it.
        if (at < pixels) {
            page.setPixel(at % width, at / width,
                          0xFFFFFF00u | static_cast<std::uint32_t>(level * 17));
        }
        ++at;
    }
    return page;
}

} // namespace

std::shared_ptr<display::BitmapFont> PlaFallbackFont::make() {
    if (!platform::hasRuntime()) {
        return nullptr;
    }
    const display::PixelBuffer page = pageOf(PAGE_WIDTH, PAGE_HEIGHT, PAGE);
    auto source = platform::runtime().displayHost().gpu().createTexture(page);
    if (!source) {
        return nullptr;
    }
    return display::BitmapFont::create(display::Texture::fromSource(std::move(source)), DESCRIPTION,
                                       {}, NAME);
}

std::string_view PlaFallbackFont::nameFor(std::string_view wanted) {
    if (display::FontRegistry::find(wanted)) {
        return wanted;
    }
    // Once registered, the fallback is found here and not built again; after a failed make() the
    // next call tries again.
    if (!display::FontRegistry::find(NAME)) {
        const std::shared_ptr<display::BitmapFont> font = make();
        if (!font) {
            return wanted;
        }
        display::FontRegistry::registerFont(NAME, font);
    }
    return NAME;
}
