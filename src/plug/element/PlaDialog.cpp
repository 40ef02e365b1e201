/*
 * Builds a modal dialog out of display objects, places it on the screen and delivers one answer.
 * The constructor makes the panel, texts and buttons once; layout() then only positions and scales
 * them, so it can run again whenever the screen changes. Keys come from the overlay through
 * onKey() to the button focus, touches reach the focus directly, and a script answers through
 * choose(). All three end in chosen(), which accepts the first answer, closes the overlay and
 * posts the callback to the main thread.
 */
#include "plug/element/PlaDialog.h"

#include "display/FontRegistry.h"
#include "display/Image.h"
#include "display/TextField.h"
#include "platform/Runtime.h"
#include "plug/element/PlaButtonFocus.h"
#include "plug/element/PlaFallbackFont.h"
#include "plug/element/PlaTextWrap.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/lumo/core/LuString.h"

#include <algorithm>
#include <optional>

namespace {

using Layout = PlaDialogLayout;

// The picture of that name once its group is loaded; null before, and for one it lacks.
std::shared_ptr<display::Texture> loadedPicture(std::string_view name) {
    const auto group = Lu2StrBitmap::listTexture().find(PlaDialog::GROUP);
    if (group == Lu2StrBitmap::listTexture().end() || !group->second->isLoad()) {
        return nullptr;
    }
    const std::shared_ptr<Lu2StrTexture> record = group->second->getTexture(name);
    return record ? record->texture() : nullptr;
}

// A font at a size: the width of a line and the height of the lines. Without any font (no
// drawing backend) nothing is drawn, and each line is taken as one of no width.
struct FontAt {
    std::shared_ptr<display::BitmapFont> font;
    double size;

    FontAt(std::string_view name, double size)
        : font(display::FontRegistry::find(name)), size(size) {}

    double width(std::string_view line) const {
        double right = 0;
        // The limits of 1e9 keep the font from wrapping or cutting the line, so the right edge of
        // the farthest glyph is the natural width.
        if (font) {
            for (const display::BitmapFont::Placement& placed :
                 font->layout(line, 1e9, 1e9, size, display::HorizontalAlign::Left,
                              display::VerticalAlign::Top)) {
                right = std::max(right, placed.local.right());
            }
        }
        return right;
    }
    // The font's own line height is scaled to the size drawn: 40 in a font of size 32 becomes 20
    // at size 16.
    double lineHeight() const { return font ? font->lineHeight() * size / font->size() : size; }
    std::vector<std::string> lines(std::string_view text) const {
        return PlaTextWrap::lines(text, Layout::textWidth(),
                                  [this](std::string_view line) { return width(line); });
    }
};

std::shared_ptr<display::TextField> textField(const std::string& text, std::string_view font,
                                              double size, std::uint32_t colour) {
    // The height given here is provisional; layout() sets the box height once the number of lines
    // is known.
    auto field = std::make_shared<display::TextField>(Layout::textWidth(), size, text,
                                                      std::string(font), size, colour);
    field->setVerticalAlign(display::VerticalAlign::Top);
    return field;
}

// The button's face: the picture, or without it a plain rectangle, framed in `frame` when the
// button holds the focus.
std::shared_ptr<display::DisplayObject> face(std::string_view picture,
                                             std::optional<std::uint32_t> frame) {
    if (std::shared_ptr<display::Texture> texture = loadedPicture(picture)) {
        return std::make_shared<display::Image>(texture);
    }
    constexpr double FRAME = 4;
    auto plain = std::make_shared<PlaSpriteStr>();
    // The frame goes in first, so that the inner rectangle added after it covers all but a rim of
    // 4 units.
    if (frame) {
        plain->addChild(
            std::make_shared<PlaQuadStr>(Layout::BUTTON_WIDTH, Layout::BUTTON_HEIGHT, *frame));
    }
    auto inside =
        std::make_shared<PlaQuadStr>(Layout::BUTTON_WIDTH - 2 * FRAME,
                                     Layout::BUTTON_HEIGHT - 2 * FRAME, PlaDialog::BUTTON_COLOUR);
    inside->setX(FRAME);
    inside->setY(FRAME);
    plain->addChild(inside);
    return plain;
}

// The scales go back to 1 before measuring, since the width and height include them. An element
// 200 wide gets 0.5 for a box of 100; measured again without the reset it would read 100 and
// wrongly get 1. An element without size keeps the scale 1.
void sizeTo(display::DisplayObject& element, const display::Rectangle& box) {
    element.setScaleX(1);
    element.setScaleY(1);
    element.setScaleX(element.width() > 0 ? box.width / element.width() : 1);
    element.setScaleY(element.height() > 0 ? box.height / element.height() : 1);
}

} // namespace

PlaDialog::PlaDialog(Content content, Chosen chosen)
    : content_(std::move(content)), chosen_(std::move(chosen)),
      overlay_([this](std::string_view key) { onKey(key); }) {
    // With no button nothing could be chosen, as PlaButtonFocus ignores every key on an empty row.
    if (content_.buttons.empty()) {
        content_.buttons.emplace_back("OK");
    }
    build();
}

PlaDialog::~PlaDialog() {
    // The focus goes first, taking its listeners off the buttons while the rest of the dialog
    // still exists. The runtime is told only if the overlay is still open, because chosen() closes
    // it and reports that itself.
    focus_.reset();
    if (overlay_.isOpen() && platform::hasRuntime()) {
        platform::runtime().dialogs().closed();
    }
}

void PlaDialog::build() {
    box_ = std::make_shared<PlaSpriteStr>();
    overlay_.content()->addChild(box_);
    // The panel is added before the texts and buttons, so it is drawn behind them.
    buildPanel();
    // A dialog shown before its fonts loaded, or when they could not be, is still read.
    titleFont_ = PlaFallbackFont::nameFor(TITLE_FONT);
    // Both names are settled once here, so layout() measures with the same fonts the texts were
    // wrapped in.
    textFont_ = PlaFallbackFont::nameFor(TEXT_FONT);
    const FontAt titleFont(titleFont_, Layout::TITLE_SIZE);
    const FontAt messageFont(textFont_, Layout::MESSAGE_SIZE);
    // The text is wrapped once and joined with line breaks, which layout() counts to learn how
    // many lines there are.
    title_ = textField(LuString::join(titleFont.lines(content_.title), "\n"), titleFont_,
                       Layout::TITLE_SIZE, TITLE_COLOUR);
    message_ = textField(LuString::join(messageFont.lines(content_.message), "\n"), textFont_,
                         Layout::MESSAGE_SIZE, TEXT_COLOUR);
    box_->addChild(title_);
    box_->addChild(message_);
    std::vector<std::shared_ptr<display::DisplayObject>> touchable;
    for (const std::string& text : content_.buttons) {
        auto button = std::make_shared<PlaSpriteStr>();
        Face made{face(BUTTON, std::nullopt), face(BUTTON_FOCUS, FOCUS_COLOUR),
                  std::make_shared<display::TextField>(Layout::BUTTON_WIDTH, Layout::BUTTON_HEIGHT,
                                                       text, std::string(textFont_),
                                                       Layout::LABEL_SIZE, TEXT_COLOUR)};
        // Both faces stay in the button and showFocus() switches between them; the label comes
        // last to lie on top of either. buttons_, faces_ and content_.buttons share one index.
        button->addChild(made.normal);
        button->addChild(made.focused);
        button->addChild(made.label);
        box_->addChild(button);
        buttons_.push_back(button);
        faces_.push_back(std::move(made));
        touchable.push_back(button);
    }
    // This must come after the loop: the constructor of PlaButtonFocus calls showFocus() for each
    // button at once, and that reads faces_.
    focus_ = std::make_unique<PlaButtonFocus>(
        std::move(touchable), content_.focused, content_.cancel,
        [this](int index) { chosen(index); },
        [this](int index, bool focused) { showFocus(index, focused); });
}

void PlaDialog::buildPanel() {
    const std::shared_ptr<display::Texture> picture = loadedPicture(PANEL);
    // A picture less than 2 high has no two halves to cut, so it is treated like a missing one.
    // The plain rectangle is 1 high, so that its vertical scale is its height.
    if (!picture || picture->height() < 2) {
        panel_.push_back(std::make_shared<PlaQuadStr>(Layout::PANEL_WIDTH, 1, PANEL_COLOUR));
    } else {
        // A picture 101 high gives a top piece of 50 rows, a middle of the single row 50, and a
        // bottom piece of 51 rows that starts at that same row.
        const double half = std::floor(picture->height() / 2);
        for (const display::Rectangle& region :
             {display::Rectangle{0, 0, picture->width(), half},
              display::Rectangle{0, half, picture->width(), 1},
              display::Rectangle{0, half, picture->width(), picture->height() - half}}) {
            panel_.push_back(
                std::make_shared<display::Image>(display::Texture::fromRegion(picture, region)));
        }
    }
    for (const std::shared_ptr<display::DisplayObject>& part : panel_) {
        box_->addChild(part);
    }
}

void PlaDialog::open() {
    // Placing comes before showing, as build() leaves the parts without positions. The runtime's
    // answer call holds `this`, so the destructor reports an open dialog as closed.
    layout();
    overlay_.open();
    if (platform::hasRuntime()) {
        platform::runtime().dialogs().shown({content_.title, content_.message, content_.buttons},
                                            [this](int index) { return choose(index); });
    }
}

bool PlaDialog::choose(int index) {
    // The index comes from outside and is checked here, because chosen() passes it on unchecked.
    if (index < 0 || static_cast<std::size_t>(index) >= content_.buttons.size() || answered_) {
        return false;
    }
    chosen(index);
    return true;
}

void PlaDialog::layout() {
    const display::Rectangle screen = PlaOverlay::screen();
    const FontAt titleFont(titleFont_, Layout::TITLE_SIZE);
    const FontAt messageFont(textFont_, Layout::MESSAGE_SIZE);
    // An empty text takes 0 lines, not 1, while "a\nb" has one break and takes 2.
    const auto lineCount = [](const std::string& text) {
        return text.empty()
                   ? std::size_t{0}
                   : static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    };
    placement_ = Layout::place({screen.width, screen.height},
                               {lineCount(title_->text()), titleFont.lineHeight(),
                                lineCount(message_->text()), messageFont.lineHeight(),
                                content_.buttons.size()});
    const Layout::Placement& p = placement_;
    // Only the container is moved and scaled to the screen; the parts below are placed in its own
    // unscaled units, so the wrapping stays valid at any scale.
    box_->setX(p.x);
    box_->setY(p.y);
    box_->setScaleX(p.scale);
    box_->setScaleY(p.scale);
    placePanel();
    for (const auto& [field, at] :
         {std::pair{title_.get(), p.title}, std::pair{message_.get(), p.message}}) {
        field->setX(at.x);
        field->setY(at.y);
        field->setBoxHeight(at.height);
    }
    const FontAt labelFont(textFont_, Layout::LABEL_SIZE);
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        const display::Rectangle& at = p.buttons[index];
        buttons_[index]->setX(at.x);
        buttons_[index]->setY(at.y);
        const display::Rectangle inButton{0, 0, at.width, at.height};
        sizeTo(*faces_[index].normal, inButton);
        sizeTo(*faces_[index].focused, inButton);
        // A label too long for the button is drawn smaller.
        display::TextField& label = *faces_[index].label;
        const double room = at.width - 2 * Layout::LABEL_INSET;
        const double width = labelFont.width(content_.buttons[index]);
        label.setBoxWidth(at.width);
        label.setBoxHeight(at.height);
        // The width is measured at the full label size each time, so repeated layouts don't shrink
        // the label further. A label 240 wide with room for 200 is drawn at 200 / 240, or five
        // sixths, of that size.
        label.setFontSize(width > room ? Layout::LABEL_SIZE * room / width : Layout::LABEL_SIZE);
    }
}

void PlaDialog::placePanel() {
    const double height = placement_.panelHeight;
    if (panel_.size() == 1) {
        panel_[0]->setScaleY(height);
        return;
    }
    const double top = panel_[0]->height();
    const double bottom = panel_[2]->height();
    // The stretched row reaches a row into each half, which look the same there, so that no
    // seam opens between the pieces where the scale puts their edges between two pixels.
    panel_[1]->setY(top - 1);
    // The middle piece is one row high, so its scale is its height, and the 2 extra rows are the
    // overlaps. For a panel of 300 with halves of 50 and 51, it starts at 49 and is 201 high,
    // ending at 250, one row past the bottom piece's start at 249. A panel shorter than its halves
    // leaves just those 2 rows.
    panel_[1]->setScaleY(std::max(0.0, height - top - bottom) + 2);
    panel_[2]->setY(height - bottom);
}

int PlaDialog::focused() const {
    // The focus object doesn't exist until the end of build(), so 0 stands in until then.
    return focus_ ? focus_->focused() : 0;
}

void PlaDialog::showFocus(int index, bool focused) {
    const Face& shown = faces_[static_cast<std::size_t>(index)];
    shown.normal->setVisible(!focused);
    shown.focused->setVisible(focused);
}

void PlaDialog::onKey(std::string_view key) {
    if (focus_ && !answered_) {
        focus_->key(key);
    }
}

void PlaDialog::chosen(int index) {
    if (answered_) {
        return;
    }
    // Set before anything else, so that a second tap, key or script answer arriving from here on
    // is ignored.
    answered_ = true;
    overlay_.close();
    if (platform::hasRuntime()) {
        platform::runtime().dialogs().closed();
        // The posted call holds copies of the callback and the index, not `this`, so the dialog
        // may be destroyed before it runs or by the callback itself.
        platform::runtime().mainThread().post([chosen = chosen_, index] {
            if (chosen) {
                chosen(index);
            }
        });
    }
}

std::vector<platform::ScreenLayout::Element> PlaDialog::layoutElements() const {
    // The entries are returned for a closed dialog too, so a caller must look at the last field to
    // know whether they are on show.
    std::vector<platform::ScreenLayout::Element> elements{
        {"dialog", box_->getBounds(nullptr), isOpen()}};
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        elements.push_back({"dialogButton" + std::to_string(index),
                            buttons_[index]->getBounds(nullptr), isOpen()});
    }
    return elements;
}
