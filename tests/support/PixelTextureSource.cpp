/*
 * Builds texture sources from given pixels or from a single colour.
 */
#include "support/PixelTextureSource.h"

// The base is initialised before `pixels_`, so the size is read before the move.
PixelTextureSource::PixelTextureSource(display::PixelBuffer pixels)
    : TextureSource(pixels.width, pixels.height), pixels_(std::move(pixels)) {}

std::shared_ptr<PixelTextureSource> PixelTextureSource::filled(int width, int height,
                                                               std::uint32_t rgba) {
    return std::make_shared<PixelTextureSource>(display::PixelBuffer(width, height, rgba));
}
