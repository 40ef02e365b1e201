#pragma once

#include "base/object/DynValue.h"

#include <cstddef>
#include <memory>
#include <vector>

class LuBitmap;

// One load batch: the pictures whose load is under way under one `idLoad`, and the calls of
// the batch as a whole (`callProgressGroup`, `callCompleteGroup`).
class LuBitmapLoader {
public:
    // The batch's calls, replaced by the loads that give new ones.
    const DynValue& call() const { return call_; }

    void add(const std::shared_ptr<LuBitmap>& bitmap);
    void remove(const LuBitmap& bitmap);
    // Pictures loaded in this batch since its last completion; their containers that wait for
    // the whole batch are filled at that completion.
    std::vector<std::shared_ptr<LuBitmap>> takeCompleted();
    void noteCompleted(const std::shared_ptr<LuBitmap>& bitmap);

    // The pictures whose load is under way.
    std::size_t number() const { return loading_.size(); }
    // The mean of their percentages; 100 when none is under way.
    double percent() const;

private:
    DynValue call_ = DynValue::bag();
    std::vector<std::shared_ptr<LuBitmap>> loading_;
    std::vector<std::weak_ptr<LuBitmap>> completed_;
};
