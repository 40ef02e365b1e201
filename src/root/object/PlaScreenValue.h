#pragma once

// The screen metrics measured once at start-up: logical size, scale ratio, density-independent
// width, width in inches and the pad flag.
class PlaScreenValue {
public:
    PlaScreenValue(double width, double height, double ratio, double inches, double dp, bool isPad);

    double ratio() const { return ratio_; }
    double dp() const { return dp_; }
    double inches() const { return inches_; }
    bool isPad() const { return isPad_; }
    // The logical size as measured; never changes.
    double width() const { return width_; }
    double height() const { return height_; }
    // The logical size in the current orientation.
    double stageWidth() const { return stageWidth_; }
    double stageHeight() const { return stageHeight_; }

    bool isPortrait() const { return isPortrait_; }
    // Sets the flag and swaps the stage size when it does not match the flag.
    void setIsPortrait(bool portrait);

private:
    double width_;
    double height_;
    double ratio_;
    double inches_;
    double dp_;
    bool isPad_;
    double stageWidth_;
    double stageHeight_;
    bool isPortrait_;
};
