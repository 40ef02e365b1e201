/*
 * Reads an attribute through its index in the document's attribute array; next() raises that index
 * until the element's range ends.
 */
#include "base/xml/LuXMLAttribute.h"

#include "base/xml/LuXMLDocument.h"

std::string_view LuXMLAttribute::name() const {
    return document_->view(document_->attributes_[at_].name);
}

std::string_view LuXMLAttribute::value() const {
    return document_->view(document_->attributes_[at_].value);
}

LuXMLAttribute LuXMLAttribute::next() const {
    return at_ + 1 < end_ ? LuXMLAttribute(document_, at_ + 1, end_) : LuXMLAttribute();
}
