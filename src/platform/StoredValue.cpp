/*
 * Turns values into JSON text and back. On writing, encodeOrReport() first lets RefusalFinder walk
 * the value, because toJson() recurses with no guard of its own against loops or depth. On
 * reading, decodeOrReport() limits the depth during parsing, before fromJson() recurses. Both
 * directions share the limit DEEPEST, so a text written after that check is not refused for its
 * depth when it is read.
 */
#include "platform/StoredValue.h"

#include "base/object/Utf8Text.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// Far beyond any value of the application, well within the stack.
constexpr std::size_t DEEPEST = 256;

// Texts and bag keys are checked before writing because the JSON library's dump() throws on bytes
// that are not UTF-8.
bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Text::Character character = Utf8Text::characterAt(text, at);
        if (!character.valid) {
            return false;
        }
        at += character.bytes.size();
    }
    return true;
}

// Walks a value, knowing the containers it is inside of.
class RefusalFinder {
public:
    // Goes depth first and stops at the first refusal, so a value with several faults is reported
    // for the one met first.
    StoreRefusal find(const DynValue& value) {
        switch (value.kind()) {
        case DynKind::Function:
            return StoreRefusal::Function;
        case DynKind::Object:
            return StoreRefusal::Object;
        case DynKind::Number:
            // The JSON library would write NaN or an infinity as null without complaint, and the
            // number would come back as something else.
            return std::isfinite(value.number()) ? StoreRefusal::None
                                                 : StoreRefusal::NotFiniteNumber;
        case DynKind::Text:
            return isUtf8(value.textValue()) ? StoreRefusal::None : StoreRefusal::NotUtf8Text;
        case DynKind::List:
            return inside(value.listRef().get(), [&] {
                for (const DynValue& element : value.asList()) {
                    if (StoreRefusal refusal = find(element); refusal != StoreRefusal::None) {
                        return refusal;
                    }
                }
                return StoreRefusal::None;
            });
        case DynKind::Bag:
            return inside(value.bagRef().get(), [&] {
                for (const auto& [key, element] : value.asBag()) {
                    if (!isUtf8(key)) {
                        return StoreRefusal::NotUtf8Text;
                    }
                    if (StoreRefusal refusal = find(element); refusal != StoreRefusal::None) {
                        return refusal;
                    }
                }
                return StoreRefusal::None;
            });
        default:
            // Null, booleans and undefined hold nothing that could be refused.
            return StoreRefusal::None;
        }
    }

private:
    template <class Walk> StoreRefusal inside(const void* container, Walk walk) {
        // open_ holds only the containers on the path from the root to here, not all those seen. A
        // list that holds the same list b twice is accepted, as b is popped before it is met
        // again; a list that holds itself is still open and is found.
        if (std::find(open_.begin(), open_.end(), container) != open_.end()) {
            return StoreRefusal::HoldsItself;
        }
        // 256 containers one inside another pass; the 257th finds 256 open and is refused. The
        // loop test comes first, so a list directly inside itself is reported as such and not as
        // too deep.
        if (open_.size() == DEEPEST) {
            return StoreRefusal::TooDeep;
        }
        open_.push_back(container);
        const StoreRefusal refusal = walk();
        open_.pop_back();
        return refusal;
    }

    std::vector<const void*> open_;
};

// Expects a value that storeRefusal() accepts: a container that holds itself would recurse without
// end.
Json toJson(const DynValue& value) {
    switch (value.kind()) {
    case DynKind::Boolean:
        return value.boolean();
    case DynKind::Number:
        return value.number();
    case DynKind::Text:
        return value.textValue();
    case DynKind::List: {
        // Made an array explicitly, since a default Json is null and an empty list would be
        // written as null instead of []. The bag below needs the same for {}.
        Json list = Json::array();
        for (const DynValue& element : value.asList()) {
            list.push_back(toJson(element));
        }
        return list;
    }
    case DynKind::Bag: {
        Json bag = Json::object();
        for (const auto& [key, element] : value.asBag()) {
            // ordered_json puts a new key at the end, where the plain json type would sort the
            // keys.
            bag[key] = toJson(element);
        }
        return bag;
    }
    default:
        return nullptr;
    }
}

// Recurses once for each level, relying on decodeOrReport() to have turned away texts deeper than
// DEEPEST.
DynValue fromJson(const Json& json) {
    switch (json.type()) {
    case Json::value_t::boolean:
        return json.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        // The parser tells 3 from 3.0, but a DynValue has one kind of number, so both give the
        // same value. Whole numbers beyond 2^53 may be rounded.
        return json.get<double>();
    case Json::value_t::string:
        return json.get<std::string>();
    case Json::value_t::array: {
        dyn::List list;
        list.reserve(json.size());
        for (const Json& element : json) {
            list.push_back(fromJson(element));
        }
        return DynValue::list(std::move(list));
    }
    case Json::value_t::object: {
        PropertyBag bag;
        bag.reserve(json.size());
        for (const auto& [key, element] : json.items()) {
            bag.set(key, fromJson(element));
        }
        return DynValue::bag(std::move(bag));
    }
    default:
        // An undefined element was written as null too, so it comes back as null.
        return DynValue::null();
    }
}

std::string_view refusalText(StoreRefusal refusal) {
    switch (refusal) {
    case StoreRefusal::Function:
        return "a function cannot be stored";
    case StoreRefusal::Object:
        return "an object of the system cannot be stored";
    case StoreRefusal::NotFiniteNumber:
        return "NaN and infinite numbers cannot be stored";
    case StoreRefusal::NotUtf8Text:
        return "a text that is not UTF-8 cannot be stored";
    case StoreRefusal::HoldsItself:
        return "a list or bag that holds itself cannot be stored";
    case StoreRefusal::TooDeep:
        return "the value is nested too deeply to be stored";
    default:
        return "";
    }
}

} // namespace

StoreRefusal storeRefusal(const DynValue& value) {
    // A new finder for each call, so that the walk starts with no container open.
    return RefusalFinder().find(value);
}

std::string encodeStoredValue(const DynValue& value) {
    // Checks nothing itself: a function or an object would be written as null, and a text that is
    // not UTF-8 makes dump() throw. encodeOrReport() does the check first.
    return toJson(value).dump();
}

DynValue decodeStoredValue(std::string_view text) {
    // The empty function means no report: the caller learns of a failure only from the undefined
    // result.
    return decodeOrReport(text, {}, {}, {});
}

DynValue decodeOrReport(std::string_view text, std::string_view area, std::string_view key,
                        const std::function<void(std::string_view)>& log) {
    // The parser itself keeps its levels on the heap; the conversion that follows recurses, so
    // it only sees texts that writing could have made.
    bool tooDeep = false;
    const Json json = Json::parse(
        text,
        [&tooDeep](int depth, Json::parse_event_t event, const Json&) {
            const bool opens = event == Json::parse_event_t::object_start ||
                               event == Json::parse_event_t::array_start;
            // The parser counts the outermost container as depth 0, so 256 levels arrive as 0 to
            // 255 and the 257th as 256, the same limit that RefusalFinder keeps.
            if (opens && static_cast<std::size_t>(depth) >= DEEPEST) {
                // Returning false only drops this container, and parsing goes on. Without the
                // flag, the outer value would come back with its deep part missing, as if it were
                // whole.
                tooDeep = true;
                return false;
            }
            return true;
        },
        false);
    // Exceptions are switched off in the call above, so a text that is no JSON arrives here as a
    // discarded value.
    if (!tooDeep && !json.is_discarded()) {
        return fromJson(json);
    }
    if (log) {
        log("zibbo: storage: key \"" + std::string(key) + "\" of area \"" + std::string(area) +
            "\" counts as not set: " +
            (tooDeep ? "its value is nested more than " + std::to_string(DEEPEST) + " levels deep"
                     : std::string("its value is no JSON")));
    }
    // Undefined, which a caller can tell from a stored null: that one comes back as null.
    return {};
}

std::optional<std::string> encodeOrReport(const DynValue& value, std::string_view area,
                                          std::string_view key,
                                          const std::function<void(std::string_view)>& log) {
    if (const StoreRefusal refusal = storeRefusal(value); refusal != StoreRefusal::None) {
        // Unlike in decodeOrReport(), `log` is called without a test, so it must not be empty.
        log("zibbo: storage: key \"" + std::string(key) + "\" of area \"" + std::string(area) +
            "\" not written: " + std::string(refusalText(refusal)));
        return std::nullopt;
    }
    return encodeStoredValue(value);
}

} // namespace platform
