/*
 * Holds decoded pixels and the texture made from them at the first request; null pixels mark the
 * object as disposed and turn the other calls into no-ops or an empty texture.
 */
#include "display/BitmapData.h"

namespace display {

BitmapData::BitmapData(DisplayHost& host, std::shared_ptr<const PixelBuffer> pixels)
    : host_(host), pixels_(std::move(pixels)), width_(pixels_ ? pixels_->width : 0),
      height_(pixels_ ? pixels_->height : 0) {
    if (pixels_) {
        ++live_;
    }
}

BitmapData::~BitmapData() {
    dispose();
}

std::shared_ptr<Texture> BitmapData::texture() {
    if (!pixels_) {
        return Texture::empty();
    }
    if (!texture_) {
        texture_ = Texture::fromSource(host_.gpu().createTexture(*pixels_));
    }
    return texture_;
}

void BitmapData::restoreLostPixels() {
    if (pixels_ && texture_ && texture_->source() && texture_->source()->pixelsLost()) {
        texture_->source()->restore(*pixels_);
    }
}

void BitmapData::dispose() {
    // A later call, such as the destructor's, returns here, so live_ falls only once for the
    // buffer the constructor counted.
    if (!pixels_) {
        return;
    }
    pixels_.reset();
    --live_;
    if (texture_) {
        texture_->dispose();
        texture_.reset();
    }
}

} // namespace display
