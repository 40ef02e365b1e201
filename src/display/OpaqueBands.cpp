/*
 * Finds the parts of a picture that need no blending. Each band of rows is reduced to one flag per
 * column, the widest run of set flags becomes its opaque part, and a band whose run equals that of
 * the band above extends it instead of starting a new one.
 */
#include "display/OpaqueBands.h"

#include <algorithm>

namespace display {

namespace {

constexpr std::uint8_t OPAQUE = 0xFF;

// The widest run of set entries; the first of equals.
OpaqueBand widestRun(const std::vector<char>& opaqueColumns, int top, int bottom) {
    // With no set entry the run stays 0, 0, which hasRun reports as none.
    OpaqueBand band{top, bottom, 0, 0};
    const int width = static_cast<int>(opaqueColumns.size());
    for (int left = 0; left < width;) {
        if (!opaqueColumns[left]) {
            ++left;
            continue;
        }
        int right = left;
        while (right < width && opaqueColumns[right]) {
            ++right;
        }
        // The strict comparison keeps the leftmost of equally wide runs.
        if (right - left > band.right - band.left) {
            band.left = left;
            band.right = right;
        }
        left = right;
    }
    return band;
}

} // namespace

std::vector<OpaqueBand> opaqueBands(const PixelBuffer& pixels, int bandHeight) {
    std::vector<OpaqueBand> bands;
    if (pixels.width <= 0 || bandHeight <= 0) {
        return bands;
    }
    const auto width = static_cast<std::size_t>(pixels.width);
    std::vector<char> opaqueColumns(width);
    for (int top = 0; top < pixels.height; top += bandHeight) {
        // The last band may be shorter: height 10 in bands of 4 gives rows 0-4, 4-8 and 8-10.
        const int bottom = std::min(top + bandHeight, pixels.height);
        std::fill(opaqueColumns.begin(), opaqueColumns.end(), 1);
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* alpha =
                pixels.bytes.data() + static_cast<std::size_t>(y) * width * 4 + 3;
            for (std::size_t x = 0; x < width; ++x) {
                // One pixel that is not fully opaque clears its column for the whole band.
                opaqueColumns[x] &= alpha[x * 4] == OPAQUE;
            }
        }
        const OpaqueBand band = widestRun(opaqueColumns, top, bottom);
        // Bands without a run all hold 0, 0, so neighbours among them merge as well.
        if (!bands.empty() && bands.back().left == band.left && bands.back().right == band.right) {
            bands.back().bottom = bottom;
        } else {
            bands.push_back(band);
        }
    }
    return bands;
}

} // namespace display
