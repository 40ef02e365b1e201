#include "display/TextureSource.h"

namespace display {

void TextureSource::dispose() {
    if (!disposed_) {
        disposed_ = true;
        release();
    }
}

} // namespace display
