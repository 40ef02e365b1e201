#pragma once

#include "base/object/FrameworkObject.h"

#include <initializer_list>
#include <string>
#include <string_view>

// Follows named load steps, each at a percentage from 0 to 100, turns them into one overall
// percentage, makes threshold calls when it first reaches them, and feeds progress displays.
// Loaders report through the public operations "progressLoad" and "completeLoad", usually as
// LuFunction call values with the entry's name bound.
class PlaLoadList : public FrameworkObject {
public:
    // `parentName` labels the traces; `callComplete` is a list of threshold bags
    // {percent, call}; every name of `names` is a declared entry at 0.
    PlaLoadList(std::string parentName, DynValue callComplete,
                std::initializer_list<std::string_view> names = {});

    std::string_view kindName() const override { return "PlaLoadList"; }
    const MemberTable& members() const override;

    // The entry's value, undefined for a name that is not an entry.
    DynValue getList(std::string_view name) const;
    // Stores the value (a new name becomes an entry) and notifies the progress calls.
    void setList(std::string_view name, double value);
    // The sum of the non-zero entries over the declared count; NaN when none is declared.
    double percent();

    void progressLoad(double percent, std::string_view name);
    // Sets the entry to 100, then makes the calls of the thresholds reached for the first time.
    void completeLoad(std::string_view name);
    void addCallProgress(const DynValue& call);
    void addLoad(std::string_view name);
    void clean();

    // Held to completions: a progress report stands at most at PROGRESS_HELD in its entry and
    // the percentage counts only the entries at 100, so no threshold fires while a file it
    // needs is still being read, or was read but could not be used. Off by default.
    static constexpr double PROGRESS_HELD = 99;
    bool heldToCompletions() const { return heldToCompletions_; }
    void setHeldToCompletions(bool held) { heldToCompletions_ = held; }

    int number() const { return number_; }
    const PropertyBag& list() const { return list_; }
    const DynValue& callComplete() const { return callComplete_; }

    // Call values for loaders: progressLoad and completeLoad with `name` bound.
    DynValue callProgressFor(std::string_view name);
    DynValue callCompleteFor(std::string_view name);
    // A loader's option bag reporting to entry `name`: {callDataProgress, callDataComplete}.
    DynValue dataCallsFor(std::string_view name);

private:
    std::string parentName_;
    DynValue callComplete_;
    int number_ = 0;
    bool hasTraceWarningNumber_ = false;
    bool heldToCompletions_ = false;
    PropertyBag list_;
    dyn::List listCallProgress_;
};
