/*
 * Finds the containers registered for a picture and exposes its state through a member table. Both
 * lookups walk the one registration list in order and ask each entry about its weakly held
 * container, so an entry whose container is gone stays listed but yields nothing. In the table
 * only `active` has a setter.
 */
#include "vexa/lumo/media/object/LuBitmap.h"

#include "vexa/lumo/media/object/LuBitmapContain.h"

// `active_` reads the member `param_`, which is declared and so initialized before it; the
// argument has been moved from by then.
LuBitmap::LuBitmap(LuBitmapInfo info, DynValue param)
    : info_(std::move(info)), param_(std::move(param)), active_(param_.get("active").truthy()) {}

std::vector<std::shared_ptr<display::DisplayObjectContainer>>
LuBitmap::listContainByInstance() const {
    std::vector<std::shared_ptr<display::DisplayObjectContainer>> result;
    for (const std::shared_ptr<LuBitmapContain>& contain : listContain_) {
        if (auto target = contain->target()) {
            result.push_back(std::move(target));
        }
    }
    return result;
}

std::shared_ptr<LuBitmapContain>
LuBitmap::getContainOf(const display::DisplayObjectContainer& target) const {
    for (const std::shared_ptr<LuBitmapContain>& contain : listContain_) {
        if (contain->holds(target)) {
            return contain;
        }
    }
    return nullptr;
}

const MemberTable& LuBitmap::members() const {
    // Built at the first call and shared by every picture.
    static const PropertyTable<LuBitmap> table =
        PropertyTable<LuBitmap>()
            .readOnly("name", [](const LuBitmap& b) { return b.info().name; })
            .readOnly("group", [](const LuBitmap& b) { return b.info().group; })
            .readOnly("path", [](const LuBitmap& b) { return b.info().path; })
            .readOnly("load", [](const LuBitmap& b) { return b.info().load; })
            .readOnly("isLoaded", [](const LuBitmap& b) { return b.info().isLoaded; })
            .readOnly("isDeleted", [](const LuBitmap& b) { return b.info().isDeleted; })
            .readOnly("param", [](const LuBitmap& b) { return b.param(); })
            .member<&LuBitmap::active, &LuBitmap::setActive>("active");
    return table;
}
