#pragma once

#include "base/object/FrameworkObject.h"

// A display element with the parent it is shown in, and a `param` bag; both elements are
// absent by default.
class PlaChild : public FrameworkObject {
public:
    PlaChild() { enableParam(); }

    std::string_view kindName() const override { return "PlaChild"; }

    const DynValue& target() const { return target_; }
    void setTarget(DynValue target) { target_ = std::move(target); }
    const DynValue& parent() const { return parent_; }
    void setParent(DynValue parent) { parent_ = std::move(parent); }

private:
    DynValue target_;
    DynValue parent_;
};
