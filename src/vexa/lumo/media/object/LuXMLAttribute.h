#pragma once

#include <string_view>

namespace pugi {
struct xml_attribute_struct;
}

// One attribute of an element of a parsed document, and the way to the next one in document
// order. Valid while the element's document lives; an empty one ends the walk.
class LuXMLAttribute {
public:
    LuXMLAttribute() = default;
    explicit LuXMLAttribute(pugi::xml_attribute_struct* attribute) : attribute_(attribute) {}

    explicit operator bool() const { return attribute_ != nullptr; }
    std::string_view name() const;
    std::string_view value() const;
    LuXMLAttribute next() const;

private:
    pugi::xml_attribute_struct* attribute_ = nullptr;
};
