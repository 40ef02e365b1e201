/*
 * Keeps a group's pictures in a table of named entries; listing them copies the shared pointers,
 * so a picture taken out during a walk of that list lives on until the list goes.
 */
#include "vexa/lumo/media/object/LuBitmapGroup.h"

#include "vexa/lumo/media/object/LuBitmap.h"

LuBitmapGroup::LuBitmapGroup(std::string name, DynValue param)
    : info_{std::move(name)}, param_(std::move(param)) {}

void LuBitmapGroup::setBitmap(const std::string& name, std::shared_ptr<LuBitmap> bitmap) {
    if (bitmap) {
        list_.set(name, std::move(bitmap));
    } else {
        list_.clear(name);
    }
}

std::vector<std::shared_ptr<LuBitmap>> LuBitmapGroup::bitmaps() const {
    std::vector<std::shared_ptr<LuBitmap>> result;
    list_.forEachSet([&](const std::string&, const std::shared_ptr<LuBitmap>& bitmap) {
        result.push_back(bitmap);
    });
    return result;
}
