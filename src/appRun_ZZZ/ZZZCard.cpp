/*
 * Builds a combination's card as a tree of display objects and turns that tree into pixels.
 * build() looks up the pictures, hands their sizes to ZZZCardLayout::place() and sets each element
 * at the scale and position it gets back. render() draws the finished tree into an off-screen
 * texture of the card's size and reads the pixels from it. The order in which build() adds
 * children sets what lies on top.
 */
#include "appRun_ZZZ/ZZZCard.h"

#include "appRun_ZZZ/ZZZCardLayout.h"
#include "base/object/TextCase.h"
#include "display/RenderTexture.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

namespace {

constexpr std::string_view GROUP_SCENE = "scene";
constexpr std::string_view GROUP_UI = "UI";
constexpr std::uint32_t TINT_WHITE = 0xFFFFFF;

// The layout multiplies these sizes by the scale itself, so build() takes them before it scales a
// picture.
ZZZLayout::Size sizeOf(const display::DisplayObject& picture) {
    return {picture.width(), picture.height()};
}

// One factor for both axes keeps the picture's proportions; `at` is in the coordinates of the
// parent the element is added to.
void place(display::DisplayObject& element, double scale, display::Point at) {
    element.setScaleX(scale);
    element.setScaleY(scale);
    element.setX(at.x);
    element.setY(at.y);
}

// One field of a text area. Its box is measured from the area's corner, not the card's, because
// the field becomes a child of the area.
struct Line {
    display::Rectangle box;
    std::string text;
};

// A text area at `area` in its panel's container, clipped to its size, with a field for each
// line in `font`.
std::shared_ptr<display::Sprite> textArea(const display::Rectangle& area,
                                          std::initializer_list<Line> lines, std::string_view font,
                                          double size) {
    auto made = std::make_shared<display::Sprite>();
    place(*made, 1, {area.x, area.y});
    // The rectangle starts at 0, 0 because the sprite already stands at the area's corner;
    // repeating area.x and area.y here would shift the clip twice.
    made->setClipRect(display::Rectangle{0, 0, area.width, area.height});
    for (const Line& line : lines) {
        auto field = std::make_shared<display::TextField>(
            line.box.width, line.box.height, line.text, std::string(font), size, TINT_WHITE);
        place(*field, 1, {line.box.x, line.box.y});
        made->addChild(field);
    }
    return made;
}

// Only the height is set here: the panel and its text area carry their own x, and sharing a
// container makes them move down together.
std::shared_ptr<display::Sprite> containerAt(double y) {
    auto made = std::make_shared<display::Sprite>();
    made->setY(y);
    return made;
}

} // namespace

std::shared_ptr<display::Sprite> ZZZCard::build(const ZZZCombination& combination,
                                                const std::string& language) {
    const std::shared_ptr<Lu2StrImage> background = Lu2StrBitmap::getImage("background", GROUP_UI);
    const std::shared_ptr<Lu2StrImage> title = Lu2StrBitmap::getImage("title", GROUP_SCENE);
    const std::shared_ptr<Lu2StrImage> wordPanel = Lu2StrBitmap::getImage("backWord", GROUP_SCENE);
    const std::shared_ptr<Lu2StrImage> mediaPanel =
        Lu2StrBitmap::getImage("backMedia", GROUP_SCENE);
    // The credit is a picture for each language: "en" asks for "author_en".
    const std::shared_ptr<Lu2StrImage> credit =
        Lu2StrBitmap::getImage("author_" + language, GROUP_SCENE);
    const bool hasMedia = combination.hasMedia();
    ZZZLayout::Pictures pictures;
    pictures.title = sizeOf(*title);
    pictures.wordPanel = sizeOf(*wordPanel);
    // The media panel is measured even when the media is hidden, since the reference screen's
    // layout takes the whole set of sizes.
    pictures.mediaPanel = sizeOf(*mediaPanel);
    pictures.credit = sizeOf(*credit);
    pictures.background = sizeOf(*background);
    const ZZZCardLayout::Placement p = ZZZCardLayout::place(pictures, hasMedia);
    const ZZZLayout::Placement& screen = p.screen;
    const double s = screen.scale;

    auto card = std::make_shared<display::Sprite>();
    // The background goes in first so that everything else covers it. It is centred across but
    // starts at y 0, so any excess height falls below the card's lower edge.
    place(*background, p.backgroundScale, {p.backgroundX, 0});
    card->addChild(background);
    const std::shared_ptr<display::Sprite> words = containerAt(p.wordContainerY);
    place(*wordPanel, s, {screen.wordPanelX, 0});
    words->addChild(wordPanel);
    words->addChild(textArea(screen.wordTextArea,
                             {{screen.word1Field, combination.entry(ZZZCombination::WORD1)},
                              {screen.word2Field, combination.entry(ZZZCombination::WORD2)}},
                             "word", screen.wordFontSize));
    card->addChild(words);
    if (hasMedia) {
        const std::shared_ptr<display::Sprite> media = containerAt(p.mediaContainerY);
        place(*mediaPanel, s, {screen.mediaPanelX, 0});
        media->addChild(mediaPanel);
        // Only the media is put in capitals; the two words above are set as the combination holds
        // them.
        media->addChild(textArea(
            screen.mediaTextArea,
            {{screen.mediaField, TextCase::toUpper(combination.entry(ZZZCombination::MEDIA))}},
            "media", screen.mediaFontSize));
        card->addChild(media);
    }
    // The title and credit are added after the panels and so lie over them wherever they overlap.
    place(*title, s, {0, 0});
    place(*credit, s, p.credit);
    card->addChild(title);
    card->addChild(credit);
    return card;
}
std::optional<display::PixelBuffer> ZZZCard::render(display::GpuDisplay& gpu,
                                                    const ZZZCombination& combination,
                                                    const std::string& language) {
    // The texture is measured in card pixels, while the tree is in layout units. Without a texture
    // there is no picture, and the caller gets nullopt.
    const std::shared_ptr<display::RenderTexture> texture =
        display::RenderTexture::create(gpu, ZZZCardLayout::WIDTH, ZZZCardLayout::HEIGHT);
    if (!texture) {
        return std::nullopt;
    }
    const double scale = ZZZCardLayout::PIXELS_PER_UNIT;
    // The factor is 1200 / 1280 = 0.9375, so the card's right edge at unit 1280 lands on pixel
    // 1200 and its bottom at unit 672 on pixel 630.
    texture->draw(*build(combination, language), display::Matrix::scaling(scale, scale));
    std::optional<display::PixelBuffer> pixels = texture->readPixels();
    // The pixels have to be read before this call; the texture is given up here whether or not the
    // reading gave any.
    texture->dispose();
    return pixels;
}
