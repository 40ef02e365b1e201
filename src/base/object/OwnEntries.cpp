/*
 * Copies the entries of a container out as key and value pairs and writes single entries back,
 * with list indices turned into text and parsed again.
 */
#include "base/object/OwnEntries.h"

#include "base/object/FrameworkObject.h"

#include <charconv>

std::vector<PropertyBag::Entry> ownEntries(const DynValue& container) {
    std::vector<PropertyBag::Entry> entries;
    if (container.isBag()) {
        entries.assign(container.asBag().begin(), container.asBag().end());
    } else if (container.isList()) {
        const dyn::List& list = container.asList();
        entries.reserve(list.size());
        for (std::size_t index = 0; index < list.size(); ++index) {
            entries.emplace_back(std::to_string(index), list[index]);
        }
    }
    return entries;
}

void setOwnEntry(const DynValue& container, const std::string& key, const DynValue& value) {
    if (container.isBag()) {
        container.asBag().set(key, value);
    } else if (container.isObject()) {
        container.objectRef()->setProperty(key, value);
    } else if (container.isList()) {
        std::size_t index = 0;
        // The whole key must parse as an index inside the list: "12x", "-1" or an index equal to
        // the size writes nothing, so a list never grows here, while "01" does reach item 1.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
        dyn::List& list = container.asList();
        if (error == std::errc() && end == key.data() + key.size() && index < list.size()) {
            list[index] = value;
        }
    }
}
