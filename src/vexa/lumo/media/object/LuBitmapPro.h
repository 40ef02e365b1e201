#pragma once

#include "display/BitmapData.h"

#include <memory>
#include <string>

class LuBitmapLoader;

// The read and decode of a picture file under way. Its outcome is heard only while it is its
// picture's present load: dropping it detaches the listeners.
struct LuBitmapLoad {
    std::string path;
};

// What a classic picture holds while it loads and once it has loaded.
struct LuBitmapPro {
    std::shared_ptr<LuBitmapLoad> loader;
    // The batch of the present load.
    std::shared_ptr<LuBitmapLoader> loaderGesture;
    // The decoded pixels, shared with every picture of the same path; null when not loaded.
    std::shared_ptr<display::BitmapData> bitmapData;
};
