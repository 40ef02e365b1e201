#pragma once

#include "base/object/DynValue.h"
#include "vexa/lumo/display/object/LuNamedEntries.h"

#include <string>
#include <utility>
#include <vector>

// A named text style: per class name, a bag of properties (fontFamily, fontWeight,
// textAlign, fontStyle, fontSize, color) whose values are texts.
class LuTextStyle {
public:
    explicit LuTextStyle(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    LuNamedEntries<DynValue>& list() { return list_; }
    const LuNamedEntries<DynValue>& list() const { return list_; }
    std::vector<std::string> listByName() const { return list_.names(); }

private:
    std::string name_;
    LuNamedEntries<DynValue> list_;
};
