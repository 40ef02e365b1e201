#pragma once

#include "display/DisplayObject.h"
#include "display/Texture.h"
#include "platform/GpuDisplay.h"

#include <cstdint>
#include <memory>

namespace display {

// A texture that display objects are drawn into, transparent at first. Every change of any
// render texture's content is counted, so that the display engine draws the screen again.
class RenderTexture : public Texture {
public:
    // Null, after a report, when the backend cannot make one of that size.
    static std::shared_ptr<RenderTexture> create(platform::GpuDisplay& gpu, int width, int height);
    RenderTexture(platform::GpuDisplay& gpu, std::shared_ptr<TextureSource> source);

    std::string_view kindName() const override { return "RenderTexture"; }

    // Draws `object` as its own transformation places it (its position, scale, rotation and
    // alpha apply within the texture).
    void draw(const DisplayObject& object);
    // Draws `object` placed by `matrix` alone, with `alpha` times its own.
    void draw(const DisplayObject& object, const Matrix& matrix, double alpha = 1);
    void clear();

    // Grows at every draw into, or clear of, any render texture.
    static std::uint64_t contentChanges();

private:
    static std::uint64_t contentChanges_;

    platform::GpuDisplay& gpu_;
};

} // namespace display
