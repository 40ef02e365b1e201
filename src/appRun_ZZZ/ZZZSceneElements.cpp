#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/TextCase.h"
#include "display/TextField.h"
#include "plug/element/PlaResponsiveApply.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/Def.h"
#include "root/Too.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "root/object/PlaScreenValue.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrEvent.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/lumo/core/LuElement.h"

namespace {

constexpr std::string_view GROUP_UI = "UI";
constexpr std::string_view GROUP_SCENE = "scene";
constexpr std::uint32_t TINT_WHITE = 0xFFFFFF;

using Pictures = std::initializer_list<display::DisplayObject*>;

std::shared_ptr<Lu2StrImage> scenePicture(std::string_view name) {
    return Lu2StrBitmap::getImage(name, GROUP_SCENE);
}

template <class... Children>
void addChildren(display::DisplayObjectContainer& parent, const Children&... children) {
    (parent.addChild(children), ...);
}

void scaleBy(display::DisplayObject& element, double scale) {
    element.setScaleX(scale);
    element.setScaleY(scale);
}

// Runs `handler` at the end of every touch on `element`.
void onTouchEnd(const std::shared_ptr<display::DisplayObject>& element, void (*handler)()) {
    Lu2StrEvent::addTouchEvents(
        DynValue(element),
        DynValue::bag(
            {{"end", DynValue(makeFunction([handler](DynValue, DynValue) { handler(); }))}}));
}

} // namespace

void ZZZScene::applyElements() {
    makeElements();
    buildTree();
    placeElements();
    applyTexts();
    applyTouchAreas();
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
    e.buttonRoll =
        PlaButtonStr::create(layer_ ? DynValue(layer_) : DynValue(), "buttonRoll", GROUP_SCENE, ID);
    for (std::size_t index = 0; index < e.word1Moves.size(); ++index) {
        const std::string name = "wordMove" + std::to_string(index + 1);
        e.word1Moves[index] = scenePicture(name);
        e.word2Moves[index] = scenePicture(name);
    }
    for (std::shared_ptr<PlaSpriteStr>* container :
         {&e.titleContainer, &e.wordContainer, &e.mediaContainer, &e.shareContainer,
          &e.bottomContainer, &e.wordTextArea, &e.mediaTextArea, &e.word1Text, &e.word2Text,
          &e.mediaText}) {
        *container = std::make_shared<PlaSpriteStr>();
    }
}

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
    addChildren(*e.shareContainer, e.buttonFacebook, e.buttonTwitter);
    addChildren(*e.bottomContainer, e.buttonRoll, e.author);
    addChildren(*e.titleContainer, e.title);
}

void ZZZScene::placeElements() {
    Elements& e = elements_;
    const double screenWidth = Def::SCREEN->width();
    const double screenHeight = Def::SCREEN->height();

    LuElement::setScaleBy(DynValue(e.title), DynValue::bag({{"width", screenWidth}}));
    e.scale = e.title->scaleX();
    for (display::DisplayObject* picture :
         Pictures{e.background.get(), e.author.get(), e.backMedia.get(), e.backWord.get(),
                  e.buttonDirection.get(), e.buttonFacebook.get(), e.buttonTwitter.get(),
                  e.buttonRoll.get()}) {
        scaleBy(*picture, e.scale);
    }
    for (const auto* moves : {&e.word1Moves, &e.word2Moves}) {
        for (const std::shared_ptr<Lu2StrImage>& move : *moves) {
            scaleBy(*move, e.scale);
        }
    }

    const double wordY = screenHeight / 2 - e.backWord->height() / 2 - POSITION_WORD_Y;
    e.wordContainer->setY(wordY);
    const double mediaDown = wordY + e.backWord->height() + POSITION_MEDIA_Y;
    e.mediaContainer->param()->set("yDown", mediaDown);
    e.mediaContainer->param()->set("y", mediaDown);
    e.mediaContainer->param()->set("yUp", screenHeight + 2);
    e.mediaContainer->setY(combination_->hasMedia() ? mediaDown : screenHeight + 2);
    e.shareContainer->setY(wordY + e.backWord->height() + POSITION_SHARE_Y);
    e.bottomContainer->setY(screenHeight);

    e.buttonTwitter->setY(e.buttonFacebook->height() + 15);
    e.buttonRoll->setY(-e.buttonRoll->height() - MARGIN);
    e.buttonRoll->setX(screenWidth - e.buttonRoll->width() - MARGIN);
    e.author->setY(-e.author->height() - MARGIN);
    e.author->setX(MARGIN);
    for (display::DisplayObject* centred :
         Pictures{e.backWord.get(), e.backMedia.get(), e.buttonDirection.get()}) {
        centred->setX(PlaResponsiveApply::middleX(DynValue(centred->shared_from_this())));
    }

    const double directionDown = 20;
    const double directionUp = -e.buttonDirection->height() + e.backMedia->height() - 20;
    e.buttonDirection->param()->set("yDown", directionDown);
    e.buttonDirection->param()->set("yUp", directionUp);
    e.buttonDirection->setY(combination_->hasMedia() ? directionDown : directionUp);

    e.wordTextArea->setX(e.backWord->x() + POSITION_WORD_TEXT.x);
    e.wordTextArea->setY(e.backWord->y() + POSITION_WORD_TEXT.y);
    e.wordTextArea->setClipRect(
        display::Rectangle{0, 0, e.backWord->width() - POSITION_WORD_TEXT.width,
                           e.backWord->height() - POSITION_WORD_TEXT.height});
    e.mediaTextArea->setX(e.backMedia->x() + POSITION_MEDIA_TEXT.x);
    e.mediaTextArea->setY(e.backMedia->y() + POSITION_MEDIA_TEXT.y);
    e.mediaTextArea->setClipRect(
        display::Rectangle{0, 0, e.backMedia->width() - POSITION_MEDIA_TEXT.width,
                           e.backMedia->height() - POSITION_MEDIA_TEXT.height});
}

void ZZZScene::applyTexts() {
    Elements& e = elements_;
    const display::Rectangle wordBox = *e.wordTextArea->clipRect();
    const display::Rectangle mediaBox = *e.mediaTextArea->clipRect();
    e.word1Field = std::make_shared<display::TextField>(
        wordBox.width, wordBox.height / 2, combination_->entry(ZZZCombination::WORD1), "word",
        SIZE_FONT_WORD * e.scale, TINT_WHITE);
    e.word1Field->setX(POSITION_WORD_TEXT1.x);
    e.word1Field->setY(POSITION_WORD_TEXT1.y);
    e.word2Field = std::make_shared<display::TextField>(
        wordBox.width, wordBox.height / 2, combination_->entry(ZZZCombination::WORD2), "word",
        SIZE_FONT_WORD * e.scale, TINT_WHITE);
    e.word2Field->setX(POSITION_WORD_TEXT2.x);
    e.word2Field->setY(wordBox.height / 2 + POSITION_WORD_TEXT2.y);
    e.mediaField = std::make_shared<display::TextField>(
        mediaBox.width, mediaBox.height,
        TextCase::toUpper(combination_->entry(ZZZCombination::MEDIA)), "media",
        SIZE_FONT_MEDIA * e.scale, TINT_WHITE);
    e.mediaField->setX(POSITION_WORD_MEDIA.x);
    e.mediaField->setY(POSITION_WORD_MEDIA.y);
    e.word1Text->addChild(e.word1Field);
    e.word2Text->addChild(e.word2Field);
    e.mediaText->addChild(e.mediaField);

    for (const std::shared_ptr<Lu2StrImage>& move : e.word1Moves) {
        move->setY(e.word1Field->y() + POSITION_WORD_1_MOVE.y * e.scale);
    }
    for (const std::shared_ptr<Lu2StrImage>& move : e.word2Moves) {
        move->setY(e.word2Field->y() + POSITION_WORD_2_MOVE.y * e.scale);
    }
}

void ZZZScene::applyTouchAreas() {
    Elements& e = elements_;
    const double wordWidth = e.backWord->width();
    const double halfHeight = e.backWord->height() / 2;
    e.word1Area = std::make_shared<PlaQuadStr>(wordWidth, halfHeight, 0xFF0000);
    e.word1Area->setX(e.backWord->x());
    e.word1Area->setY(e.backWord->y());
    e.word2Area = std::make_shared<PlaQuadStr>(wordWidth, halfHeight, 0x00FF00);
    e.word2Area->setX(e.backWord->x());
    e.word2Area->setY(e.backWord->y() + halfHeight);
    e.mediaArea =
        std::make_shared<PlaQuadStr>(e.backMedia->width(), e.backMedia->height(), 0x0000FF);
    e.mediaArea->setX(e.backMedia->x());
    for (const std::shared_ptr<PlaQuadStr>& area : {e.word1Area, e.word2Area, e.mediaArea}) {
        area->setAlpha(0);
    }
    addChildren(*e.wordContainer, e.word1Area, e.word2Area);
    e.mediaContainer->addChild(e.mediaArea);

    onTouchEnd(e.buttonRoll, &onDownRoll);
    onTouchEnd(e.word1Area, &onDownWord1);
    onTouchEnd(e.word2Area, &onDownWord2);
    onTouchEnd(e.mediaArea, &onDownMedia);
    onTouchEnd(e.buttonDirection, &onDownMediaDirection);
    onTouchEnd(e.buttonFacebook, &onDownFacebook);
    onTouchEnd(e.buttonTwitter, &onDownTwitter);
}
