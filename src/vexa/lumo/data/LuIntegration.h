#pragma once

#include "base/object/DynValue.h"
#include "vexa/lumo/data/object/LuIntegrationTrigger.h"

#include <functional>
#include <string>

// Turns a data index into the typed data of the application: image and audio lists go to
// their managers, text indexes fill the text store, value files a target bag, style sheets
// the style store, and raw-XML lists give parsed documents to a target. Every file is kept,
// converted, in listData under its file name; progress and completion go to the callers'
// call values.
class LuIntegration {
public:
    // File name ("data/text.xml" gives "text") to converted content; never replaced.
    static const DynValue& listData();
    static LuIntegrationTrigger& trigger();

    // Reads the index and requests every typed file it names. Options: callDataProgress,
    // callDataError, callDataComplete (of the index), paramImage, paramAudio, paramText,
    // paramValue with targetValue, paramStyle, paramXML with targetXML.
    static void loadGlobal(const std::string& path, const DynValue& param = {});

    // One typed file each. Options: callDataProgress, callDataError, callDataComplete of the
    // file itself; for audio, text and raw-XML lists also callFileProgress and
    // callFileComplete of their member files, and for text callFileError.
    static void loadImage(const std::string& path, const DynValue& param = {});
    static void loadAudio(const std::string& path, const DynValue& param = {});
    static void loadText(const std::string& path, const DynValue& param = {});
    static void loadValue(const std::string& path, const DynValue& target,
                          const DynValue& param = {});
    static void loadXML(const std::string& path, const DynValue& target,
                        const DynValue& param = {});

    // Forgets the files read and the switches (a registered static reset).
    static void reset();

private:
    using HandOn = std::function<void(const DynValue& content, const DynValue& options)>;
    // Reads a typed file, keeps it in listData, hands it on when its switch is on, then calls
    // the file's callDataComplete.
    static void loadTyped(const std::string& path, const DynValue& param,
                          const DynValue& conversion, bool LuIntegrationTrigger::*flag,
                          HandOn handOn);
    static void handOnAudio(const DynValue& list, const DynValue& options);
    static void handOnImage(const DynValue& list, const DynValue& options);
    static void handOnText(const DynValue& index, const DynValue& options);
    static void handOnXML(const DynValue& list, const DynValue& target, const DynValue& options);
};
