/*
 * Turns SDL finger events into begin, move and end calls to `deliver_`, tracking each finger by
 * device and finger id from press to lift. Moves and lifts of untracked fingers are ignored.
 */
#include "platform/sdl/SdlTouchPoints.h"

#include <SDL.h>
#include <utility>

namespace platform {

SdlTouchPoints::SdlTouchPoints(Deliver deliver) : deliver_(std::move(deliver)) {}

void SdlTouchPoints::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        // Forgotten without an End; after enabling again, a finger still held stays silent until
        // its next press.
        down_.clear();
    }
}

void SdlTouchPoints::handle(const SDL_TouchFingerEvent& finger, double stageX, double stageY) {
    // SDL gives this id to touches it makes up from the mouse.
    if (!enabled_ || finger.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    const FingerKey key{finger.touchId, finger.fingerId};
    auto found = down_.find(key);
    switch (finger.type) {
    case SDL_FINGERDOWN:
        if (found != down_.end()) {
            // The lift of this finger was lost (the window lost the touch meanwhile): it ends
            // where it was last seen before it begins again.
            const Down lost = found->second;
            down_.erase(found);
            deliver_(TouchPhase::End, lost.id, lost.x, lost.y);
            // The callback may have disabled touches, and a finger recorded now would outlast that
            // clearing.
            if (!enabled_) {
                return;
            }
        }
        // Recorded before Begin is delivered, so that disabling from the callback forgets this
        // finger too.
        down_[key] = {nextId_, stageX, stageY};
        deliver_(TouchPhase::Begin, nextId_++, stageX, stageY);
        break;
    case SDL_FINGERMOTION:
        if (found != down_.end()) {
            found->second.x = stageX;
            found->second.y = stageY;
            deliver_(TouchPhase::Move, found->second.id, stageX, stageY);
        }
        break;
    case SDL_FINGERUP:
        if (found != down_.end()) {
            const int id = found->second.id;
            down_.erase(found);
            deliver_(TouchPhase::End, id, stageX, stageY);
        }
        break;
    default:
        break;
    }
}

} // namespace platform
