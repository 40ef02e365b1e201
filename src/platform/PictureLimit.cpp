#include "platform/PictureLimit.h"

#include <algorithm>

namespace platform {

PictureLimit PictureLimit::of(int maxTextureWidth, int maxTextureHeight, std::int64_t memoryBytes) {
    PictureLimit limit;
    limit.width = std::max(0, maxTextureWidth);
    limit.height = std::max(0, maxTextureHeight);
    if (memoryBytes > 0) {
        limit.pixels = std::clamp<std::int64_t>(memoryBytes / MEMORY_SHARE / 4, 1, MOST_PIXELS);
    }
    return limit;
}

std::string PictureLimit::refusal(std::int64_t pictureWidth, std::int64_t pictureHeight) const {
    const std::string size =
        "the picture is " + std::to_string(pictureWidth) + " x " + std::to_string(pictureHeight);
    if ((width > 0 && pictureWidth > width) || (height > 0 && pictureHeight > height)) {
        return size + " pixels, larger than the renderer's largest texture of " +
               std::to_string(width) + " x " + std::to_string(height);
    }
    if (pictureWidth * pictureHeight > pixels) {
        return size + " pixels, more than the " + std::to_string(pixels) +
               " pixels a picture may have";
    }
    return {};
}

} // namespace platform
