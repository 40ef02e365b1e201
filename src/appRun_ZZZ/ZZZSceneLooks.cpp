#include "appRun_ZZZ/ZZZControlLook.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "appRun_ZZZ/ZZZTexts.h"
#include "appRun_ZZZ/ZZZTooltip.h"
#include "display/TextField.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/Def.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "root/object/PlaScreenValue.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

#include <array>

namespace {

using ZZZControlLook::Look;

constexpr std::string_view GROUP_SCENE = "scene";
// The tint of a slot's text, per look: its own white at rest, warmed under a mouse, dimmed while
// pressed.
constexpr std::array<std::uint32_t, 3> SLOT_TINTS = {0xFFFFFF, 0xFFE7A0, 0xB8B0D8};

// Names what `control` does once the mouse rests on it; no text, no tooltip.
void tellTooltip(const display::DisplayObject& control, Look look, std::string_view tip) {
    if (!tip.empty()) {
        ZZZTooltip::pointer(control, look, ZZZTexts::of(tip));
    }
}

// A picture of the screen that shows its pictures "<name>_over" and "<name>_down" lit and
// pressed.
void watchPicture(const std::shared_ptr<Lu2StrImage>& picture, const std::string& name,
                  std::string_view tip) {
    const std::array<std::shared_ptr<display::Texture>, 3> skins = {
        picture->texture(), Lu2StrBitmap::getImage(name + "_over", GROUP_SCENE)->texture(),
        Lu2StrBitmap::getImage(name + "_down", GROUP_SCENE)->texture()};
    const std::weak_ptr<Lu2StrImage> weak = picture;
    ZZZControlLook::watch(picture, [weak, skins, tip](Look look) {
        if (const std::shared_ptr<Lu2StrImage> held = weak.lock()) {
            held->setTexture(skins[look]);
            tellTooltip(*held, look, tip);
        }
    });
}

// A slot's touch area, whose slot's text answers for it.
void watchSlot(const std::shared_ptr<PlaQuadStr>& area,
               const std::shared_ptr<display::TextField>& field) {
    const std::weak_ptr<display::TextField> weak = field;
    ZZZControlLook::watch(area, [weak](Look look) {
        if (const std::shared_ptr<display::TextField> held = weak.lock()) {
            held->setColor(SLOT_TINTS[look]);
        }
    });
}

// A round button shows its own pressed skin; lit, its resting skin takes the picture
// "<name>_over".
void watchButton(const std::shared_ptr<PlaButtonStr>& button, const std::string& name,
                 std::string_view tip) {
    const std::array<std::shared_ptr<display::Texture>, 2> skins = {
        button->skinUp()->texture(),
        Lu2StrBitmap::getImage(name + "_over", GROUP_SCENE)->texture()};
    const std::weak_ptr<PlaButtonStr> weak = button;
    ZZZControlLook::watch(button, [weak, skins, tip](Look look) {
        if (const std::shared_ptr<PlaButtonStr> held = weak.lock()) {
            held->skinUp()->setTexture(skins[look == ZZZControlLook::OVER ? 1 : 0]);
            tellTooltip(*held, look, tip);
        }
    });
}

// A control whose look only tells its tooltip.
void watchTip(std::shared_ptr<display::DisplayObject> control, std::string_view tip) {
    const std::weak_ptr<display::DisplayObject> weak = control;
    ZZZControlLook::watch(control, [weak, tip](Look look) {
        if (const std::shared_ptr<display::DisplayObject> held = weak.lock()) {
            tellTooltip(*held, look, tip);
        }
    });
}

} // namespace

void ZZZScene::applyLooks() {
    const Elements& e = elements_;
    watchPicture(e.buttonFacebook, "buttonFacebook", "tipFacebook");
    watchPicture(e.buttonTwitter, "buttonTwitter", "tipTwitter");
    watchPicture(e.buttonBluesky, "buttonBluesky", "tipBluesky");
    watchPicture(e.buttonMastodon, "buttonMastodon", "tipMastodon");
    watchPicture(e.buttonDirection, "buttonDirection", "");
    watchSlot(e.word1Area, e.word1Field);
    watchSlot(e.word2Area, e.word2Field);
    watchSlot(e.mediaArea, e.mediaField);
    watchButton(e.buttonRoll, "buttonRoll", "tipRoll");
    watchButton(e.buttonCard, "buttonCard", "tipCard");
    watchTip(e.buttonFavourite, "tipFavourite");
    watchTip(e.buttonHistory, "tipHistory");
    if (target_) {
        ZZZTooltip::attach(*target_, Def::SCREEN->width(), Def::SCREEN->height(), e.layout.scale,
                           e.layout.messageFontSize);
    }
}
