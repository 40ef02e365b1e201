#pragma once

#include "base/object/DynValue.h"

#include <memory>
#include <string>

class PlaLoadList;

// The application template's toolbox: the standard load of an application's data index, the
// texts of the current language, the choice of language, seconds in frames, the music and the
// lock of the scene layers.
class Too {
public:
    // The only version of the standard load.
    static constexpr int LOAD_VERSION_FULL_1_0 = 1;

    // The current language code, empty until applyLanguage has run.
    static const std::string& language() { return language_; }
    // The last music started by name, empty at start.
    static const std::string& currentMusic() { return currentMusic_; }

    // Reads "data/global.xml" under the XML path prefix with every file reporting to the
    // tracker's entries "global", "values", "audioData", "audio", "text" and "bitmapData".
    // Options: targetValue (receives the value files), callValueComplete and
    // callImageComplete (replace the completions of "values" and "bitmapData").
    static void loadStandardAssets(int version, const std::shared_ptr<PlaLoadList>& listLoad,
                                   const DynValue& param = {});
    // The strings of the current language: those of the text "text" of the group "texts".
    static DynValue getText();
    // `value`, or the device's language when it is empty; `defaultValue` when the texts have
    // no such language.
    static void applyLanguage(const std::string& defaultValue, const std::string& value = "");
    // Seconds as a whole number of frames, the fraction cut off.
    static int byFPS(double seconds);
    // A music name plays it and makes it current; "stop" stops the music group, "current"
    // plays the current music again; "" does nothing.
    static void playMusic(const std::string& audio = "current");
    // Locks (or unlocks) the touches of the scene layers.
    static void lockAllScenes(bool state = true);

    // Forgets the language and the music chosen (a registered static reset).
    static void reset();

private:
    static inline std::string language_;
    static inline std::string currentMusic_;
};
