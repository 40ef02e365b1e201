#pragma once

#include "base/object/DynValue.h"
#include "vexa/lumo/display/object/LuNamedEntries.h"
#include "vexa/lumo/media/object/LuBitmapGroupInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LuBitmap;

// A named group of classic pictures with the options its pictures start from (smoothing and
// sizes, and any attribute of its list such as `folder` or `direct`).
class LuBitmapGroup {
public:
    // `param` is already completed with the group defaults.
    LuBitmapGroup(std::string name, DynValue param);

    const LuBitmapGroupInfo& info() const { return info_; }
    const DynValue& param() const { return param_; }

    std::shared_ptr<LuBitmap> getBitmap(std::string_view name) const { return list_.get(name); }
    // Null takes the picture out.
    void setBitmap(const std::string& name, std::shared_ptr<LuBitmap> bitmap);
    // The names that hold a picture, in the order they came.
    std::vector<std::string> listByName() const { return list_.names(); }
    // The pictures, in a copy that stays valid while pictures come and go.
    std::vector<std::shared_ptr<LuBitmap>> bitmaps() const;

private:
    LuBitmapGroupInfo info_;
    DynValue param_;
    LuNamedEntries<std::shared_ptr<LuBitmap>> list_;
};
