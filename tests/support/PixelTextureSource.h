/*
 * Keeps a texture's pixels in memory where tests can read them, and follows the base class's
 * upload and release calls.
 */
#pragma once

#include "display/PixelBuffer.h"
#include "display/TextureSource.h"

#include <memory>

// A texture source kept as CPU pixels: the textures of the test runtime.
class PixelTextureSource : public display::TextureSource {
public:
    explicit PixelTextureSource(display::PixelBuffer pixels);

    static std::shared_ptr<PixelTextureSource> filled(int width, int height, std::uint32_t rgba);

    const display::PixelBuffer& pixels() const { return pixels_; }
    int restoreCount() const { return restores_; }

protected:
    // Counts uploads only; the pixels given to the constructor leave the count at 0.
    void upload(const display::PixelBuffer& pixels) override {
        pixels_ = pixels;
        ++restores_;
    }
    // An empty buffer makes a released texture visible to tests.
    void release() override { pixels_ = {}; }

private:
    display::PixelBuffer pixels_;
    int restores_ = 0;
};
