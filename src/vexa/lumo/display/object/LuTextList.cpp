/*
 * Settles which sub-group of a text is current and hands out its strings; both readers go through
 * actualSubGroup(), so a mere read can fix the choice.
 */
#include "vexa/lumo/display/object/LuTextList.h"

#include "vexa/lumo/display/object/LuTextGroup.h"

LuTextList::LuTextList(std::string name, const std::shared_ptr<LuTextGroup>& group,
                       std::string actualSubGroup)
    : name_(std::move(name)), group_(group), actualSubGroup_(std::move(actualSubGroup)) {}

const std::string& LuTextList::actualSubGroup() {
    if (actualSubGroup_.empty()) {
        const std::vector<std::string> names = list_.names();
        // With no set sub-group the name stays empty, so the choice is tried again at the next
        // read.
        if (!names.empty()) {
            actualSubGroup_ = names.front();
        }
    }
    return actualSubGroup_;
}

DynValue LuTextList::actualList() {
    return list_.get(actualSubGroup());
}

std::vector<std::string> LuTextList::actualListByName() {
    std::vector<std::string> names;
    const DynValue strings = actualList();
    if (strings.isBag()) {
        for (const auto& [name, value] : strings.asBag()) {
            if (!value.isNullish()) {
                names.push_back(name);
            }
        }
    }
    return names;
}
