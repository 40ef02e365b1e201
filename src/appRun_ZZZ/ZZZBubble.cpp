#include "appRun_ZZZ/ZZZBubble.h"

#include "base/object/TextCase.h"
#include "display/Image.h"
#include "display/TextField.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

namespace {

constexpr std::string_view PICTURE = "bubble";
constexpr std::string_view GROUP = "scene";
constexpr std::string_view FONT = "media";
constexpr std::uint32_t TINT_WHITE = 0xFFFFFF;
// Wide enough for any message: the text is measured in it.
constexpr double FIELD_WIDTH = 4000;
// Room left and right of the text inside the round ends, in picture pixels.
constexpr double PADDING = 8;
// How far the middle reaches under each end, in picture pixels, so no seam shows between them.
constexpr double OVERLAP = 1;

} // namespace

ZZZBubble::ZZZBubble(double scale, double fontSize) : sprite_(std::make_shared<PlaSpriteStr>()) {
    const std::shared_ptr<display::Texture> picture =
        Lu2StrBitmap::getImage(PICTURE, GROUP)->texture();
    const double end = picture->height() / 2;
    const double pictureWidth = picture->width();
    const std::array<display::Rectangle, 3> regions = {
        display::Rectangle{0, 0, end, picture->height()},
        display::Rectangle{end, 0, pictureWidth - 2 * end, picture->height()},
        display::Rectangle{pictureWidth - end, 0, end, picture->height()}};
    for (std::size_t part = 0; part < pill_.size(); ++part) {
        pill_[part] =
            std::make_shared<display::Image>(display::Texture::fromRegion(picture, regions[part]));
        pill_[part]->setScaleX(scale);
        pill_[part]->setScaleY(scale);
        sprite_->addChild(pill_[part]);
    }
    height_ = picture->height() * scale;
    field_ = std::make_shared<display::TextField>(FIELD_WIDTH, height_, "", std::string(FONT),
                                                  fontSize, TINT_WHITE);
    field_->setY(-height_ / 2);
    sprite_->addChild(field_);
    // A message lets touches through to what lies under it.
    sprite_->setTouchable(false);
    setText("");
}

void ZZZBubble::setText(const std::string& text) {
    text_ = text;
    field_->setBoxWidth(FIELD_WIDTH);
    field_->setText(TextCase::toUpper(text));
    const double textWidth = text.empty() ? 0 : field_->textBounds().width;
    // The field as wide as its text, so that the bubble's bounds are the pill's.
    field_->setBoxWidth(textWidth);
    field_->setX(-textWidth / 2);
    const double scale = pill_[0]->scaleX();
    const double middle = textWidth + 2 * PADDING * scale;
    const double end = pill_[0]->width();
    width_ = middle + 2 * end;
    const double overlap = OVERLAP * scale;
    pill_[0]->setX(-width_ / 2);
    pill_[1]->setX(-middle / 2 - overlap);
    pill_[1]->setScaleX((middle + 2 * overlap) / pill_[1]->texture()->width());
    pill_[2]->setX(middle / 2);
    for (const std::shared_ptr<display::Image>& part : pill_) {
        part->setY(-height_ / 2);
    }
}
