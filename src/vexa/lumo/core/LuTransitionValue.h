#pragma once

#include "base/object/FrameworkObject.h"

// The opening and closing transition of a layer: the values of the hidden state (`start`) and
// of the shown state (`end`), with the steps and the easing that applyTransition takes, and
// the element to move when it is not the layer's own. Read-only once made.
class LuTransitionValue : public FrameworkObject {
public:
    // A falsy `pSpeed` gives the ease-in-ease-out [-100, 100].
    LuTransitionValue(DynValue pStart, DynValue pEnd, double pStep = 10,
                      const DynValue& pSpeed = {}, DynValue target = {});

    std::string_view kindName() const override { return "LuTransitionValue"; }

    const MemberTable& members() const override;
    // `start`, `end`, `step`, `speed` and `target` read the fields and cannot be written.

    const DynValue& start() const { return start_; }
    const DynValue& end() const { return end_; }
    double step() const { return step_; }
    const DynValue& speed() const { return speed_; }
    const DynValue& target() const { return target_; }

private:
    DynValue start_;
    DynValue end_;
    double step_;
    DynValue speed_;
    DynValue target_;
};
