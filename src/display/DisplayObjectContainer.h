#pragma once

#include "display/DisplayObject.h"

#include <memory>
#include <vector>

namespace display {

// A display object holding others, drawn in child order (later children above earlier ones).
// The container owns its children; a child has at most one parent.
class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    std::string_view kindName() const override { return "DisplayObjectContainer"; }

    // Adds at the end, or at `index` (clamped to the child count). A child of another parent
    // leaves that parent first; adding the container itself or one of its ancestors is refused
    // and reported, since the tree would then hold a cycle.
    void addChild(const std::shared_ptr<DisplayObject>& child);
    void addChildAt(const std::shared_ptr<DisplayObject>& child, std::size_t index);
    // False when `child` is not a child of this container.
    bool removeChild(DisplayObject& child);
    std::shared_ptr<DisplayObject> removeChildAt(std::size_t index);
    void removeChildren();

    std::size_t numChildren() const override { return children_.size(); }
    dyn::ObjectRef childAt(std::size_t index) const override;
    // Null when `index` is out of range.
    const std::shared_ptr<DisplayObject>& getChildAt(std::size_t index) const;
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    // The index of `child`, or -1.
    long getChildIndex(const DisplayObject& child) const;
    void setChildIndex(const DisplayObject& child, std::size_t index);
    bool contains(const DisplayObject& object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // Whether the children can be touch targets; when not, a touch on a child targets the
    // container itself.
    bool touchChildren() const { return touchChildren_; }
    void setTouchChildren(bool touchChildren) { touchChildren_ = touchChildren; }

    DisplayObject* hitTest(Point local) override;

protected:
    // The union of the children's bounds; an empty container is a point at its origin.
    Rectangle boundsThrough(const Matrix& toTarget) const override;
    void paintContent(Painter& painter, const Matrix& toScreen, double alpha) const override;
    const MemberTable& members() const override;

private:
    long numChildrenValue() const { return static_cast<long>(children_.size()); }

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool touchChildren_ = true;
};

} // namespace display
