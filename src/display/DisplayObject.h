#pragma once

#include "display/Matrix.h"
#include "display/Point.h"
#include "display/Rectangle.h"
#include "base/object/FrameworkObject.h"

#include <memory>
#include <string>

namespace display {

class DisplayObjectContainer;
class Painter;

// An element of the scene graph: a position, pivot, scale, rotation (degrees), alpha and
// visibility relative to its parent, with its own bounds and hit test. Every change of what is
// drawn asks the top of the tree for a redraw, so an unchanged tree is not drawn again.
class DisplayObject : public FrameworkObject {
public:
    DisplayObject() = default;
    ~DisplayObject() override = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // x, y, pivots, scales, rotation, alpha, visible, name, touchable, width, height; parent
    // read-only.
    const MemberTable& members() const override;

    double x() const { return x_; }
    void setX(double x);
    double y() const { return y_; }
    void setY(double y);
    double pivotX() const { return pivotX_; }
    void setPivotX(double pivotX);
    double pivotY() const { return pivotY_; }
    void setPivotY(double pivotY);
    double scaleX() const { return scaleX_; }
    void setScaleX(double scaleX);
    double scaleY() const { return scaleY_; }
    void setScaleY(double scaleY);
    // Degrees, clockwise on screen.
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    // Clamped to [0, 1]; an object of alpha 0 is not drawn but still takes touches.
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Whether the object (and, for a container, what it holds) can be the target of a touch.
    bool touchable() const { return touchable_; }
    void setTouchable(bool touchable) { touchable_ = touchable; }

    // The size of the bounds in the parent's space; setting one changes the scale to match.
    double width() const;
    void setWidth(double width);
    double height() const;
    void setHeight(double height);

    DisplayObjectContainer* parent() const { return parent_; }
    // The top of the tree this object belongs to (itself when it has no parent).
    DisplayObject& top();
    const DisplayObject& top() const;
    bool isAncestorOf(const DisplayObject& other) const;
    void removeFromParent();

    // From this object's space to its parent's.
    const Matrix& transformationMatrix() const;
    // From this object's space to `targetSpace` (null: the space the top of the tree sits in).
    Matrix transformationMatrixTo(const DisplayObject* targetSpace) const;
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // The visible, touchable object under `local` (a point in this object's space), or null.
    virtual DisplayObject* hitTest(Point local);

    // Draws the object under `parentToScreen` and `parentAlpha`, unless it is invisible,
    // transparent, flattened or placed by a transformation that is not finite.
    void paint(Painter& painter, const Matrix& parentToScreen, double parentAlpha) const;
    // The same with `toScreen` standing for the object's whole placement, its own
    // transformation included (drawing into a texture places objects anew).
    void paintPlaced(Painter& painter, const Matrix& toScreen, double parentAlpha) const;

    // Asks the top of the tree for a redraw; changes below an invisible object are not seen.
    void requestRedraw();
    bool redrawRequested() const { return redrawRequested_; }
    void clearRedrawRequest() { redrawRequested_ = false; }

protected:
    // The object's bounds seen through `toTarget`.
    virtual Rectangle boundsThrough(const Matrix& toTarget) const = 0;
    virtual void paintContent(Painter& painter, const Matrix& toScreen, double alpha) const = 0;

private:
    friend class DisplayObjectContainer;
    void setGeometry(double& field, double value);

    double x_ = 0;
    double y_ = 0;
    double pivotX_ = 0;
    double pivotY_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    bool redrawRequested_ = true;
    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;
    mutable Matrix matrix_;
    mutable bool matrixValid_ = true;
};

} // namespace display
