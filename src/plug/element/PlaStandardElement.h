#pragma once

#include "base/object/DynValue.h"

#include <memory>

class PlaChild;
class PlaLoadList;
class PlaSpriteStr;
namespace display {
class DisplayObjectContainer;
class TextField;
} // namespace display

// The template's two waiting displays. The splash: the image of the group "global" with its
// progress bar beneath, clipped to the load tracker's percentage. The loader: a short text
// shown above the layers while one is replaced.
//
// In the classic display both are ready-made elements that `pClass` makes (a call value giving
// a display element, or the element itself), placed at the middle of the screen. A classic
// splash may hold a frame clip named "progress" (one offering `totalFrames` and `gotoAndStop`),
// which the load percentage moves through its frames.
class PlaStandardElement {
public:
    using Container = std::shared_ptr<display::DisplayObjectContainer>;

    // Creates the splash in `parent` when `pClass` is given (only its presence counts), and in
    // every case makes the splash's progress display a progress call of `loader`. Options:
    // `mode` ("horizontal" or absent; any other creates no splash), `xShift` and `yShift` (the
    // bar's offset from the image, 0). The options bag is filled in place, `initWidth` included.
    static void applySplash(const DynValue& pClass, const Container& parent,
                            const std::shared_ptr<PlaLoadList>& loader,
                            const DynValue& paramStr = {});
    // Shows a load percentage, 0 to 100, as the width of the bar's clip.
    static void displaySplashLoadProgress(double value);
    // Takes the images out; their two containers, empty, go back on top of their parent.
    static void removeSplash();

    // Creates the loader's text field for `parent` without showing it. Options: width (500),
    // height (250), font ("default"), size (100), color (0, black).
    static void applyLoader(const DynValue& pClass, const Container& parent,
                            const DynValue& paramStr = {});
    // Shows the loader one level above its parent, above the layers, or hides it; each once.
    static void showLoader(bool state = true);
    static void removeLoader();

    // The classic display's splash and loader elements with their parents.
    static const std::shared_ptr<PlaChild>& splash();
    static const std::shared_ptr<PlaChild>& loader();
    static const std::shared_ptr<display::TextField>& loaderStrText() { return loaderStrText_; }
    // The splash's image and bar containers (null without a splash), and its options.
    static const std::shared_ptr<PlaSpriteStr>& splashImage() { return splashImage_; }
    static const std::shared_ptr<PlaSpriteStr>& splashBar() { return splashBar_; }
    static const DynValue& splashOptions() { return splashOptions_; }

    // Forgets the splash and the loader (a new boot, a test).
    static void reset();

private:
    static void applyClassicSplash(const DynValue& pClass, const Container& parent);
    static void displayClassicProgress(double value);
    static void removeClassicSplash();
    static void applyClassicLoader(const DynValue& pClass, const Container& parent);
    static void showClassicLoader(bool state);
    static void removeClassicLoader();

    static inline std::shared_ptr<PlaSpriteStr> splashImage_;
    static inline std::shared_ptr<PlaSpriteStr> splashBar_;
    static inline DynValue splashOptions_;
    static inline std::shared_ptr<display::TextField> loaderStrText_;
    static inline std::weak_ptr<display::DisplayObjectContainer> loaderParent_;
};
