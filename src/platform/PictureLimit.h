#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The largest picture the program decodes: within the renderer's largest texture, and within a
// budget of pixels that the machine's memory can hold many times over. A picture's file gives
// its size before its pixels, so a larger one is refused before anything is decoded: a small
// file can name billions of pixels.
struct PictureLimit {
    // The budget's ceiling: 256 MiB of pixels at four bytes each, far above any picture of the
    // data set and below the two gigabytes whose sizes overflow the renderer's arithmetic.
    static constexpr std::int64_t MOST_PIXELS = std::int64_t{1} << 26;
    // The share of the machine's memory one picture may take, at most.
    static constexpr std::int64_t MEMORY_SHARE = 16;

    // The renderer's largest texture, 0 where it sets none.
    int width = 0;
    int height = 0;
    std::int64_t pixels = MOST_PIXELS;

    // Within a renderer's largest texture and on a machine of `memoryBytes` (0: unknown).
    static PictureLimit of(int maxTextureWidth, int maxTextureHeight, std::int64_t memoryBytes);
    // Empty when a picture of this size is decoded; otherwise why not, for a report.
    std::string refusal(std::int64_t pictureWidth, std::int64_t pictureHeight) const;
};

} // namespace platform
