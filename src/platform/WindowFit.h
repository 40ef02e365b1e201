#pragma once

namespace platform {

// How a stage of fixed size is shown in an output (a window's pixels) of another size: scaled
// uniformly to fit, centred, with margins on one axis only. The stage keeps the size it was
// measured with; only its picture and the pointer positions go through this mapping.
struct WindowFit {
    struct Point {
        double x, y;
    };

    // The picture's place in the output, in whole output pixels.
    int x = 0, y = 0, width = 0, height = 0;
    int stageWidth = 0, stageHeight = 0;

    // The fit of a stage of `stageWidth` x `stageHeight` into an output of `outputWidth` x
    // `outputHeight` (all positive): the axis that limits the scale is covered exactly.
    static WindowFit of(int stageWidth, int stageHeight, int outputWidth, int outputHeight);

    // How many pixels a window takes per unit on a screen of `dpi` dots per inch, where the
    // system leaves that to the program: the density over the usual 96, by halves; 1 below 1.5,
    // so that a screen of ordinary density keeps windows at their size.
    static double densityScale(double dpi);

    // The output shows the stage pixel for pixel.
    bool isIdentity() const {
        return x == 0 && y == 0 && width == stageWidth && height == stageHeight;
    }
    // An output point (a pointer's position) in stage pixels; a point in a margin falls
    // outside the stage.
    Point toStage(Point output) const;
    // Where a stage point is drawn in the output.
    Point toOutput(Point stage) const;
};

} // namespace platform
