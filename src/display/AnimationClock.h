#pragma once

#include "display/Animatable.h"

#include <memory>
#include <vector>

namespace display {

// Advances the objects it holds, in the order they were added. One added during an advance
// first moves at the next one; one removed during an advance does not move after its removal.
class AnimationClock : public Animatable {
public:
    // Adding an object twice keeps it once.
    void add(std::shared_ptr<Animatable> object);
    void remove(const Animatable& object);
    bool contains(const Animatable& object) const;
    void purge();
    std::size_t size() const;

    void advanceTime(double seconds) override;
    double elapsedTime() const { return elapsed_; }

private:
    std::vector<std::shared_ptr<Animatable>> objects_; // null where one was removed
    int advancing_ = 0;
    double elapsed_ = 0;
};

} // namespace display
