#include "display/TextureSource.h"

namespace display {

void TextureSource::dispose() {
    if (!disposed_) {
        disposed_ = true;
        release();
        noteContentChanged();
    }
}

void TextureSource::restore(const PixelBuffer& pixels) {
    if (disposed_) {
        return;
    }
    upload(pixels);
    // A first upload changes nothing on the screen; giving lost pixels back does.
    if (pixelsLost_) {
        pixelsLost_ = false;
        noteContentChanged();
    }
}

} // namespace display
