/*
 * Ties a display container to the picture it is a place for, without keeping that container alive.
 * The weak reference yields the container while it lives, and the raw address beside it is only
 * compared, not dereferenced. The member table shows this state by name, with null for an absent
 * container or bitmap.
 */
#include "vexa/lumo/media/object/LuBitmapContain.h"

LuBitmapContain::LuBitmapContain(LuBitmapContainInfo info,
                                 const std::shared_ptr<display::DisplayObjectContainer>& target,
                                 DynValue param)
    : info_(std::move(info)), target_(target), targetAddress_(target.get()),
      param_(std::move(param)), active_(param_.get("active").truthy()) {}

bool LuBitmapContain::holds(const display::DisplayObjectContainer& target) const {
    // The address alone could belong to a new container made where a gone one was.
    return targetAddress_ == &target && !target_.expired();
}

const MemberTable& LuBitmapContain::members() const {
    static const PropertyTable<LuBitmapContain> table =
        PropertyTable<LuBitmapContain>()
            .readOnly("group", [](const LuBitmapContain& c) { return c.info().group; })
            .readOnly("image", [](const LuBitmapContain& c) { return c.info().bitmap; })
            .readOnly("target",
                      [](const LuBitmapContain& c) {
                          // Locked once into a local, so the container tested is the one returned,
                          // even if its last other owner lets go in between.
                          const auto target = c.target();
                          return target ? DynValue(target) : DynValue::null();
                      })
            .readOnly("bitmap",
                      [](const LuBitmapContain& c) {
                          return c.bitmap() ? DynValue(c.bitmap()) : DynValue::null();
                      })
            .readOnly("param", [](const LuBitmapContain& c) { return c.param(); })
            .member<&LuBitmapContain::active, &LuBitmapContain::setActive>("active");
    return table;
}
