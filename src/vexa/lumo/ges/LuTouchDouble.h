#pragma once

#include "display/Point.h"
#include "base/object/FrameworkObject.h"

#include <memory>
#include <string>
#include <vector>

class LuTouchPoint;

// The pair of the first two fingers down: the turn of the line between them and the change of
// their spread since the pair began. Active until either finger lifts; a finger that lifts
// leaves the pair, whose measures then stay as they were.
class LuTouchDouble : public FrameworkObject {
public:
    // The pair of `first` and `second`, each given the pair as its doubleTouch, measured once.
    static std::shared_ptr<LuTouchDouble> make(std::shared_ptr<LuTouchPoint> first,
                                               std::shared_ptr<LuTouchPoint> second);
    // The pair alone, its points not told; make() is the way to pair two points.
    LuTouchDouble(std::shared_ptr<LuTouchPoint> first, std::shared_ptr<LuTouchPoint> second);

    std::string_view kindName() const override { return "LuTouchDouble"; }
    std::string textForm() const override;
    const MemberTable& members() const override;

    // The two points' ids joined (_3 and _4 give _3_4).
    const std::string& id() const { return id_; }
    // The ids of the points still in the pair, first then second.
    std::vector<std::string> listTouch() const;
    // The pair's point of that id, or null.
    std::shared_ptr<LuTouchPoint> getTouch(const std::string& id) const;
    bool active() const { return active_; }

    // The angle (degrees) and distance between the points when the pair began.
    double rotationActual() const { return rotationActual_; }
    double sizeActual() const { return sizeActual_; }
    // The same at the last refresh.
    double rotationInit() const { return rotationInit_; }
    double sizeInit() const { return sizeInit_; }
    // The turn since the start, in degrees, positive towards increasing angles; not brought
    // back into -180 to 180.
    double rotation() const { return rotationInit_ - rotationActual_; }
    // The present distance over the start's: 2 when the fingers are twice as far apart.
    double size() const { return sizeInit_ / sizeActual_; }
    // Midway between the two points.
    display::Point center() const;
    const dyn::BagRef& data() const { return data_; }

    // Measures rotationInit and sizeInit again from the two points.
    void refresh();
    // The point leaves the pair, which becomes inactive for good.
    void removeTouch(const std::string& id);

private:
    std::string id_;
    // The points still in the pair. The pair does not keep the ones that left: a point keeps
    // its pair, and the two must not keep each other once the finger is up.
    std::vector<std::shared_ptr<LuTouchPoint>> points_;
    std::weak_ptr<LuTouchPoint> first_;
    std::weak_ptr<LuTouchPoint> second_;
    bool active_ = true;
    double rotationActual_ = 0;
    double sizeActual_ = 0;
    double rotationInit_ = 0;
    double sizeInit_ = 0;
    dyn::BagRef data_;
};
