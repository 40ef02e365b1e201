/*
 * Builds a button from two images of one group and swaps them as touches begin and end. The
 * listener attached by create calls applySkin, which exchanges the child on display and leaves a
 * reference from the outgoing skin back to the button. Since button and skins then refer to each
 * other, dispose has to be called to undo this and to leave the event hub.
 */
#include "plug/gpu/element/PlaButtonStr.h"

#include "display/TouchEvent.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/lumo/core/LuEvent.h"
#include "base/object/FunctionValue.h"

namespace {

constexpr std::string_view UP = "up";
constexpr std::string_view DOWN = "down";

// With idBitmap "play" and no name given, the state "down" makes "play_down"; a given name is used
// unchanged.
std::string skinName(std::string_view given, std::string_view idBitmap, std::string_view state) {
    return given.empty() ? std::string(idBitmap) + "_" + std::string(state) : std::string(given);
}

} // namespace

std::shared_ptr<PlaButtonStr> PlaButtonStr::create(const DynValue& layer, std::string_view idBitmap,
                                                   std::string_view idBitmapGroup,
                                                   std::string_view idEvent,
                                                   const DynValue& elementEvent,
                                                   std::string_view idBitmapUp,
                                                   std::string_view idBitmapDown) {
    const DynValue descriptor =
        elementEvent.truthy()
            ? elementEvent
            : DynValue::bag({{"target", layer.get("target")}, {"value", "parent"}});
    auto button = std::make_shared<PlaButtonStr>(
        Token{}, layer, std::string(idBitmapGroup), skinName(idBitmapUp, idBitmap, UP),
        skinName(idBitmapDown, idBitmap, DOWN), std::string(idEvent), descriptor);
    // Not done in the constructor: shared_from_this works only once a shared_ptr owns the button.
    button->listenToTouches();
    return button;
}

// The images are looked up by the members, because the parameters have been moved from by then;
// this relies on the name fields being declared before the skin fields.
PlaButtonStr::PlaButtonStr(Token, DynValue layer, std::string idBitmapGroup, std::string idBitmapUp,
                           std::string idBitmapDown, std::string idEvent, DynValue elementEvent)
    : layer_(std::move(layer)), idBitmapGroup_(std::move(idBitmapGroup)),
      idBitmapUp_(std::move(idBitmapUp)), idBitmapDown_(std::move(idBitmapDown)),
      idEvent_(std::move(idEvent)), elementEvent_(std::move(elementEvent)),
      skinUp_(Lu2StrBitmap::getImage(idBitmapUp_, idBitmapGroup_)),
      skinDown_(Lu2StrBitmap::getImage(idBitmapDown_, idBitmapGroup_)), currentSkin_(skinUp_) {
    enableParam();
    // applySkin finds these flags by joining "has" and the state, so their names must match UP and
    // DOWN.
    param()->set("hasup", true);
    param()->set("hasdown", true);
    setTouchChildren(false);
    addChild(currentSkin_);
}

const MemberTable& PlaButtonStr::members() const {
    static const PropertyTable<PlaButtonStr> table =
        PropertyTable<PlaButtonStr>(&Sprite::members())
            .member<&PlaButtonStr::layer>("layer")
            .member<&PlaButtonStr::idBitmapGroup>("idBitmapGroup")
            .member<&PlaButtonStr::idBitmapUp>("idBitmapUp")
            .member<&PlaButtonStr::idBitmapDown>("idBitmapDown")
            .member<&PlaButtonStr::idEvent>("idEvent")
            .member<&PlaButtonStr::elementEvent>("elementEvent");
    return table;
}

void PlaButtonStr::listenToTouches() {
    // Held weakly: the listener lives on the button itself.
    const std::weak_ptr<PlaButtonStr> weakButton =
        std::static_pointer_cast<PlaButtonStr>(shared_from_this());
    touchListener_ = DynValue(makeFunction([weakButton](DynValue value) {
        const std::shared_ptr<PlaButtonStr> button = weakButton.lock();
        const auto event = value.as<display::TouchEvent>();
        if (!button || !event) {
            return;
        }
        // Began is tested first, so an event holding both phases for this button shows the down
        // skin.
        if (event->getTouch(*button, display::TouchPhase::Began)) {
            button->applySkin(button->skinDown_, DOWN);
        } else if (event->getTouch(*button, display::TouchPhase::Ended)) {
            button->applySkin(button->skinUp_, UP);
        }
    }));
    LuEvent::addEvent(DynValue(shared_from_this()), touchListener_, display::TouchEvent::TYPE);
}

void PlaButtonStr::applySkin(const std::shared_ptr<Lu2StrImage>& skin, std::string_view state) {
    if (!param()->get("has" + std::string(state)).truthy()) {
        return;
    }
    currentSkin_->param()->set("parent", DynValue(shared_from_this()));
    // The old child leaves before currentSkin_ changes, as it is reached through that field.
    removeChild(*currentSkin_);
    currentSkin_ = skin;
    addChild(currentSkin_);
}

// The same two image objects stay in place, so the child on display need not be swapped.
void PlaButtonStr::applyTextures() {
    skinUp_->applyTexture();
    skinDown_->applyTexture();
}

void PlaButtonStr::dispose() {
    // After the event hub was emptied (a reset) there is no listener left to remove.
    if (touchListener_.truthy() && LuEvent::lengthEvents() > 0) {
        // Removal names the same target, listener value and type as the registration in
        // listenToTouches. Clearing the listener makes a second dispose skip this step.
        LuEvent::removeEvent(DynValue(shared_from_this()), touchListener_,
                             display::TouchEvent::TYPE);
        touchListener_ = DynValue();
    }
    // Both are cleared, since after one press and release each skin has held the button.
    skinUp_->param()->remove("parent");
    skinDown_->param()->remove("parent");
    // The layer and the descriptor lead back to the container that holds the button.
    layer_ = DynValue();
    elementEvent_ = DynValue();
}
