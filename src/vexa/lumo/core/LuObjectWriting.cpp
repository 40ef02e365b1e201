// The writers of LuObject: a bag as a query, as XML and as JSON.
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuObject.h"
#include "vexa/lumo/core/LuString.h"
#include "base/object/FrameworkObject.h"
#include "base/object/NumberText.h"
#include "base/object/OwnEntries.h"
#include "base/object/WalkPath.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

constexpr std::string_view CLASS_NAME = "LuObject";

// A list's elements in their text forms joined by `separator`, absent ones as empty texts.
std::string joinedElements(const dyn::List& list, std::string_view separator) {
    std::string text;
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (index > 0) {
            text += separator;
        }
        if (!list[index].isNullish()) {
            text += list[index].text();
        }
    }
    return text;
}

std::string element(const std::string& name, const std::string& content) {
    return "<" + name + ">" + content + "</" + name + ">";
}

std::string xmlOf(const DynValue& object, const std::string& name, WalkPath& path) {
    std::string content;
    path.enter(object);
    for (const auto& [key, value] : ownEntries(object)) {
        if (value.isNullish()) {
            continue;
        }
        if (value.isBag()) {
            if (path.holds(value)) {
                LuMisc::tError(CLASS_NAME, "changeToXML", WalkPath::LOOP_REPORT);
            } else {
                content += xmlOf(value, key, path);
            }
        } else if (value.isList()) {
            content += element(key, joinedElements(value.asList(), " , "));
        } else {
            content += element(key, value.text());
        }
    }
    path.leave();
    return element(name, content);
}

std::string jsonText(const std::string& text) {
    // Invalid UTF-8 is replaced rather than refused: outside data must not stop the writer.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool writeJson(const DynValue& value, std::string& out, WalkPath& path);

// Entries of a bag or an object's own properties as a JSON object; undefined values and
// functions are left out.
bool writeJsonObject(const DynValue& holder, const PropertyBag& entries, std::string& out,
                     WalkPath& path) {
    path.enter(holder);
    out += '{';
    bool first = true;
    for (const auto& [key, entry] : entries) {
        if (entry.isUndefined() || entry.isFunction()) {
            continue;
        }
        if (!first) {
            out += ',';
        }
        first = false;
        out += jsonText(key);
        out += ':';
        if (!writeJson(entry, out, path)) {
            return false;
        }
    }
    out += '}';
    path.leave();
    return true;
}

bool writeJson(const DynValue& value, std::string& out, WalkPath& path) {
    if (path.holds(value)) {
        return false;
    }
    switch (value.kind()) {
    case DynKind::Boolean:
        out += value.boolean() ? "true" : "false";
        return true;
    case DynKind::Number:
        // JSON has no NaN nor Infinity: they are written as null.
        out += std::isfinite(value.number()) ? numberToText(value.number()) : "null";
        return true;
    case DynKind::Text:
        out += jsonText(value.textValue());
        return true;
    case DynKind::List: {
        path.enter(value);
        out += '[';
        const dyn::List elements = value.asList();
        for (std::size_t index = 0; index < elements.size(); ++index) {
            if (index > 0) {
                out += ',';
            }
            if (!writeJson(elements[index], out, path)) {
                return false;
            }
        }
        out += ']';
        path.leave();
        return true;
    }
    case DynKind::Bag:
        return writeJsonObject(value, PropertyBag(value.asBag()), out, path);
    case DynKind::Object:
        return writeJsonObject(value, value.objectRef()->ownProperties(), out, path);
    default:
        // Undefined, null and functions: null wherever they stand (bags leave them out).
        out += "null";
        return true;
    }
}

} // namespace

std::string LuObject::changeToGet(const DynValue& object, const DynValue& param) {
    // Options that are no bag cannot be filled: the defaults serve alone.
    const DynValue options = LuObject::defineByDefault(
        param.isBag() ? param : DynValue(),
        DynValue::bag({{"and", "&"}, {"equal", "="}, {"conversion", true}}));
    const std::string separator = options.get("and").text();
    const std::string equal = options.get("equal").text();
    const bool conversion = options.get("conversion").truthy();
    std::string query;
    for (const auto& [key, value] : ownEntries(object)) {
        query += key + equal +
                 (conversion && value.isText() ? LuString::changeToName(value.textValue(), true)
                                               : value.text()) +
                 separator;
    }
    if (!query.empty()) {
        query.erase(query.size() - separator.size());
    }
    return query;
}

std::string LuObject::changeToXML(const DynValue& object, const std::string& name) {
    WalkPath path;
    return xmlOf(object, name, path);
}

std::string LuObject::changeToJSON(const DynValue& object) {
    WalkPath path;
    std::string out;
    if (!writeJson(object, out, path)) {
        LuMisc::tError(CLASS_NAME, "changeToJSON",
                       "Impossible de convertir l'objet " + object.text() + " en chaîne JSON.");
        return {};
    }
    return out;
}
