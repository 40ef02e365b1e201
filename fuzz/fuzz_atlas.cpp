// The atlas description of a sprite sheet, read onto a page and searched by prefix.
#include "FuzzRuntime.h"
#include "display/TextureAtlas.h"
#include "support/PixelTextureSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzRuntime();
    static const auto page =
        display::Texture::fromSource(PixelTextureSource::filled(64, 64, 0xFFFFFFFF));
    const display::TextureAtlas atlas(page, fuzzText(data, size), [](std::string_view) {});
    for (const std::string& name : atlas.getNames("")) {
        atlas.getTexture(name);
    }
    atlas.getTextures("a");
    return 0;
}
