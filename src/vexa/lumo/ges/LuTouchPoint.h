#pragma once

#include "display/Point.h"
#include "base/object/FrameworkObject.h"

#include <memory>
#include <string>

class LuTouchDouble;

// One finger followed by LuTouch: its id ("_" and the runtime's touch point id), its last
// position in scene units and the phase of its last report.
class LuTouchPoint : public FrameworkObject {
public:
    LuTouchPoint(std::string id, double x, double y);

    std::string_view kindName() const override { return "LuTouchPoint"; }
    // "[LuTouchPoint id=_3 x=10 y=20 mode=2]".
    std::string textForm() const override;
    const MemberTable& members() const override;

    const std::string& id() const { return id_; }
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x) { x_ = x; }
    void setY(double y) { y_ = y; }
    // The position at the beginning.
    display::Point positionInit() const { return init_; }
    // The phase of the last report (LuTouchMode), BEGIN at creation.
    int mode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }
    // A bag for the callers' own use.
    const dyn::BagRef& data() const { return data_; }
    // The pair the point belongs to, kept once set.
    const std::shared_ptr<LuTouchDouble>& doubleTouch() const { return doubleTouch_; }
    void setDoubleTouch(std::shared_ptr<LuTouchDouble> pair) { doubleTouch_ = std::move(pair); }
    // A new position and phase at once.
    void place(double x, double y, int mode);
    // The same from a bag's `x`, `y` and `mode`.
    void setValues(const DynValue& values);

private:
    std::string id_;
    double x_;
    double y_;
    display::Point init_;
    int mode_;
    dyn::BagRef data_;
    std::shared_ptr<LuTouchDouble> doubleTouch_;
};
