/*
 * Holds an ordered list of shared children and keeps it in step with their parent pointers: a
 * child in the list points to this container, and one taken out points to nothing. Adding,
 * removing and reordering ask for a redraw. Bounds, hit tests and painting recurse through the
 * list, forwards for painting and backwards for touches, so that the child drawn uppermost answers
 * first.
 */
#include "display/DisplayObjectContainer.h"

#include "display/DisplayReport.h"

#include <algorithm>

namespace display {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may outlive the container through references held elsewhere, and their raw parent
    // pointer would then dangle.
    for (const std::shared_ptr<DisplayObject>& child : children_) {
        child->parent_ = nullptr;
    }
}

const MemberTable& DisplayObjectContainer::members() const {
    static const PropertyTable<DisplayObjectContainer> table =
        PropertyTable<DisplayObjectContainer>(&DisplayObject::members())
            .member<&DisplayObjectContainer::numChildrenValue>("numChildren")
            .member<&DisplayObjectContainer::touchChildren,
                    &DisplayObjectContainer::setTouchChildren>("touchChildren");
    return table;
}

void DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child) {
    addChildAt(child, children_.size());
}

void DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child,
                                        std::size_t index) {
    if (!child) {
        return;
    }
    if (child.get() == this || child->isAncestorOf(*this)) {
        reportDisplayProblem("a container cannot hold itself or one of its ancestors");
        return;
    }
    std::shared_ptr<DisplayObject> keep = child; // the old parent may hold the last reference
    // Already held here, so only the order changes: addChild on an existing child moves it to the
    // end.
    if (keep->parent_ == this) {
        setChildIndex(*keep, index);
        return;
    }
    keep->removeFromParent();
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), keep);
    keep->parent_ = this;
    requestRedraw();
}

bool DisplayObjectContainer::removeChild(DisplayObject& child) {
    const long index = getChildIndex(child);
    if (index < 0) {
        return false;
    }
    removeChildAt(static_cast<std::size_t>(index));
    return true;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(std::size_t index) {
    if (index >= children_.size()) {
        return nullptr;
    }
    // This copy keeps the child alive across the erase, so that its parent pointer can be cleared
    // and the caller can take it over.
    std::shared_ptr<DisplayObject> child = children_[index];
    children_.erase(children_.begin() + static_cast<long>(index));
    child->parent_ = nullptr;
    requestRedraw();
    return child;
}

void DisplayObjectContainer::removeChildren() {
    std::vector<std::shared_ptr<DisplayObject>> removed;
    // The list is already empty when the children are released, which happens as `removed` goes
    // out of scope, after the redraw request.
    removed.swap(children_);
    for (const std::shared_ptr<DisplayObject>& child : removed) {
        child->parent_ = nullptr;
    }
    if (!removed.empty()) {
        requestRedraw();
    }
}

dyn::ObjectRef DisplayObjectContainer::childAt(std::size_t index) const {
    return getChildAt(index);
}

const std::shared_ptr<DisplayObject>& DisplayObjectContainer::getChildAt(std::size_t index) const {
    // Gives the out-of-range case something to refer to. A reference into children_ holds only
    // until the list changes.
    static const std::shared_ptr<DisplayObject> none;
    return index < children_.size() ? children_[index] : none;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    // Searches direct children only; of several with the same name, the first in child order is
    // returned.
    for (const std::shared_ptr<DisplayObject>& child : children_) {
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}

long DisplayObjectContainer::getChildIndex(const DisplayObject& child) const {
    for (std::size_t index = 0; index < children_.size(); ++index) {
        if (children_[index].get() == &child) {
            return static_cast<long>(index);
        }
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject& child, std::size_t index) {
    const long current = getChildIndex(child);
    if (current < 0) {
        return;
    }
    // The child was found, so the list is not empty and size() - 1 cannot wrap.
    index = std::min(index, children_.size() - 1);
    if (static_cast<std::size_t>(current) == index) {
        return;
    }
    std::shared_ptr<DisplayObject> moved = children_[static_cast<std::size_t>(current)];
    children_.erase(children_.begin() + current);
    // The index counts positions after the erase: moving A to 2 in [A, B, C] gives [B, C], then
    // [B, C, A].
    children_.insert(children_.begin() + static_cast<long>(index), moved);
    requestRedraw();
}

bool DisplayObjectContainer::contains(const DisplayObject& object) const {
    return &object == this || isAncestorOf(object);
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        const std::optional<Matrix> toChild = (*child)->transformationMatrix().inverted();
        if (!toChild) {
            // A flattened child has no inverse, so the point cannot be carried into its space.
            continue;
        }
        if (DisplayObject* hit = (*child)->hitTest(toChild->transform(local))) {
            return touchChildren_ ? hit : this;
        }
    }
    // Between its children the container itself is not hit.
    return nullptr;
}

Rectangle DisplayObjectContainer::boundsThrough(const Matrix& toTarget) const {
    if (children_.empty()) {
        const Point origin = toTarget.transform({0, 0});
        return {origin.x, origin.y, 0, 0};
    }
    // Starts from the first child, so the container's own origin counts only when it is empty.
    // Invisible children count too. Each child is measured directly in the target space, since
    // boxing a box again would enlarge the bounds of rotated groups.
    Rectangle bounds = children_.front()->boundsThrough(
        children_.front()->transformationMatrix().followedBy(toTarget));
    for (std::size_t index = 1; index < children_.size(); ++index) {
        const DisplayObject& child = *children_[index];
        bounds = bounds.unionWith(
            child.boundsThrough(child.transformationMatrix().followedBy(toTarget)));
    }
    return bounds;
}

void DisplayObjectContainer::paintContent(Painter& painter, const Matrix& toScreen,
                                          double alpha) const {
    for (const std::shared_ptr<DisplayObject>& child : children_) {
        child->paint(painter, toScreen, alpha);
    }
}

} // namespace display
