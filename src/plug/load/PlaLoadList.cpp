/*
 * Keeps one value per named load step and derives two figures from them. setList sends the plain
 * average of the entries to the progress calls, while percent divides by the declared count and
 * decides which thresholds fire. progressLoad only stores a value; completeLoad stores 100 and
 * then checks the thresholds, so a threshold fires only on a completion.
 */
#include "plug/load/PlaLoadList.h"

#include "base/object/NumberText.h"
#include "plug/Tes.h"
#include "vexa/lumo/core/LuFunction.h"

#include <algorithm>
#include <limits>

// A callComplete that is not a list becomes an empty one, so completeLoad can walk it unchecked.
PlaLoadList::PlaLoadList(std::string parentName, DynValue callComplete,
                         std::initializer_list<std::string_view> names)
    : parentName_(std::move(parentName)),
      callComplete_(callComplete.isList() ? std::move(callComplete) : DynValue::list()) {
    for (std::string_view name : names) {
        addLoad(name);
    }
}

const MemberTable& PlaLoadList::members() const {
    static const PropertyTable<PlaLoadList> table =
        PropertyTable<PlaLoadList>()
            .operation("progressLoad",
                       [](PlaLoadList& self, DynValue percent, DynValue entry) {
                           self.progressLoad(percent.toNumber(), entry.text());
                       })
            .operation("completeLoad",
                       [](PlaLoadList& self, DynValue entry) { self.completeLoad(entry.text()); })
            .operation("addLoad",
                       [](PlaLoadList& self, DynValue entry) { self.addLoad(entry.text()); })
            .operation("addCallProgress",
                       [](PlaLoadList& self, DynValue call) { self.addCallProgress(call); })
            .operation("clean", [](PlaLoadList& self) { self.clean(); });
    return table;
}

DynValue PlaLoadList::getList(std::string_view name) const {
    return list_.get(name);
}

void PlaLoadList::setList(std::string_view name, double value) {
    list_.set(name, value);
    if (listCallProgress_.empty()) {
        return;
    }
    double total = 0;
    for (const auto& [entry, entryValue] : list_) {
        total += entryValue.number();
    }
    // Divides by the entries present, not by number_: with two declared entries at 100 and 50 and
    // an undeclared one at 30, the calls get 60, while percent gives 180 / 2 = 90. The entry
    // stored above keeps the divisor above zero.
    const double average = total / static_cast<double>(list_.size());
    // A progress call may add or remove progress calls: walk a copy.
    const dyn::List calls = listCallProgress_;
    for (const DynValue& call : calls) {
        LuFunction::directCall(call, {average});
    }
}

double PlaLoadList::percent() {
    double sum = 0;
    int count = 0;
    for (const auto& [entry, value] : list_) {
        // When held, an entry under 100 is counted but adds nothing: two declared entries at 100
        // and 99 give 50, otherwise 99.5.
        if (value.number() != 0) {
            if (!heldToCompletions_ || value.number() >= 100) {
                sum += value.number();
            }
            ++count;
        }
    }
    // Entries at 0 are not counted, so the warning waits until more steps than declared have a
    // value; the flag limits it to one trace.
    if (count > number_ && !hasTraceWarningNumber_) {
        Tes::tError(
            "progress",
            DynValue::list({std::to_string(count) + " chargement ont été détecté alors que seul " +
                                std::to_string(number_) + " éléments à chargé ont été renseignés.",
                            "Vous devez mettre le même nombre d'élément à chargé que "
                            "ceux qui le seront",
                            "où la gestion du chargement risque d'être chaotique."}),
            "PlaLoadList");
        hasTraceWarningNumber_ = true;
    }
    // Without a declared entry there is no percentage, whatever was reported.
    return number_ == 0 ? std::numeric_limits<double>::quiet_NaN() : sum / number_;
}

void PlaLoadList::progressLoad(double percent, std::string_view name) {
    if (heldToCompletions_) {
        if (list_.get(name).toNumber() >= 100) {
            return; // a late report does not undo a completion
        }
        // A report of 100 is stored as 99, so it cannot pass for a completion.
        percent = std::min(percent, PROGRESS_HELD);
    }
    setList(name, percent);
}

void PlaLoadList::completeLoad(std::string_view name) {
    setList(name, 100);
    // Taken once, before the calls: a completion made inside a threshold call runs its own check
    // with its own figure.
    const double reached = percent();
    Tes::t("Load Complete : " + std::string(name) + " ( " + numberToText(reached) + "% ) ",
           parentName_);
    // A threshold call may report to this tracker again; its inner check sees the records
    // already marked active and does not call them twice.
    const dyn::List thresholds = callComplete_.asList();
    for (const DynValue& threshold : thresholds) {
        if (!threshold.isBag()) {
            continue;
        }
        PropertyBag& record = threshold.asBag();
        // With no declared entry, reached is NaN, the comparison is false and no threshold fires.
        if (!record.get("active").truthy() && reached >= record.get("percent").toNumber()) {
            record.set("active", true);
            LuFunction::directCall(record.get("call"));
        }
    }
}

void PlaLoadList::addCallProgress(const DynValue& call) {
    listCallProgress_.push_back(call);
}

// Declare each name once: a repeat raises number_ again but keeps a single entry, set back to 0,
// so one name declared twice brings percent only to 50.
void PlaLoadList::addLoad(std::string_view name) {
    ++number_;
    list_.set(name, 0);
}

// Entries, declared count and thresholds stay, so later completions can still fire.
void PlaLoadList::clean() {
    listCallProgress_.clear();
}

// The operation takes the percentage first, so the loader supplies that and the bound name follows
// as the entry.
DynValue PlaLoadList::callProgressFor(std::string_view name) {
    return DynValue(LuFunction::create(DynValue(operation("progressLoad")), DynValue(name)));
}

DynValue PlaLoadList::callCompleteFor(std::string_view name) {
    return DynValue(LuFunction::create(DynValue(operation("completeLoad")), DynValue(name)));
}

DynValue PlaLoadList::dataCallsFor(std::string_view name) {
    return DynValue::bag(
        {{"callDataProgress", callProgressFor(name)}, {"callDataComplete", callCompleteFor(name)}});
}
