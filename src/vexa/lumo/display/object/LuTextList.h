#pragma once

#include "base/object/DynValue.h"
#include "vexa/lumo/display/object/LuNamedEntries.h"

#include <memory>
#include <string>
#include <vector>

class LuTextGroup;

// One text of the text store: a bag of strings (string name to value) per sub-group, and the
// sub-group whose strings are current.
class LuTextList {
public:
    LuTextList(std::string name, const std::shared_ptr<LuTextGroup>& group,
               std::string actualSubGroup);

    const std::string& name() const { return name_; }
    // The group holding the text, null once the group is gone.
    std::shared_ptr<LuTextGroup> group() const { return group_.lock(); }

    // The strings bags by sub-group name; the store fills and clears the entries.
    LuNamedEntries<DynValue>& list() { return list_; }
    const LuNamedEntries<DynValue>& list() const { return list_; }
    std::vector<std::string> listByName() const { return list_.names(); }

    // The current sub-group. Read while empty, it becomes the first set sub-group, so that the
    // same one stays current from then on.
    const std::string& actualSubGroup();
    void setActualSubGroup(std::string subGroup) { actualSubGroup_ = std::move(subGroup); }
    // The strings bag of the current sub-group, undefined when it holds none.
    DynValue actualList();
    // The names of the current strings whose value is set.
    std::vector<std::string> actualListByName();

private:
    std::string name_;
    std::weak_ptr<LuTextGroup> group_;
    LuNamedEntries<DynValue> list_;
    std::string actualSubGroup_;
};
