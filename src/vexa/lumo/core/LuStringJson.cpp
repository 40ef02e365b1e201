/*
 * Turns a JSON text into a DynValue. The nlohmann parser calls the builder token by token: scalars
 * go to add(), containers to open() and close(), and the innermost open container receives the
 * next value. A callback that returns false stops the parse, and changeJSONToValue then reports
 * the start of the text and returns null.
 */
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuString.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace {

// Builds the value while the parser reads, without recursion, so that nesting costs no stack.
// Deeper nesting than MAX_DEPTH is refused like invalid text: the value would be too deep to
// walk or release safely.
class ValueBuilder {
public:
    using json = nlohmann::json;
    static constexpr std::size_t MAX_DEPTH = 512;

    bool null() { return add(DynValue::null()); }
    bool boolean(bool value) { return add(value); }
    // Numbers are held as doubles, so an integer beyond 2^53 may be rounded: 9007199254740993
    // becomes 9007199254740992.
    bool number_integer(json::number_integer_t value) { return add(static_cast<double>(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return add(static_cast<double>(value)); }
    bool number_float(json::number_float_t value, const json::string_t&) { return add(value); }
    bool string(json::string_t& value) { return add(std::move(value)); }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(DynValue::bag()); }
    bool key(json::string_t& key) {
        keys_.back() = std::move(key);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(DynValue::list()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    const DynValue& result() const { return result_; }

private:
    bool add(DynValue value) {
        // With no container open, the value is the root of the document.
        if (open_.empty()) {
            result_ = std::move(value);
        } else if (open_.back().isList()) {
            open_.back().asList().push_back(std::move(value));
        } else {
            open_.back().asBag().set(keys_.back(), std::move(value));
        }
        return true;
    }
    bool open(DynValue container) {
        // The container joins its parent before it is filled. Both copies share one reference, so
        // what later goes into open_.back() also shows in the parent. The 513th nested container
        // is refused, since 512 are already open.
        if (open_.size() >= MAX_DEPTH || !add(container)) {
            return false;
        }
        open_.push_back(std::move(container));
        // Lists get a key slot too, though they never read it: keys_ must stay as long as open_
        // for back() to be the key of the innermost container.
        keys_.emplace_back();
        return true;
    }
    bool close() {
        open_.pop_back();
        keys_.pop_back();
        return true;
    }

    DynValue result_;
    std::vector<DynValue> open_;
    std::vector<std::string> keys_;
};

} // namespace

DynValue LuString::changeJSONToValue(std::string_view string) {
    ValueBuilder builder;
    // The parser is strict by default: text left over after the first complete value makes it
    // fail.
    if (nlohmann::json::sax_parse(string, &builder)) {
        return builder.result();
    }
    LuMisc::tError(
        "LuString", "changeJSONToValue",
        DynValue::list({"Impossible de convertir la chaîne de caractères en JSON.",
                        "Le début de ces caractères est : ", removeSectionAfter(string, 200)}));
    // The valid text "null" gives this same value; only the report tells a failure apart.
    return DynValue::null();
}
