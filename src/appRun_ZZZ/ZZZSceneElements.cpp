/*
 * Builds the scene's display objects and connects their touches to the scene's handlers.
 * applyElements() runs the steps in a fixed order: pictures and containers are created, joined
 * into a tree, then measured and placed, and the resulting layout is kept in elements_ for the
 * text fields, touch areas, panel buttons and message line that follow. The steps share the static
 * elements_ and combination_, so the combination must exist before they start. Without a target_
 * the containers are still built and filled, but nothing is attached to a root.
 */
#include "appRun_ZZZ/ZZZMessageLine.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/TextCase.h"
#include "display/Image.h"
#include "display/TextField.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/Def.h"
#include "root/Too.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "root/object/PlaScreenValue.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrEvent.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

namespace {

constexpr std::string_view GROUP_UI = "UI";
constexpr std::string_view GROUP_SCENE = "scene";
constexpr std::uint32_t TINT_WHITE = 0xFFFFFF;

using Pictures = std::initializer_list<display::DisplayObject*>;

std::shared_ptr<Lu2StrImage> scenePicture(std::string_view name) {
    return Lu2StrBitmap::getImage(name, GROUP_SCENE);
}

// The comma fold adds the children from left to right, so the order of the arguments is the order
// in the container.
template <class... Children>
void addChildren(display::DisplayObjectContainer& parent, const Children&... children) {
    (parent.addChild(children), ...);
}

// Sets the scale rather than multiplying the present one, so a second call with the same value
// changes nothing.
void scaleBy(display::DisplayObject& element, double scale) {
    element.setScaleX(scale);
    element.setScaleY(scale);
}

void placeAt(display::DisplayObject& element, display::Point at) {
    element.setX(at.x);
    element.setY(at.y);
}

// Runs `handler` at the end of every touch on `element`.
void onTouchEnd(const std::shared_ptr<display::DisplayObject>& element, void (*handler)()) {
    // The handler is a plain function pointer, so static scene methods fit and no object has to
    // outlive the listener. The two values passed with the event are ignored.
    Lu2StrEvent::addTouchEvents(
        DynValue(element),
        DynValue::bag(
            {{"end", DynValue(makeFunction([handler](DynValue, DynValue) { handler(); }))}}));
}

} // namespace

void ZZZScene::applyElements() {
    makeElements();
    buildTree();
    // The steps below read elements_.layout, which is filled here. The pictures are measured at
    // their natural size and scaled afterwards, so running this step again on the same elements
    // would feed scaled sizes into the layout.
    placeElements();
    applyTexts();
    applyTouchAreas();
    makeHolds();
    makePanelButtons();
    if (target_) {
        ZZZMessageLine::attach(*target_, elements_.layout.messageLine, elements_.layout.scale,
                               elements_.layout.messageFontSize);
    }
    applyHint();
    applyLooks();
    listenToKeys();
}

void ZZZScene::makeElements() {
    Elements& e = elements_;
    e.background = Lu2StrBitmap::getImage("background", GROUP_UI);
    e.author = scenePicture("author_" + Too::language());
    e.backMedia = scenePicture("backMedia");
    e.backWord = scenePicture("backWord");
    e.title = scenePicture("title");
    e.buttonDirection = scenePicture("buttonDirection");
    e.buttonFacebook = scenePicture("buttonFacebook");
    e.buttonTwitter = scenePicture("buttonTwitter");
    e.buttonBluesky = scenePicture("buttonBluesky");
    e.buttonMastodon = scenePicture("buttonMastodon");
    // Both buttons are created the same way; without a layer_ they receive an empty value in its
    // place.
    for (auto [button, name] :
         {std::pair{&e.buttonRoll, "buttonRoll"}, std::pair{&e.buttonCard, "buttonCard"}}) {
        *button =
            PlaButtonStr::create(layer_ ? DynValue(layer_) : DynValue(), name, GROUP_SCENE, ID);
    }
    // The strip of the current language's own words.
    for (std::size_t copy = 0; copy < e.word1Moves.size(); ++copy) {
        // Each copy is an image of its own, since one display object cannot stand in two places.
        // buildTree() gives these strips no parent; they are only scaled and set to their height
        // during the build.
        e.word1Moves[copy] = scenePicture("wordMove_" + Too::language());
        e.word2Moves[copy] = scenePicture("wordMove_" + Too::language());
    }
    // Each edge shows just the leftmost column of the title's texture, one unit wide and of full
    // height. placeTitleEdges() stretches it sideways to fill the space beside the title, so the
    // title picture must be loaded before this point.
    const std::shared_ptr<display::Texture>& title = e.title->texture();
    for (std::shared_ptr<display::Image>& edge : e.titleEdges) {
        edge = std::make_shared<display::Image>(
            display::Texture::fromRegion(title, display::Rectangle{0, 0, 1, title->height()}));
    }
    for (std::shared_ptr<PlaSpriteStr>* container :
         {&e.titleContainer, &e.wordContainer, &e.mediaContainer, &e.shareContainer,
          &e.bottomContainer, &e.wordTextArea, &e.mediaTextArea, &e.word1Text, &e.word2Text,
          &e.mediaText}) {
        *container = std::make_shared<PlaSpriteStr>();
    }
}

// The order of the children is the stacking order, with later ones in front. The title container
// therefore lies over the panels, and the media tab, buttonDirection, lies behind the media panel
// it belongs to.
void ZZZScene::buildTree() {
    const Elements& e = elements_;
    if (target_) {
        addChildren(*target_, e.background, e.wordContainer, e.mediaContainer, e.shareContainer,
                    e.bottomContainer, e.titleContainer);
    }
    addChildren(*e.wordContainer, e.backWord, e.wordTextArea);
    addChildren(*e.wordTextArea, e.word1Text, e.word2Text);
    addChildren(*e.mediaContainer, e.buttonDirection, e.backMedia, e.mediaTextArea);
    addChildren(*e.mediaTextArea, e.mediaText);
    addChildren(*e.shareContainer, e.buttonFacebook, e.buttonTwitter, e.buttonBluesky,
                e.buttonMastodon);
    addChildren(*e.bottomContainer, e.buttonRoll, e.author, e.buttonCard);
    addChildren(*e.titleContainer, e.title);
    if (target_) {
        addChildren(*target_, e.titleEdges[0], e.titleEdges[1]);
    }
}

void ZZZScene::placeElements() {
    Elements& e = elements_;
    const auto sizeOf = [](const display::DisplayObject& picture) {
        return ZZZLayout::Size{picture.width(), picture.height()};
    };
    // The sizes are passed by position, so their order has to match what ZZZLayout::place()
    // expects. Only buttonFacebook is measured among the share buttons; its size stands for the
    // other three.
    e.layout = ZZZLayout::place({Def::SCREEN->width(), Def::SCREEN->height()},
                                {sizeOf(*e.title), sizeOf(*e.backWord), sizeOf(*e.backMedia),
                                 sizeOf(*e.buttonDirection), sizeOf(*e.buttonFacebook),
                                 sizeOf(*e.buttonRoll), sizeOf(*e.author), sizeOf(*e.background),
                                 sizeOf(*e.buttonCard)});
    const ZZZLayout::Placement& p = e.layout;
    for (display::DisplayObject* picture :
         Pictures{e.title.get(), e.author.get(), e.backMedia.get(), e.backWord.get(),
                  e.buttonDirection.get(), e.buttonFacebook.get(), e.buttonTwitter.get(),
                  e.buttonBluesky.get(), e.buttonMastodon.get(), e.buttonRoll.get(),
                  e.buttonCard.get()}) {
        scaleBy(*picture, p.scale);
    }
    for (const auto* moves : {&e.word1Moves, &e.word2Moves}) {
        for (const std::shared_ptr<Lu2StrImage>& move : *moves) {
            scaleBy(*move, p.scale);
        }
    }

    // The background has a scale of its own and is therefore left out of the list of pictures
    // above.
    scaleBy(*e.background, p.backgroundScale);
    e.background->setX(p.backgroundX);
    e.titleContainer->setX(p.titleX);
    // Needs the title already scaled and titleX known, because the right edge starts where the
    // scaled title ends.
    placeTitleEdges();
    e.wordContainer->setY(p.wordContainerY);
    // Both resting heights are kept as parameters on the container, while its actual height is set
    // directly from hasMedia(). A combination restored with media off thus starts with the panel
    // already in its hidden position. The media tab below is treated the same way.
    e.mediaContainer->param()->set("yDown", p.mediaShownY);
    e.mediaContainer->param()->set("y", p.mediaShownY);
    e.mediaContainer->param()->set("yUp", p.mediaHiddenY);
    e.mediaContainer->setY(combination_->hasMedia() ? p.mediaShownY : p.mediaHiddenY);
    e.shareContainer->setY(p.shareContainerY);
    e.bottomContainer->setY(p.bottomContainerY);

    placeAt(*e.buttonFacebook, p.shareFacebook);
    placeAt(*e.buttonTwitter, p.shareTwitter);
    placeAt(*e.buttonBluesky, p.shareBluesky);
    placeAt(*e.buttonMastodon, p.shareMastodon);
    placeAt(*e.buttonRoll, p.rollButton);
    placeAt(*e.author, p.credit);
    placeAt(*e.buttonCard, p.card);
    e.backWord->setX(p.wordPanelX);
    e.backMedia->setX(p.mediaPanelX);
    e.buttonDirection->setX(p.mediaTabX);
    e.buttonDirection->param()->set("yDown", p.mediaTabShownY);
    e.buttonDirection->param()->set("yUp", p.mediaTabHiddenY);
    e.buttonDirection->setY(combination_->hasMedia() ? p.mediaTabShownY : p.mediaTabHiddenY);

    for (auto [area, box] : {std::pair{e.wordTextArea.get(), p.wordTextArea},
                             std::pair{e.mediaTextArea.get(), p.mediaTextArea}}) {
        placeAt(*area, {box.x, box.y});
        // The clip rectangle is in the area's own coordinates, so it starts at 0,0: a box at
        // 40,200 of 300 by 80 puts the area at 40,200 and cuts off what lies outside 0 to 300 and
        // 0 to 80 within it.
        area->setClipRect(display::Rectangle{0, 0, box.width, box.height});
    }
}

// Fills the gaps left and right of a centred title. With titleX 120 and a scaled title width of
// 400, the one-unit column is stretched 120 times; the left edge covers 0 to 120 and the right one
// 520 to 640. When titleX is zero or less there is no gap, and the edges are hidden.
void ZZZScene::placeTitleEdges() {
    Elements& e = elements_;
    const ZZZLayout::Placement& p = e.layout;
    const double right = p.titleX + e.title->width();
    for (std::size_t side = 0; side < e.titleEdges.size(); ++side) {
        display::Image& edge = *e.titleEdges[side];
        edge.setVisible(p.titleX > 0);
        edge.setX(side == 0 ? 0 : right);
        edge.setScaleX(p.titleX / edge.texture()->width());
        edge.setScaleY(p.scale);
    }
}

void ZZZScene::applyTexts() {
    Elements& e = elements_;
    const ZZZLayout::Placement& p = e.layout;
    const auto field = [](const display::Rectangle& box, const std::string& text,
                          std::string_view font, double size) {
        auto made = std::make_shared<display::TextField>(box.width, box.height, text,
                                                         std::string(font), size, TINT_WHITE);
        placeAt(*made, {box.x, box.y});
        return made;
    };
    e.word1Field =
        field(p.word1Field, combination_->entry(ZZZCombination::WORD1), "word", p.wordFontSize);
    e.word2Field =
        field(p.word2Field, combination_->entry(ZZZCombination::WORD2), "word", p.wordFontSize);
    // Upper case here matches showEntry(), so the first media text looks like the later ones.
    e.mediaField =
        field(p.mediaField, TextCase::toUpper(combination_->entry(ZZZCombination::MEDIA)), "media",
              p.mediaFontSize);
    e.word1Text->addChild(e.word1Field);
    e.word2Text->addChild(e.word2Field);
    e.mediaText->addChild(e.mediaField);
    // placeField() uses the field without a null check, so the three fields must exist by now. It
    // centres a placeholder by its drawn bounds: with a middle of 50 and ink from 10 to 30, the
    // field's y becomes 50 - 20 = 30. Other entries keep the y of their box.
    for (Slot slot : ZZZCombination::SLOTS) {
        placeField(slot);
    }

    for (const std::shared_ptr<Lu2StrImage>& move : e.word1Moves) {
        move->setY(p.word1MoveY);
    }
    for (const std::shared_ptr<Lu2StrImage>& move : e.word2Moves) {
        move->setY(p.word2MoveY);
    }
}

void ZZZScene::applyTouchAreas() {
    Elements& e = elements_;
    const ZZZLayout::Placement& p = e.layout;
    const auto area = [](const display::Rectangle& box, std::uint32_t colour) {
        auto made = std::make_shared<PlaQuadStr>(box.width, box.height, colour);
        placeAt(*made, {box.x, box.y});
        // Alpha 0 keeps the colour from being seen; the quad is there to receive touches, not to
        // be looked at.
        made->setAlpha(0);
        return made;
    };
    e.word1Area = area(p.word1Touch, 0xFF0000);
    e.word2Area = area(p.word2Touch, 0x00FF00);
    e.mediaArea = area(p.mediaTouch, 0x0000FF);
    // Added after the panels and text areas, so the quads lie in front of them and get the touch.
    // makePanelButtons() runs later still, which puts its buttons in front of the word quads.
    addChildren(*e.wordContainer, e.word1Area, e.word2Area);
    e.mediaContainer->addChild(e.mediaArea);

    onTouchEnd(e.buttonRoll, &onDownRoll);
    onTouchEnd(e.word1Area, &onDownWord1);
    onTouchEnd(e.word2Area, &onDownWord2);
    onTouchEnd(e.mediaArea, &onDownMedia);
    onTouchEnd(e.buttonDirection, &onDownMediaDirection);
    onTouchEnd(e.buttonFacebook, &onDownFacebook);
    onTouchEnd(e.buttonTwitter, &onDownTwitter);
    onTouchEnd(e.buttonBluesky, &onDownBluesky);
    onTouchEnd(e.buttonMastodon, &onDownMastodon);
    onTouchEnd(e.buttonCard, &saveCard);
    // Gives the new button its first visibility and alpha from the restored combination.
    showCardButton();
}
