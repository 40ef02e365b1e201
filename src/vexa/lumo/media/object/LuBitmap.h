#pragma once

#include "display/DisplayObjectContainer.h"
#include "base/object/FrameworkObject.h"
#include "vexa/lumo/media/object/LuBitmapInfo.h"
#include "vexa/lumo/media/object/LuBitmapPro.h"

#include <memory>
#include <string>
#include <vector>

class LuBitmapContain;

// One classic picture of a group: its file, its own options (over the group's), its load and
// pixels, and the containers registered as places to show it.
class LuBitmap : public FrameworkObject {
public:
    using ContainList = std::vector<std::shared_ptr<LuBitmapContain>>;

    // `param` is already completed (`active` true).
    LuBitmap(LuBitmapInfo info, DynValue param);

    std::string_view kindName() const override { return "LuBitmap"; }
    const MemberTable& members() const override;

    LuBitmapInfo& info() { return info_; }
    const LuBitmapInfo& info() const { return info_; }
    LuBitmapPro& pro() { return pro_; }
    const LuBitmapPro& pro() const { return pro_; }
    const DynValue& param() const { return param_; }
    // Whether a load of its group includes it.
    bool active() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // Every registration, in the order made.
    ContainList& listContain() { return listContain_; }
    const ContainList& listContain() const { return listContain_; }
    // Their display containers in the same order (those still there).
    std::vector<std::shared_ptr<display::DisplayObjectContainer>> listContainByInstance() const;
    // Registrations waiting for the pixels.
    ContainList& listContainTarget() { return listContainTarget_; }
    const ContainList& listContainTarget() const { return listContainTarget_; }
    // Registrations now showing the picture.
    ContainList& listContainActual() { return listContainActual_; }
    const ContainList& listContainActual() const { return listContainActual_; }

    // The registration of `target`, or null.
    std::shared_ptr<LuBitmapContain>
    getContainOf(const display::DisplayObjectContainer& target) const;

private:
    LuBitmapInfo info_;
    LuBitmapPro pro_;
    DynValue param_;
    bool active_;
    ContainList listContain_;
    ContainList listContainTarget_;
    ContainList listContainActual_;
};
