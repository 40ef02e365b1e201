/*
 * Computes where a fixed-size stage lands in an output and maps points both ways. The mappings
 * divide by the picture and stage sizes, so they need a fit made by of() from positive sizes.
 */
#include "platform/WindowFit.h"

#include <cmath>

namespace platform {

WindowFit WindowFit::of(int stageWidth, int stageHeight, int outputWidth, int outputHeight) {
    WindowFit fit;
    fit.stageWidth = stageWidth;
    fit.stageHeight = stageHeight;
    // Cross-multiplied, so that an output of the stage's proportions leaves no margin at all.
    if (static_cast<long long>(outputWidth) * stageHeight <=
        static_cast<long long>(outputHeight) * stageWidth) {
        fit.width = outputWidth;
        fit.height = static_cast<int>(
            std::lround(static_cast<double>(stageHeight) * outputWidth / stageWidth));
        fit.y = (outputHeight - fit.height) / 2;
    } else {
        // A stage of 800 x 600 in 1920 x 1080 gets height 1080, width 1440 and x = 240.
        fit.height = outputHeight;
        fit.width = static_cast<int>(
            std::lround(static_cast<double>(stageWidth) * outputHeight / stageHeight));
        fit.x = (outputWidth - fit.width) / 2;
    }
    return fit;
}

double WindowFit::densityScale(double dpi) {
    constexpr double ORDINARY_DPI = 96;
    // Halves round upwards: 120 dpi is 1.25, doubled 2.5, rounded 3, giving 1.5; 110 dpi rounds to
    // 1.
    const double halves = std::round(dpi / ORDINARY_DPI * 2) / 2;
    return halves >= 1.5 ? halves : 1;
}

WindowFit::Point WindowFit::toStage(Point output) const {
    return {(output.x - x) * stageWidth / width, (output.y - y) * stageHeight / height};
}

WindowFit::Point WindowFit::toOutput(Point stage) const {
    return {x + stage.x * width / stageWidth, y + stage.y * height / stageHeight};
}

} // namespace platform
