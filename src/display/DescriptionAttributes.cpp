#include "display/DescriptionAttributes.h"

#include <cstdlib>
#include <string>

namespace display {

double numberAttribute(const LuXMLElement& element, std::string_view name, double absent) {
    if (!element || !element.hasAttribute(name)) {
        return absent;
    }
    const std::string value(element.attribute(name));
    return std::strtod(value.c_str(), nullptr);
}

bool flagAttribute(const LuXMLElement& element, std::string_view name) {
    const std::string_view value = element ? element.attribute(name) : std::string_view();
    return !value.empty() &&
           std::string_view("1tTyY").find(value.front()) != std::string_view::npos;
}

} // namespace display
