#pragma once

#include "display/Quad.h"
#include "display/Texture.h"

#include <memory>

namespace display {

// A quad showing a texture at the texture's size, tinted by the quad's colour (white: the
// picture's own colours). A new texture brings its own size.
class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);

    std::string_view kindName() const override { return "Image"; }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Null gives an empty texture.
    void setTexture(std::shared_ptr<Texture> texture);

protected:
    void paintContent(Painter& painter, const Matrix& toScreen, double alpha) const override;

private:
    std::shared_ptr<Texture> texture_;
};

} // namespace display
