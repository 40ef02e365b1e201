#pragma once

#include "display/DisplayObject.h"
#include "display/GpuDisplay.h"
#include "display/Texture.h"

#include <memory>
#include <optional>

namespace display {

// A texture that display objects are drawn into, transparent at first. Every draw into it and
// every clear counts as a change of its source's content.
class RenderTexture : public Texture {
public:
    // Null, after a report, when the backend cannot make one of that size.
    static std::shared_ptr<RenderTexture> create(GpuDisplay& gpu, int width, int height);
    RenderTexture(GpuDisplay& gpu, std::shared_ptr<TextureSource> source);

    std::string_view kindName() const override { return "RenderTexture"; }

    // Draws `object` as its own transformation places it (its position, scale, rotation and
    // alpha apply within the texture).
    void draw(const DisplayObject& object);
    // Draws `object` placed by `matrix` alone, with `alpha` times its own.
    void draw(const DisplayObject& object, const Matrix& matrix, double alpha = 1);
    void clear();
    // What has been drawn into it, each pixel as drawn over a transparent one; none where the
    // backend cannot read it back.
    std::optional<PixelBuffer> readPixels();

private:
    GpuDisplay& gpu_;
};

} // namespace display
