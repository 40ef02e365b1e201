/*
 * Puts a dimmed layer with its own content over the screen and steers the keyboard to the topmost
 * one. The static list open_ is the single record of what is open: open() and close() change it,
 * then call routeKeys() to set the stage's key capture to match.
 */
#include "plug/element/PlaOverlay.h"

#include "platform/Runtime.h"
#include "root/Def.h"
#include "root/gpu/CoreStr.h"
#include "root/gpu/DefStr.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "root/object/PlaScreenValue.h"

#include <algorithm>

PlaOverlay::PlaOverlay(KeyCall onKey)
    : onKey_(std::move(onKey)), root_(std::make_shared<PlaSpriteStr>()),
      content_(std::make_shared<PlaSpriteStr>()) {
    // Empty before the screen metrics exist, hence the least size of 1 for the dimmer. open() does
    // not measure again.
    const display::Rectangle covered = screen();
    // Black, seen through; touchable, so that a touch anywhere on the screen ends on it.
    dimmer_ = std::make_shared<PlaQuadStr>(std::max(1.0, covered.width),
                                           std::max(1.0, covered.height), 0x000000);
    dimmer_->setAlpha(DIM_ALPHA);
    root_->addChild(dimmer_);
    root_->addChild(content_);
}

PlaOverlay::~PlaOverlay() {
    // open_ holds plain pointers, so an overlay must leave the list before it is destroyed.
    close();
}

void PlaOverlay::open() {
    if (isOpen()) {
        return;
    }
    // The overlay counts as open and hears keys even when there is no stage root to draw it in.
    open_.push_back(this);
    if (DefStr::STAGE_ROOT) {
        DefStr::STAGE_ROOT->addChild(root_);
    }
    routeKeys();
}

void PlaOverlay::close() {
    // Searched for rather than popped, since an overlay below the top may close first; one that is
    // not open is left alone.
    const auto found = std::find(open_.begin(), open_.end(), this);
    if (found == open_.end()) {
        return;
    }
    open_.erase(found);
    root_->removeFromParent();
    routeKeys();
}

bool PlaOverlay::isOpen() const {
    return std::find(open_.begin(), open_.end(), this) != open_.end();
}

display::Rectangle PlaOverlay::screen() {
    if (!Def::SCREEN) {
        return {};
    }
    return {0, 0, Def::SCREEN->width(), Def::SCREEN->height()};
}

PlaOverlay* PlaOverlay::top() {
    return open_.empty() ? nullptr : open_.back();
}

void PlaOverlay::routeKeys() {
    if (!platform::hasRuntime()) {
        return;
    }
    platform::Stage& stage = *platform::runtime().stage();
    if (open_.empty()) {
        stage.setKeyCapture({});
        return;
    }
    // The top overlay is looked up at each key, not captured, so the handler holds no pointer to
    // an overlay that may be gone.
    stage.setKeyCapture([](std::string_view key) {
        if (PlaOverlay* overlay = top(); overlay && overlay->onKey_) {
            // A copy: the call may close and destroy the overlay.
            const KeyCall call = overlay->onKey_;
            call(key);
        }
    });
}
