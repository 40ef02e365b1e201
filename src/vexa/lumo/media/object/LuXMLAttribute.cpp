/*
 * Each call wraps the stored pointer in a temporary pugixml handle, so an empty attribute gives
 * empty strings and an empty next.
 */
#include "vexa/lumo/media/object/LuXMLAttribute.h"

#include <pugixml.hpp>

std::string_view LuXMLAttribute::name() const {
    return pugi::xml_attribute(attribute_).name();
}

std::string_view LuXMLAttribute::value() const {
    return pugi::xml_attribute(attribute_).value();
}

LuXMLAttribute LuXMLAttribute::next() const {
    return LuXMLAttribute(pugi::xml_attribute(attribute_).next_attribute().internal_object());
}
