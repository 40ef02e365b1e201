/*
 * Pairs a shared source with the region of it to show, or holds a maker that source() runs at the
 * first request. Parts cut from a deferred texture ask their parent for the source, so whole and
 * parts end up sharing one.
 */
#include "display/Texture.h"

namespace display {

Texture::Texture(std::shared_ptr<TextureSource> source, Rectangle region,
                 std::optional<Rectangle> frame)
    : source_(std::move(source)), region_(region), frame_(frame) {}

std::shared_ptr<Texture> Texture::fromSource(std::shared_ptr<TextureSource> source) {
    if (!source) {
        return empty();
    }
    const Rectangle whole{0, 0, double(source->width()), double(source->height())};
    return std::make_shared<Texture>(std::move(source), whole, std::nullopt);
}

std::shared_ptr<Texture> Texture::empty() {
    return std::make_shared<Texture>(nullptr, Rectangle{}, std::nullopt);
}

std::shared_ptr<Texture> Texture::deferred(int width, int height, SourceMaker make) {
    auto texture = std::make_shared<Texture>(
        nullptr, Rectangle{0, 0, double(width), double(height)}, std::nullopt);
    texture->make_ = std::move(make);
    return texture;
}

const std::shared_ptr<TextureSource>& Texture::source() const {
    if (make_) {
        // Once, whatever comes of it.
        SourceMaker make = std::move(make_);
        // Cleared before the call, since a moved-from function has no specified state. A failed
        // maker is thus not run again, and a nested source() gets null instead of starting over.
        make_ = nullptr;
        source_ = make();
    }
    return source_;
}

std::shared_ptr<Texture> Texture::fromRegion(const std::shared_ptr<Texture>& parent,
                                             const Rectangle& region,
                                             std::optional<Rectangle> frame) {
    // A part at (10, 20) of a parent whose region starts at (100, 50) lies at (110, 70) in the
    // source.
    const Rectangle inSource{parent->region_.x + region.x, parent->region_.y + region.y,
                             region.width, region.height};
    if (!parent->isDeferred()) {
        return std::make_shared<Texture>(parent->source_, inSource, frame);
    }
    // A part of pixels not made yet waits for them as its whole does.
    auto part = std::make_shared<Texture>(nullptr, inSource, frame);
    // The maker keeps the parent alive until it runs. If the parent was disposed before its pixels
    // were made, the part gets null.
    part->make_ = [parent] { return parent->source(); };
    return part;
}

void Texture::dispose() {
    // Pixels never made need no freeing, and are no longer made.
    make_ = nullptr;
    if (source_) {
        source_->dispose();
    }
}

// With a frame of (-2, -3, 20, 30) and a 16 x 24 region, a picture shown at 40 x 60 is scaled by
// 2, which puts the region at (4, 6) with a size of 32 x 48. A frame side of zero gives a scale of
// 0 instead of a division by zero.
Rectangle Texture::regionPlacement(double width, double height) const {
    if (!frame_) {
        return {0, 0, width, height};
    }
    const double scaleX = frame_->width != 0 ? width / frame_->width : 0;
    const double scaleY = frame_->height != 0 ? height / frame_->height : 0;
    return {-frame_->x * scaleX, -frame_->y * scaleY, region_.width * scaleX,
            region_.height * scaleY};
}

const MemberTable& Texture::members() const {
    static const PropertyTable<Texture> table =
        PropertyTable<Texture>().member<&Texture::width>("width").member<&Texture::height>(
            "height");
    return table;
}

} // namespace display
