#pragma once

#include "display/Sprite.h"
#include "base/object/DynValue.h"

#include <memory>
#include <string>
#include <string_view>

class Lu2StrImage;

// A container showing one of two skins: the down skin from the beginning of a touch on it to
// the end of that touch, the up skin otherwise. The button itself is the target of the touches
// on it, so that a skin change under the finger does not lose the end of the touch. `param`
// holds `hasup` and `hasdown` (true), and a false one switches that skin change off.
class PlaButtonStr : public display::Sprite {
    struct Token {};

public:
    // Skins `idBitmapUp` and `idBitmapDown` of the loaded group `idBitmapGroup`, by default
    // idBitmap + "_up" and idBitmap + "_down"; `elementEvent` by default {target: the layer's
    // container, value: "parent"}. The button listens to its touches through the event hub
    // (until dispose) and shows its up skin.
    static std::shared_ptr<PlaButtonStr>
    create(const DynValue& layer, std::string_view idBitmap, std::string_view idBitmapGroup,
           std::string_view idEvent, const DynValue& elementEvent = {},
           std::string_view idBitmapUp = "", std::string_view idBitmapDown = "");
    PlaButtonStr(Token, DynValue layer, std::string idBitmapGroup, std::string idBitmapUp,
                 std::string idBitmapDown, std::string idEvent, DynValue elementEvent);

    std::string_view kindName() const override { return "PlaButtonStr"; }

    const DynValue& layer() const { return layer_; }
    const std::string& idBitmapGroup() const { return idBitmapGroup_; }
    const std::string& idBitmapUp() const { return idBitmapUp_; }
    const std::string& idBitmapDown() const { return idBitmapDown_; }
    // Carried for callers; the button itself is not steered by them.
    const std::string& idEvent() const { return idEvent_; }
    const DynValue& elementEvent() const { return elementEvent_; }

    const std::shared_ptr<Lu2StrImage>& skinUp() const { return skinUp_; }
    const std::shared_ptr<Lu2StrImage>& skinDown() const { return skinDown_; }
    const std::shared_ptr<Lu2StrImage>& currentSkin() const { return currentSkin_; }

    // When `param` holds a true "has" + state: the current skin keeps the button in its own
    // `param` under `parent` and leaves, and `skin` is shown instead.
    void applySkin(const std::shared_ptr<Lu2StrImage>& skin, std::string_view state);
    // Both skins take their textures again, after their group was loaded anew.
    void applyTextures();
    // The button's listener leaves the event hub, the skins forget it and it lets go of its
    // layer and descriptor, so that nothing keeps it alive any more.
    void dispose();

protected:
    const MemberTable& members() const override;

private:
    void listenToTouches();

    DynValue layer_;
    std::string idBitmapGroup_;
    std::string idBitmapUp_;
    std::string idBitmapDown_;
    std::string idEvent_;
    DynValue elementEvent_;
    std::shared_ptr<Lu2StrImage> skinUp_;
    std::shared_ptr<Lu2StrImage> skinDown_;
    std::shared_ptr<Lu2StrImage> currentSkin_;
    DynValue touchListener_;
};
