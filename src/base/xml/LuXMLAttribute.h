#pragma once

#include <cstdint>
#include <string_view>

class LuXMLDocument;

// One attribute of an element of a parsed document, and the way to the next one in document
// order. Valid while the element's document lives; an empty one ends the walk.
class LuXMLAttribute {
public:
    LuXMLAttribute() = default;

    explicit operator bool() const { return document_ != nullptr; }
    std::string_view name() const;
    std::string_view value() const;
    LuXMLAttribute next() const;

private:
    friend class LuXMLElement;
    LuXMLAttribute(const LuXMLDocument* document, std::uint32_t at, std::uint32_t end)
        : document_(document), at_(at), end_(end) {}

    const LuXMLDocument* document_ = nullptr;
    std::uint32_t at_ = 0;
    std::uint32_t end_ = 0;
};
