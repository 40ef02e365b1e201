#pragma once

#include "base/object/FrameworkObject.h"
#include "display/Rectangle.h"
#include "display/TextureSource.h"

#include <functional>
#include <memory>
#include <optional>

namespace display {

// A picture that images show: a region of a backend source, optionally placed in a larger
// frame (a trimmed sub-picture of an atlas keeps the size it had before trimming). An empty
// texture has no source and a size of zero; a failed picture gives one (a deferred picture that
// fails keeps the size its file declared).
class Texture : public FrameworkObject {
public:
    // Prefer the factories below.
    Texture(std::shared_ptr<TextureSource> source, Rectangle region,
            std::optional<Rectangle> frame);

    static std::shared_ptr<Texture> fromSource(std::shared_ptr<TextureSource> source);
    static std::shared_ptr<Texture> empty();
    // Makes the pixels of a deferred texture, or gives null after reporting why it could not.
    using SourceMaker = std::function<std::shared_ptr<TextureSource>()>;
    // A texture of `width` by `height` whose pixels `make` makes when they are first asked for
    // (its source, a draw), so that a picture no one shows costs no memory; one that cannot be
    // made then leaves the texture empty, at its size.
    static std::shared_ptr<Texture> deferred(int width, int height, SourceMaker make);
    // The part `region` (in `parent`'s own pixels) of `parent`; `frame` gives the region's
    // offset in the untrimmed picture (frame.x and frame.y zero or negative) and its size.
    // The part of a deferred texture is deferred too: its pixels are made with its whole's.
    static std::shared_ptr<Texture> fromRegion(const std::shared_ptr<Texture>& parent,
                                               const Rectangle& region,
                                               std::optional<Rectangle> frame = std::nullopt);

    std::string_view kindName() const override { return "Texture"; }

    const MemberTable& members() const override;

    double width() const { return frame_ ? frame_->width : region_.width; }
    double height() const { return frame_ ? frame_->height : region_.height; }
    // Makes the pixels of a deferred texture first.
    const std::shared_ptr<TextureSource>& source() const;
    // Deferred, its pixels not made yet.
    bool isDeferred() const { return static_cast<bool>(make_); }
    // In the source's pixels.
    const Rectangle& region() const { return region_; }
    const std::optional<Rectangle>& frame() const { return frame_; }

    bool isEmpty() const { return !source_ && !make_; }
    // Has pixels to draw, or deferred ones: not empty and not disposed.
    bool isDrawable() const { return make_ || (source_ && !source_->isDisposed()); }
    // Frees the source's pixels, and so those of every texture sharing it.
    void dispose();

    // Where the region lies in a picture of `width` by `height` showing this texture.
    Rectangle regionPlacement(double width, double height) const;

private:
    mutable std::shared_ptr<TextureSource> source_;
    mutable SourceMaker make_;
    Rectangle region_;
    std::optional<Rectangle> frame_;
};

} // namespace display
