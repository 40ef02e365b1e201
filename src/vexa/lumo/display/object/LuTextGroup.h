#pragma once

#include "vexa/lumo/display/object/LuNamedEntries.h"
#include "vexa/lumo/display/object/LuTextGroupInfo.h"

#include <memory>
#include <string>
#include <vector>

class LuTextList;

// A group of texts of the text store, by text name.
class LuTextGroup {
public:
    explicit LuTextGroup(std::string name) : info_(std::move(name)) {}

    const LuTextGroupInfo& info() const { return info_; }
    // The texts by name; the store fills and clears the entries.
    LuNamedEntries<std::shared_ptr<LuTextList>>& list() { return list_; }
    const LuNamedEntries<std::shared_ptr<LuTextList>>& list() const { return list_; }
    std::vector<std::string> listByName() const { return list_.names(); }

private:
    LuTextGroupInfo info_;
    LuNamedEntries<std::shared_ptr<LuTextList>> list_;
};
