/*
 * Measures and resizes elements, and scales them to a wanted size. Two guards make temporary
 * changes around this work: Unrotated sets the rotation to 0 and SetAside takes an element out of
 * its parent, and their destructors undo this on every way out, exceptions included. setScaleBy
 * uses no guard and multiplies both scales by one factor.
 */
#include "display/DisplayObjectContainer.h"
#include "vexa/lumo/core/LuElement.h"
#include "base/object/FrameworkObject.h"

#include <cmath>
#include <memory>

namespace {

double numberOf(const DynValue& target, std::string_view name) {
    return target.get(name).toNumber();
}

// Puts the element's rotation to 0 for the lifetime of the guard.
class Unrotated {
public:
    explicit Unrotated(const DynValue& target)
        : object_(target.isObject() ? target.objectRef() : nullptr),
          rotation_(object_ ? object_->getProperty("rotation") : DynValue()) {
        if (object_) {
            object_->setProperty("rotation", 0);
        }
    }
    ~Unrotated() {
        if (object_) {
            object_->setProperty("rotation", rotation_);
        }
    }
    Unrotated(const Unrotated&) = delete;
    Unrotated& operator=(const Unrotated&) = delete;

private:
    // Declared before rotation_, whose initialiser reads it; members are initialised in order of
    // declaration.
    dyn::ObjectRef object_;
    DynValue rotation_;
};

// Takes an element out of its parent for the lifetime of the guard, then puts it back at the
// index it had.
class SetAside {
public:
    explicit SetAside(const DynValue& element) {
        element_ = element.as<display::DisplayObject>();
        parent_ = element_ && element_->parent() ? element_->parent() : nullptr;
        if (parent_) {
            // The index must be read before the removal, after which the parent no longer has the
            // element.
            index_ = static_cast<std::size_t>(parent_->getChildIndex(*element_));
            parent_->removeChild(*element_);
        }
    }
    ~SetAside() {
        if (parent_) {
            parent_->addChildAt(element_, index_);
        }
    }
    SetAside(const SetAside&) = delete;
    SetAside& operator=(const SetAside&) = delete;

private:
    std::shared_ptr<display::DisplayObject> element_;
    // Not owned: the parent must outlive the guard, whereas element_ shares ownership and keeps
    // the element alive while it has no parent.
    display::DisplayObjectContainer* parent_ = nullptr;
    std::size_t index_ = 0;
};

DynValue measure(const DynValue& target, bool original) {
    const Unrotated unrotated(target);
    double width = numberOf(target, "width");
    double height = numberOf(target, "height");
    // Dividing by the scale gives the size at scale 1: a width of 200 at scaleX 2 gives 100.
    if (original) {
        width /= numberOf(target, "scaleX");
        height /= numberOf(target, "scaleY");
    }
    return DynValue::bag({{"width", width}, {"height", height}});
}

void resize(const DynValue& target, const DynValue& value) {
    if (!target.isObject() || value.isNullish()) {
        return;
    }
    FrameworkObject& object = *target.objectRef();
    // A bag gives each side its own size; any other value is used for both.
    const bool bySide = value.isBag();
    object.setProperty("width", bySide ? value.get("width") : value);
    object.setProperty("height", bySide ? value.get("height") : value);
}

// The measure that setScaleBy's mode compares with its size.
double measureOfMode(std::string_view mode, double width, double height) {
    if (mode == "width") {
        return width;
    }
    if (mode == "height") {
        return height;
    }
    if (mode == "max") {
        return width > height ? width : height;
    }
    return width < height ? width : height;
}

} // namespace

void LuElement::setScaleBy(const DynValue& target, const DynValue& param) {
    std::string_view mode = "min";
    // The first truthy option wins, so width takes precedence over height and max; "min" remains
    // when none is set.
    for (std::string_view option : {"width", "height", "max"}) {
        if (param.get(option).truthy()) {
            mode = option;
            break;
        }
    }
    // An element of 200 by 100 with a max of 50 gets 50 / 200 = 0.25; using it for both scales
    // keeps the proportions.
    const double factor =
        param.get(mode).toNumber() /
        measureOfMode(mode, numberOf(target, "width"), numberOf(target, "height"));
    // A measure of 0 gives a factor that is not finite; the scales then stay as they are.
    if (!std::isfinite(factor) || !target.isObject()) {
        return;
    }
    FrameworkObject& object = *target.objectRef();
    object.setProperty("scaleX", numberOf(target, "scaleX") * factor);
    object.setProperty("scaleY", numberOf(target, "scaleY") * factor);
}

DynValue LuElement::getRealScale(const DynValue& target, bool original) {
    return measure(target, original);
}

DynValue LuElement::getRealScaleWithout(const DynValue& target, const DynValue& elementExcluded,
                                        bool original) {
    // The result is built before this guard's destructor puts the element back.
    const SetAside aside(elementExcluded);
    return measure(target, original);
}

void LuElement::setRealScale(const DynValue& target, const DynValue& value) {
    const Unrotated unrotated(target);
    resize(target, value);
}

void LuElement::setRealScaleWithout(const DynValue& target, const DynValue& elementExcluded,
                                    const DynValue& value) {
    const SetAside aside(elementExcluded);
    resize(target, value);
}
