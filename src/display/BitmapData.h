#pragma once

#include "display/DisplayHost.h"
#include "display/PixelBuffer.h"
#include "display/Texture.h"

#include <cstddef>
#include <memory>

namespace display {

// Decoded pixels of one picture file, kept on the CPU and shared by every element that shows
// them. The texture they are drawn through is made from them when first asked for. Freeing is
// explicit: whoever decided the pixels are no longer shown disposes of them, even while an
// element still holds them (it then draws nothing).
class BitmapData {
public:
    BitmapData(DisplayHost& host, std::shared_ptr<const PixelBuffer> pixels);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Null once disposed.
    const std::shared_ptr<const PixelBuffer>& pixels() const { return pixels_; }

    // The texture showing the pixels, made through the host's drawing backend at the first
    // call; an empty texture once disposed or when the backend cannot make one.
    std::shared_ptr<Texture> texture();

    // Gives the texture its pixels again after the drawing context lost them.
    void restoreLostPixels();

    // Frees the pixels and their texture.
    void dispose();
    bool isDisposed() const { return !pixels_; }

    // Pixel buffers made and not yet freed, in the whole process.
    static std::size_t liveCount() { return live_; }

private:
    DisplayHost& host_;
    std::shared_ptr<const PixelBuffer> pixels_;
    std::shared_ptr<Texture> texture_;
    int width_;
    int height_;

    static inline std::size_t live_ = 0;
};

} // namespace display
