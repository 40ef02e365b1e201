/*
 * Draws a picture from shared pixel data, or from an empty texture when there is none.
 */
#include "display/Bitmap.h"

namespace display {

// The base is initialised before the member, so the pointer is still whole when its texture is
// asked for.
Bitmap::Bitmap(std::shared_ptr<BitmapData> bitmapData)
    : Image(bitmapData ? bitmapData->texture() : Texture::empty()),
      bitmapData_(std::move(bitmapData)) {}

void Bitmap::paintContent(Painter& painter, const Matrix& toScreen, double alpha) const {
    if (bitmapData_) {
        bitmapData_->restoreLostPixels();
    }
    Image::paintContent(painter, toScreen, alpha);
}

const MemberTable& Bitmap::members() const {
    static const PropertyTable<Bitmap> table =
        PropertyTable<Bitmap>(&Image::members())
            .member<&Bitmap::smoothing, &Bitmap::setSmoothing>("smoothing");
    return table;
}

} // namespace display
