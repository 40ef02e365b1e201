/*
 * Keeps shared references to animated objects and passes each time step on to them. While an
 * advance is running, removal only nulls the slot, so the running loop's indices stay valid; the
 * outermost advance erases the nulls once the counter is back at zero. Lookups and the size count
 * therefore pass over null slots.
 */
#include "display/AnimationClock.h"

#include <algorithm>

namespace display {

void AnimationClock::add(std::shared_ptr<Animatable> object) {
    if (object && !contains(*object)) {
        objects_.push_back(std::move(object));
    }
}

void AnimationClock::remove(const Animatable& object) {
    for (std::shared_ptr<Animatable>& held : objects_) {
        if (held.get() == &object) {
            held = nullptr; // erased once no advance walks the list
        }
    }
    if (advancing_ == 0) {
        std::erase(objects_, nullptr);
    }
}

bool AnimationClock::contains(const Animatable& object) const {
    return std::any_of(
        objects_.begin(), objects_.end(),
        [&](const std::shared_ptr<Animatable>& held) { return held.get() == &object; });
}

void AnimationClock::purge() {
    for (std::shared_ptr<Animatable>& held : objects_) {
        held = nullptr;
    }
    if (advancing_ == 0) {
        objects_.clear();
    }
}

std::size_t AnimationClock::size() const {
    return static_cast<std::size_t>(std::count_if(
        objects_.begin(), objects_.end(), [](const auto& held) { return held != nullptr; }));
}

void AnimationClock::advanceTime(double seconds) {
    elapsed_ += seconds;
    ++advancing_;
    // The count is taken before the loop, so objects appended meanwhile wait for the next advance.
    // Indices still work after such an append reallocates the vector, where iterators would not.
    const std::size_t count = objects_.size();
    for (std::size_t index = 0; index < count; ++index) {
        // A copy: the object may remove itself, and so drop the last reference, while it moves.
        std::shared_ptr<Animatable> object = objects_[index];
        if (object) {
            object->advanceTime(seconds);
        }
    }
    if (--advancing_ == 0) {
        std::erase(objects_, nullptr);
    }
}

} // namespace display
