/*
 * Tracks one batch in two lists: pictures still loading, held strongly and averaged for progress,
 * and finished ones, held weakly until taken. Passing from one to the other takes both remove and
 * noteCompleted, as neither does the other's work.
 */
#include "vexa/lumo/media/object/LuBitmapLoader.h"

#include "vexa/lumo/media/object/LuBitmap.h"

#include <algorithm>

void LuBitmapLoader::add(const std::shared_ptr<LuBitmap>& bitmap) {
    if (std::find(loading_.begin(), loading_.end(), bitmap) == loading_.end()) {
        loading_.push_back(bitmap);
    }
}

void LuBitmapLoader::remove(const LuBitmap& bitmap) {
    std::erase_if(loading_,
                  [&](const std::shared_ptr<LuBitmap>& held) { return held.get() == &bitmap; });
}

void LuBitmapLoader::noteCompleted(const std::shared_ptr<LuBitmap>& bitmap) {
    completed_.push_back(bitmap);
}

std::vector<std::shared_ptr<LuBitmap>> LuBitmapLoader::takeCompleted() {
    std::vector<std::shared_ptr<LuBitmap>> result;
    // Pictures with no owner left are dropped; one noted twice comes out twice.
    for (const std::weak_ptr<LuBitmap>& held : completed_) {
        if (auto bitmap = held.lock()) {
            result.push_back(std::move(bitmap));
        }
    }
    completed_.clear();
    return result;
}

double LuBitmapLoader::percent() const {
    if (loading_.empty()) {
        return 100;
    }
    double sum = 0;
    for (const std::shared_ptr<LuBitmap>& bitmap : loading_) {
        sum += bitmap->info().load;
    }
    // Loads of 100 and 50 give 75; removing the finished picture then gives 50.
    return sum / static_cast<double>(loading_.size());
}
