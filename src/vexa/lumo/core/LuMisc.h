#pragma once

#include "base/object/DynValue.h"

#include <functional>
#include <string>
#include <string_view>

// Traces, error reports and kinds of values: what every class of the framework uses for
// diagnostics. Nothing here fails: a destination it cannot write to is skipped.
class LuMisc {
public:
    // Traces `text` to the destination: `force` when truthy, else LuCore::valueTraceEffect when
    // truthy, else the debug log. Nothing is written when silenced or `trigger` is false.
    static void t(const DynValue& text = "...", bool trigger = true, const DynValue& force = {});
    // Traces the program's one counter, then adds 1; `first` other than -1 sets it beforehand.
    static void tn(double first = -1);
    // Traces a random number from 0 (included) to 10000 (excluded), fraction included.
    static void td();
    // With `getter`, the rule of 61 hyphens; without, traces it and gives the empty text.
    static std::string tr(bool getter = false);
    // Traces each element in order (a value that is not a list counts as one element).
    static std::string tList(const DynValue& list);
    // Writes the report of a failure in `textFunction` of `textClass`: `text` is one line or a
    // list of lines. Returns the report's lines joined with carriage returns, even when not
    // displayed; the empty text when silenced.
    static std::string tError(std::string_view textClass, std::string_view textFunction,
                              const DynValue& text, bool display = true);
    // Hears every error report that is not silenced, displayed or not: its class and its
    // lines without the rules, joined with line feeds. One listener at a time; an empty one
    // removes it.
    using ReportListener =
        std::function<void(std::string_view textClass, const std::string& report)>;
    static void setReportListener(ReportListener listener);
    // Traces textClass + " : " + text and returns it; the empty text when silenced.
    static std::string tNote(std::string_view textClass, const DynValue& text);
    // Traces the tree of a bag or a list, `maxIteration` levels deep.
    static void tKeys(const DynValue& object, int maxIteration = 10, int shift = 0);
    // Traces key + " : " + value for each entry of a bag.
    static void traceKey(const DynValue& list);

    // The kind name of a value ("Number", "String", "Array", "Object", "LuFunction", ...), the
    // empty text for undefined and null.
    static std::string typeOf(const DynValue& value);
    // True when the kind of `value` is `state`, or one of the names in the list `state`.
    static bool isTypeOf(const DynValue& value, const DynValue& state);

    // `value` unless it is null or undefined.
    static DynValue getDefault(const DynValue& value, const DynValue& valueDefault);
    // True when `target` can hold a `param` bag (one is created when it has none); otherwise
    // a report under the caller's class and operation, and false.
    static bool checkTargetOrError(const DynValue& target, std::string_view textClass,
                                   std::string_view textFunction);
    // True when a random number from 0 (included) to 100 (excluded) is below `ratio`.
    static bool getRandomBoolean(double ratio = 50);
    // True when at least half of `values` (rounded half up) are truthy; true for none.
    static bool getAverageBoolean(const dyn::List& values);
    // The ready-made empty call value: accepts any arguments and does nothing.
    static DynValue blank();
};
