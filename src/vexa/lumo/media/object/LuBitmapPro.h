#pragma once

#include "display/BitmapData.h"
#include "base/object/DynValue.h"

#include <memory>
#include <string>
#include <vector>

class LuBitmap;
class LuBitmapLoader;

// The read and decode of a picture file under way, shared by every picture of that path that
// asked for it meanwhile. Its outcome reaches each of them while it is still that picture's
// present load: a picture drops it to detach its listeners.
struct LuBitmapLoad {
    // A picture waiting for the outcome, with the options of its load.
    struct Party {
        std::weak_ptr<LuBitmap> bitmap;
        DynValue param;
        DynValue options;
        bool retry = false;
    };

    std::string path;
    std::vector<Party> parties;
};

// What a classic picture holds while it loads and once it has loaded.
struct LuBitmapPro {
    std::shared_ptr<LuBitmapLoad> loader;
    // The batch of the present load.
    std::shared_ptr<LuBitmapLoader> loaderGesture;
    // The decoded pixels, shared with every picture of the same path; null when not loaded.
    std::shared_ptr<display::BitmapData> bitmapData;
};
