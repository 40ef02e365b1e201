/*
 * Keeps an element's placement as separate numbers and builds a matrix from them only when one is
 * asked for. The geometry setters store a value, mark the cached matrix stale and send a redraw
 * request up the parent chain to the top, where the flag is raised. Points and bounds move between
 * spaces by chaining these matrices, and painting multiplies placement and alpha on the way down
 * to paintContent. The parent pointer owns nothing; the container sets and clears it.
 */
#include "display/DisplayObject.h"

#include "display/DisplayObjectContainer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace display {

namespace {

// Scales, then rotates, then shifts so that the pivot lands on (x, y). Unrotated, with x 100,
// pivotX 10 and scaleX 2, tx is 100 - 10 * 2 = 80, and the local x of 10 maps to 2 * 10 + 80 =
// 100.
Matrix composeMatrix(double x, double y, double pivotX, double pivotY, double scaleX, double scaleY,
                     double rotation) {
    Matrix matrix = Matrix::scaling(scaleX, scaleY);
    if (rotation != 0) {
        const double radians = rotation * std::numbers::pi / 180.0;
        const double cosine = std::cos(radians);
        const double sine = std::sin(radians);
        matrix = {scaleX * cosine, scaleX * sine, -scaleY * sine, scaleY * cosine, 0, 0};
    }
    matrix.tx = x - pivotX * matrix.a - pivotY * matrix.c;
    matrix.ty = y - pivotX * matrix.b - pivotY * matrix.d;
    return matrix;
}

// The scale that gives `wanted` where the scale `current` gave `measuredAtUnitScale` at 1.
double scaleFor(double wanted, double measuredAtUnitScale, double current) {
    // An object without extent, such as an empty container, has no scale that gives the wanted
    // size, so the old one stays.
    if (measuredAtUnitScale == 0) {
        return current;
    }
    // The sign of the old scale survives, so a mirrored object stays mirrored: 50 wanted over 100
    // measured turns -2 into -0.5.
    return wanted / measuredAtUnitScale * (current < 0 ? -1 : 1);
}

} // namespace

const MemberTable& DisplayObject::members() const {
    static const PropertyTable<DisplayObject> table =
        PropertyTable<DisplayObject>()
            .member<&DisplayObject::x, &DisplayObject::setX>("x")
            .member<&DisplayObject::y, &DisplayObject::setY>("y")
            .member<&DisplayObject::pivotX, &DisplayObject::setPivotX>("pivotX")
            .member<&DisplayObject::pivotY, &DisplayObject::setPivotY>("pivotY")
            .member<&DisplayObject::scaleX, &DisplayObject::setScaleX>("scaleX")
            .member<&DisplayObject::scaleY, &DisplayObject::setScaleY>("scaleY")
            .member<&DisplayObject::rotation, &DisplayObject::setRotation>("rotation")
            .member<&DisplayObject::alpha, &DisplayObject::setAlpha>("alpha")
            .member<&DisplayObject::visible, &DisplayObject::setVisible>("visible")
            .member<&DisplayObject::name, &DisplayObject::setName>("name")
            .member<&DisplayObject::touchable, &DisplayObject::setTouchable>("touchable")
            .member<&DisplayObject::width, &DisplayObject::setWidth>("width")
            .member<&DisplayObject::height, &DisplayObject::setHeight>("height")
            .readOnly("parent", [](const DisplayObject& object) {
                return object.parent_ ? DynValue(object.parent_->shared_from_this())
                                      : DynValue::null();
            });
    return table;
}

// The cached matrix depends on all seven geometry fields, so they must be written through here; a
// direct write would leave it stale. An equal value costs neither a new matrix nor a redraw.
void DisplayObject::setGeometry(double& field, double value) {
    if (field == value) {
        return;
    }
    field = value;
    matrixValid_ = false;
    requestRedraw();
}

void DisplayObject::setX(double x) {
    setGeometry(x_, x);
}
void DisplayObject::setY(double y) {
    setGeometry(y_, y);
}
void DisplayObject::setPivotX(double pivotX) {
    setGeometry(pivotX_, pivotX);
}
void DisplayObject::setPivotY(double pivotY) {
    setGeometry(pivotY_, pivotY);
}
void DisplayObject::setScaleX(double scaleX) {
    setGeometry(scaleX_, scaleX);
}
void DisplayObject::setScaleY(double scaleY) {
    setGeometry(scaleY_, scaleY);
}
void DisplayObject::setRotation(double degrees) {
    setGeometry(rotation_, degrees);
}

void DisplayObject::setAlpha(double alpha) {
    // NaN would pass through clamp and compare unequal to every stored value, itself included.
    if (std::isnan(alpha)) {
        return;
    }
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha != alpha_) {
        alpha_ = alpha;
        requestRedraw();
    }
}

void DisplayObject::setVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    // Seen by the parent: this object's own invisibility must not hide the change.
    if (parent_) {
        parent_->requestRedraw();
    } else {
        redrawRequested_ = true;
    }
}

double DisplayObject::width() const {
    return boundsThrough(transformationMatrix()).width;
}

double DisplayObject::height() const {
    return boundsThrough(transformationMatrix()).height;
}

// Measures with scaleX at 1 and the other values as they are. Measuring at the current scale would
// give no base to divide by once scaleX is 0.
void DisplayObject::setWidth(double width) {
    const Matrix unit = composeMatrix(x_, y_, pivotX_, pivotY_, 1, scaleY_, rotation_);
    setScaleX(scaleFor(width, boundsThrough(unit).width, scaleX_));
}

void DisplayObject::setHeight(double height) {
    const Matrix unit = composeMatrix(x_, y_, pivotX_, pivotY_, scaleX_, 1, rotation_);
    setScaleY(scaleFor(height, boundsThrough(unit).height, scaleY_));
}

DisplayObject& DisplayObject::top() {
    DisplayObject* node = this;
    while (node->parent_) {
        node = node->parent_;
    }
    return *node;
}

const DisplayObject& DisplayObject::top() const {
    return const_cast<DisplayObject*>(this)->top();
}

bool DisplayObject::isAncestorOf(const DisplayObject& other) const {
    // Starts at the parent, so an object is not its own ancestor.
    for (const DisplayObject* node = other.parent_; node; node = node->parent_) {
        if (node == this) {
            return true;
        }
    }
    return false;
}

void DisplayObject::removeFromParent() {
    if (parent_) {
        // The parent may hold the last reference, so this object can be gone when the call
        // returns; nothing here touches it afterwards.
        parent_->removeChild(*this);
    }
}

const Matrix& DisplayObject::transformationMatrix() const {
    if (!matrixValid_) {
        matrix_ = composeMatrix(x_, y_, pivotX_, pivotY_, scaleX_, scaleY_, rotation_);
        matrixValid_ = true;
    }
    return matrix_;
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* targetSpace) const {
    Matrix matrix;
    const DisplayObject* node = this;
    // For a null target the climb runs off the top, so the top's own transformation is included.
    for (; node && node != targetSpace; node = node->parent_) {
        matrix = matrix.followedBy(node->transformationMatrix());
    }
    if (node == targetSpace) {
        return matrix; // the target is an ancestor, or the space above the top
    }
    // The target is not above this object, so the path leads through the space above the top: an
    // object at x 30 and a target at x 10 under the same plain parent give 30 - 10 = 20. If the
    // target has no inverse, the result stays in that outer space.
    const std::optional<Matrix> fromGlobal =
        targetSpace->transformationMatrixTo(nullptr).inverted();
    return fromGlobal ? matrix.followedBy(*fromGlobal) : matrix;
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    return boundsThrough(transformationMatrixTo(targetSpace));
}

Point DisplayObject::localToGlobal(Point local) const {
    return transformationMatrixTo(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    const std::optional<Matrix> fromGlobal = transformationMatrixTo(nullptr).inverted();
    return fromGlobal ? fromGlobal->transform(global) : Point{NAN, NAN};
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible_ || !touchable_) {
        return nullptr;
    }
    return boundsThrough(Matrix()).contains(local) ? this : nullptr;
}

void DisplayObject::paint(Painter& painter, const Matrix& parentToScreen,
                          double parentAlpha) const {
    paintPlaced(painter, transformationMatrix().followedBy(parentToScreen), parentAlpha);
}

void DisplayObject::paintPlaced(Painter& painter, const Matrix& toScreen,
                                double parentAlpha) const {
    // A zero determinant, as with scaleX 0, leaves no area to draw. NaN gets past this comparison,
    // which is why isFinite is asked as well.
    const bool flattened = toScreen.a * toScreen.d - toScreen.b * toScreen.c == 0;
    if (!visible_ || alpha_ <= 0 || flattened || !toScreen.isFinite()) {
        return;
    }
    paintContent(painter, toScreen, parentAlpha * alpha_);
}

void DisplayObject::requestRedraw() {
    DisplayObject* node = this;
    // A hidden node below the top ends the walk, since nothing under it is drawn. The top's own
    // visibility is not checked, so its flag is raised even while it is hidden.
    for (; node->parent_; node = node->parent_) {
        if (!node->visible_) {
            return;
        }
    }
    node->redrawRequested_ = true;
}

} // namespace display
