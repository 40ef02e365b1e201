#pragma once

#include "vexa/lumo/core/LuCharacterTable.h"
#include "base/object/DynValue.h"

#include <string>
#include <vector>

// The trace settings, the stage and display root handed over at start-up, and the framework's
// constant tables. The tables are built on first use, so code that runs during static
// initialisation can read them safely.
class LuCore {
public:
    // Where traces go: a text (the debug log), a function, a text field, a console, or a list
    // of those. The empty text sends every trace to the debug log.
    static inline DynValue valueTraceEffect = "";
    // Error reports in long form: rules, header, one line per element.
    static inline bool triggerTraceExplain = true;
    // When set, t, tError and tNote write nothing at all.
    static inline bool triggerTraceSilence = false;

    // Forgets the stage, the root and the trace switches (a registered static reset).
    static void reset();
    static void setStage(dyn::ObjectRef stage);
    static const dyn::ObjectRef& stage();
    static void setRoot(dyn::ObjectRef root);
    static const dyn::ObjectRef& root();

    // Passed as the count of a list removal to remove every element.
    static constexpr double HIGHEST_NUMBER = 1e19;

    static constexpr const char* DEVICE_TYPE_IOS = "ios";
    static constexpr const char* DEVICE_TYPE_ANDROID = "android";
    static constexpr const char* DEVICE_TYPE_AMAZONE = "amazone";
    static constexpr const char* DEVICE_TYPE_WINDOWS = "windows";

    // "a" to "z".
    static const std::vector<std::string>& listAlphabet();
    // "0" to "9" then "A" to "F": the index of a digit is its value.
    static const std::vector<std::string>& listHexadecimal();
    // The collating order of alphabetical sorting: digits, letters with their accented forms,
    // the blank, then punctuation and symbols.
    static const std::vector<std::string>& listAlphabetFull();
    // Punctuation and control characters to names safe in keys and queries.
    static const LuCharacterTable& listName();
    // Accented letters to names safe in keys and queries.
    static const LuCharacterTable& listNameAccent();
    // Letters, digits, punctuation and accented letters to box-drawing symbols, one each, so
    // the substitution is reversible on any text without box-drawing symbols of its own.
    static const LuCharacterTable& listSpecial();
    // The display properties LuObject::getValues copies by default.
    static const std::vector<std::string>& listObjectExtract();
};
