#pragma once

#include "display/Rectangle.h"
#include "display/TextureSource.h"
#include "base/object/FrameworkObject.h"

#include <memory>
#include <optional>

namespace display {

// A picture that images show: a region of a backend source, optionally placed in a larger
// frame (a trimmed sub-picture of an atlas keeps the size it had before trimming). An empty
// texture has no source and a size of zero; a failed picture gives one.
class Texture : public FrameworkObject {
public:
    // Prefer the factories below.
    Texture(std::shared_ptr<TextureSource> source, Rectangle region,
            std::optional<Rectangle> frame);

    static std::shared_ptr<Texture> fromSource(std::shared_ptr<TextureSource> source);
    static std::shared_ptr<Texture> empty();
    // The part `region` (in `parent`'s own pixels) of `parent`; `frame` gives the region's
    // offset in the untrimmed picture (frame.x and frame.y zero or negative) and its size.
    static std::shared_ptr<Texture> fromRegion(const std::shared_ptr<Texture>& parent,
                                               const Rectangle& region,
                                               std::optional<Rectangle> frame = std::nullopt);

    std::string_view kindName() const override { return "Texture"; }

    const MemberTable& members() const override;

    double width() const { return frame_ ? frame_->width : region_.width; }
    double height() const { return frame_ ? frame_->height : region_.height; }
    const std::shared_ptr<TextureSource>& source() const { return source_; }
    // In the source's pixels.
    const Rectangle& region() const { return region_; }
    const std::optional<Rectangle>& frame() const { return frame_; }

    bool isEmpty() const { return !source_; }
    // Has pixels to draw: not empty and not disposed.
    bool isDrawable() const { return source_ && !source_->isDisposed(); }
    // Frees the source's pixels, and so those of every texture sharing it.
    void dispose();

    // Where the region lies in a picture of `width` by `height` showing this texture.
    Rectangle regionPlacement(double width, double height) const;

private:
    std::shared_ptr<TextureSource> source_;
    Rectangle region_;
    std::optional<Rectangle> frame_;
};

} // namespace display
