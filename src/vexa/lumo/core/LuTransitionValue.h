#pragma once

#include "vexa/lumo/core/object/FrameworkObject.h"

// The opening and closing transition of a layer: the values of the hidden state (`start`) and
// of the shown state (`end`), with the steps and the easing that applyTransition takes, and
// the element to move when it is not the layer's own. Read-only once made.
class LuTransitionValue : public FrameworkObject {
public:
    // A falsy `pSpeed` gives the ease-in-ease-out [-100, 100].
    LuTransitionValue(DynValue pStart, DynValue pEnd, double pStep = 10,
                      const DynValue& pSpeed = {}, DynValue target = {});

    std::string_view kindName() const override { return "LuTransitionValue"; }
    // `start`, `end`, `step`, `speed` and `target` read the fields and cannot be written.
    DynValue getProperty(std::string_view name) const override;
    void setProperty(std::string_view name, const DynValue& value) override;
    bool hasProperty(std::string_view name) const override;

    const DynValue& start() const { return start_; }
    const DynValue& end() const { return end_; }
    double step() const { return step_; }
    const DynValue& speed() const { return speed_; }
    const DynValue& target() const { return target_; }

private:
    static bool isField(std::string_view name);

    DynValue start_;
    DynValue end_;
    double step_;
    DynValue speed_;
    DynValue target_;
};
