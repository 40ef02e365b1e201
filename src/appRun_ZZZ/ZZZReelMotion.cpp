#include "appRun_ZZZ/ZZZReelMotion.h"

#include <cmath>

namespace ZZZReelMotion {
namespace {

using Shows = ZZZReelFrame::Shows;

// The share of a slide done at its k-th frame: quadratic, so that each frame moves, the first
// of an ease-in and the last of an ease-out by the least.
double easedIn(int k) {
    const double t = static_cast<double>(k) / SLIDE_FRAMES;
    return t * t;
}

double easedOut(int k) {
    return 1 - easedIn(SLIDE_FRAMES - k);
}

void appendArrival(std::vector<ZZZReelFrame>& frames, double from, std::optional<double> strip) {
    for (int k = 1; k <= SLIDE_FRAMES; ++k) {
        // At rest the strip, wholly out of the reel by then, is taken away.
        frames.push_back(
            {from * (1 - easedOut(k)), Shows::Arriving, k < SLIDE_FRAMES ? strip : std::nullopt});
    }
}

void appendLeaving(std::vector<ZZZReelFrame>& frames, double to, std::optional<double> strip) {
    for (int k = 1; k <= SLIDE_FRAMES; ++k) {
        frames.push_back({to * easedIn(k), Shows::Leaving, strip});
    }
}

} // namespace

std::vector<ZZZReelFrame> wordRoll(double travel, int spinTravels) {
    const double length = 2 * travel; // of the strip, that repeats itself
    std::vector<ZZZReelFrame> frames;
    appendLeaving(frames, -travel, travel);
    // The strip's left end stood at the reel's left edge when the word had left: it runs on from
    // there, its container kept within a travel of the reel so that the copies cover the reel.
    const double step = spinTravels * travel / SPIN_FRAMES;
    for (int k = 1; k <= SPIN_FRAMES; ++k) {
        frames.push_back({travel - std::fmod(step * k, length), Shows::Spinning, -travel});
    }
    // After an odd number of travels the strip's left end stands a travel left of the reel: the
    // copies end where the new word begins, at the same place along the strip.
    appendArrival(frames, travel, -2 * length);
    return frames;
}

std::vector<ZZZReelFrame> wordReturn(double travel) {
    std::vector<ZZZReelFrame> frames;
    appendLeaving(frames, -travel, std::nullopt);
    appendArrival(frames, travel, std::nullopt);
    return frames;
}

std::vector<ZZZReelFrame> mediaRoll(double height) {
    std::vector<ZZZReelFrame> frames;
    appendLeaving(frames, height, std::nullopt);
    appendArrival(frames, -height, std::nullopt);
    return frames;
}

} // namespace ZZZReelMotion
