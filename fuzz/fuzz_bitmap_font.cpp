// The bitmap-font description, read onto a page and laid out.
#include "FuzzRuntime.h"
#include "display/BitmapFont.h"
#include "support/PixelTextureSource.h"

// Cuts the input at its first zero byte: the front describes the font, the rest is the text it
// lays out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzRuntime();
    static const auto page =
        display::Texture::fromSource(PixelTextureSource::filled(64, 64, 0xFFFFFFFF));
    const auto [description, text] = fuzzHalves(fuzzText(data, size));
    const auto font = display::BitmapFont::create(page, description, [](std::string_view) {});
    if (font) {
        // Input without a zero byte leaves the text empty; the fixed one, with a space and a line
        // break, still exercises the layout.
        font->layout(text.empty() ? std::string_view("AV ab\n1") : text, 100, 50, 12,
                     display::HorizontalAlign::Center, display::VerticalAlign::Center);
    }
    return 0;
}
