/*
 * Creates render targets through the GPU display and draws display objects into them. Each
 * operation first checks that the texture is still drawable: once it is not, drawing and clearing
 * do nothing and reading gives none.
 */
#include "display/RenderTexture.h"

#include "display/DisplayReport.h"

namespace display {

std::shared_ptr<RenderTexture> RenderTexture::create(GpuDisplay& gpu, int width, int height) {
    std::shared_ptr<TextureSource> source =
        width > 0 && height > 0 ? gpu.createRenderTarget(width, height) : nullptr;
    if (!source) {
        reportDisplayProblem("cannot make a render texture of " + std::to_string(width) + " x " +
                             std::to_string(height));
        return nullptr;
    }
    return std::make_shared<RenderTexture>(gpu, std::move(source));
}

// The source must not be null, since its size is read here; create() checks that first. The
// display is kept by reference and must outlive the texture.
RenderTexture::RenderTexture(GpuDisplay& gpu, std::shared_ptr<TextureSource> source)
    : Texture(source, Rectangle{0, 0, double(source->width()), double(source->height())},
              std::nullopt),
      gpu_(gpu) {}

void RenderTexture::draw(const DisplayObject& object) {
    draw(object, object.transformationMatrix(), 1);
}

void RenderTexture::draw(const DisplayObject& object, const Matrix& matrix, double alpha) {
    if (isDrawable()) {
        // The matrix replaces the object's own transformation here; the overload above passes that
        // transformation in.
        gpu_.drawInto(*source(), object, matrix, alpha);
        source()->noteContentChanged();
    }
}

std::optional<PixelBuffer> RenderTexture::readPixels() {
    return isDrawable() ? gpu_.readPixels(*source()) : std::nullopt;
}

void RenderTexture::clear() {
    if (isDrawable()) {
        gpu_.clearTarget(*source());
        source()->noteContentChanged();
    }
}

} // namespace display
