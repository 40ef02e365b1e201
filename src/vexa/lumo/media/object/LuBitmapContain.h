#pragma once

#include "display/Bitmap.h"
#include "display/DisplayObjectContainer.h"
#include "base/object/FrameworkObject.h"
#include "vexa/lumo/media/object/LuBitmapContainInfo.h"

#include <memory>
#include <string>

// A display container registered as a place where a classic picture is shown. The container
// is held weakly: once it is gone, the next placement unregisters it.
class LuBitmapContain : public FrameworkObject {
public:
    // `param` is already completed (`active` and `direct` true).
    LuBitmapContain(LuBitmapContainInfo info,
                    const std::shared_ptr<display::DisplayObjectContainer>& target, DynValue param);

    std::string_view kindName() const override { return "LuBitmapContain"; }
    const MemberTable& members() const override;

    const LuBitmapContainInfo& info() const { return info_; }
    // Null once the container is gone.
    std::shared_ptr<display::DisplayObjectContainer> target() const { return target_.lock(); }
    bool holds(const display::DisplayObjectContainer& target) const;
    // The picture element it shows, or null.
    const std::shared_ptr<display::Bitmap>& bitmap() const { return bitmap_; }
    void setBitmap(std::shared_ptr<display::Bitmap> bitmap) { bitmap_ = std::move(bitmap); }
    // The container's own options: active, direct, width, height, sizeMax, sizeMin, smooth,
    // callComplete, autoRemove.
    const DynValue& param() const { return param_; }
    bool active() const { return active_; }
    void setActive(bool active) { active_ = active; }

private:
    LuBitmapContainInfo info_;
    std::weak_ptr<display::DisplayObjectContainer> target_;
    const display::DisplayObjectContainer* targetAddress_;
    std::shared_ptr<display::Bitmap> bitmap_;
    DynValue param_;
    bool active_;
};
