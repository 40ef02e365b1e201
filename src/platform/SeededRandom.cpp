#include "platform/SeededRandom.h"

namespace platform {

double SeededRandom::next() {
    // The top 53 bits: every double of [0, 1) on the grid, never 1.
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

} // namespace platform
