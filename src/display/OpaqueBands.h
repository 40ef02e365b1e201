#pragma once

#include "display/PixelBuffer.h"

#include <vector>

namespace display {

// Rows [top, bottom) of a picture and the widest run of columns [left, right) that is fully
// opaque in every one of those rows (left == right: none). Drawing backends draw that part
// without blending.
struct OpaqueBand {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;

    bool hasRun() const { return right > left; }
    bool operator==(const OpaqueBand&) const = default;
};

// The picture cut into bands of `bandHeight` rows from the top, neighbours with the same run
// merged; together they cover every row once.
std::vector<OpaqueBand> opaqueBands(const PixelBuffer& pixels, int bandHeight);

} // namespace display
