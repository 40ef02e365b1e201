/*
 * Draws a texture on a quad that takes the texture's size, with an empty texture in place of null
 * so that painting can use `texture_` unchecked.
 */
#include "display/Image.h"

#include "display/Painter.h"

namespace display {

// The base is initialised before `texture_`, so the size is read before the pointer is moved from.
Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0),
      texture_(texture ? std::move(texture) : Texture::empty()) {}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    if (!texture) {
        texture = Texture::empty();
    }
    if (texture == texture_) {
        return;
    }
    texture_ = std::move(texture);
    setQuadSize(texture_->width(), texture_->height());
    requestRedraw();
}

void Image::paintContent(Painter& painter, const Matrix& toScreen, double alpha) const {
    // Deferred pixels are made first: they may fail to be made.
    TextureSource* source = texture_->source().get();
    if (!texture_->isDrawable()) {
        return;
    }
    painter.drawRectangle(texture_->regionPlacement(quadWidth(), quadHeight()), toScreen, source,
                          texture_->region(), color(), alpha);
}

} // namespace display
