#include "display/TextureSource.h"

namespace display {

void TextureSource::dispose() {
    if (!disposed_) {
        disposed_ = true;
        release();
    }
}

void TextureSource::restore(const PixelBuffer& pixels) {
    if (!disposed_) {
        upload(pixels);
        pixelsLost_ = false;
    }
}

} // namespace display
