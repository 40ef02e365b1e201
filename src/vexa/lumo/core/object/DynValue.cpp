/*
 * Gives a value whose kind is known only at run time its conversions to text, number and truth,
 * its property lookup and its comparisons, and implements the bag of named entries. Numbers and
 * texts convert through numberToText and textToNumber, and a list converts to a number through its
 * joined text. A bag keeps its entries in a vector in insertion order; above 16 entries a hash
 * index of positions stands beside it, and each change that adds or removes entries has to keep
 * the two in step. Lists and bags sit behind shared pointers, so copies of a value share their
 * content.
 */
#include "vexa/lumo/core/object/DynValue.h"

#include "vexa/lumo/core/object/FrameworkObject.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// PropertyBag::get returns a reference to this for a missing key, as a reference to a local value
// would dangle.
const DynValue UNDEFINED;

bool isBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Blanks of the text-to-number rule beyond ASCII: no-break space, line and paragraph
// separators, the byte order mark and the other Unicode spaces, as UTF-8 prefixes.
std::size_t unicodeBlankLength(std::string_view text, std::size_t at) {
    // Every one begins with a lead byte of at least 0xC2: an ASCII byte begins none.
    if (at >= text.size() || static_cast<unsigned char>(text[at]) < 0xC2) {
        return 0;
    }
    static constexpr std::string_view BLANKS[] = {
        "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
        "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87",
        "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9",
        "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", "\xEF\xBB\xBF"};
    for (std::string_view blank : BLANKS) {
        // substr stops at the end of the text, so a sequence cut short there does not match.
        if (text.substr(at, blank.size()) == blank) {
            return blank.size();
        }
    }
    return 0;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty()) {
        if (isBlank(static_cast<unsigned char>(text.front()))) {
            text.remove_prefix(1);
        } else if (std::size_t length = unicodeBlankLength(text, 0)) {
            text.remove_prefix(length);
        } else {
            break;
        }
    }
    while (!text.empty()) {
        if (isBlank(static_cast<unsigned char>(text.back()))) {
            text.remove_suffix(1);
            continue;
        }
        bool trimmed = false;
        // The blanks in the table are two or three bytes long, so both lengths are tried from the
        // end. The match has to fill the whole tail: a two-byte blank followed by "x" matches with
        // length 2 in a tail of 3, and is not trimmed.
        for (std::size_t length = 2; length <= 3 && length <= text.size(); ++length) {
            if (unicodeBlankLength(text, text.size() - length) == length) {
                text.remove_suffix(length);
                trimmed = true;
                break;
            }
        }
        if (!trimmed) {
            break;
        }
    }
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives -1 for a character that is no hexadecimal digit.
int hexDigit(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A decimal literal: digits with an optional fraction (or a fraction alone), optional exponent.
bool isDecimalLiteral(std::string_view text) {
    std::size_t at = 0;
    std::size_t integerDigits = 0;
    std::size_t fractionDigits = 0;
    while (at < text.size() && isDigit(text[at])) {
        ++at;
        ++integerDigits;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) {
            ++at;
            ++fractionDigits;
        }
    }
    // "5." and ".5" pass, while "." alone and "e5" have no digit before the exponent and fail.
    if (integerDigits + fractionDigits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        std::size_t exponentDigits = 0;
        while (at < text.size() && isDigit(text[at])) {
            ++at;
            ++exponentDigits;
        }
        // An exponent mark needs digits after it: "1e" and "1e+" fail.
        if (exponentDigits == 0) {
            return false;
        }
    }
    // Anything left over refuses the text: "12px" stops at 2 of 4 characters. A sign is refused
    // too, so the caller takes it off first.
    return at == text.size();
}

} // namespace

// ---------------------------------------------------------------------------------------------

std::string numberToText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    // Negative zero also equals 0 and gives "0" without a sign.
    if (value == 0) {
        return "0";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    std::string sign = value < 0 ? "-" : "";
    // The shortest round-trip digits d1.d2...dk and exponent e, so value = 0.d1...dk * 10^n.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::scientific);
    std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t exponentAt = scientific.find('e');
    std::string digits;
    // Dropping the point leaves the digits alone: 12.5 is written 1.25e+01 and gives "125".
    for (char c : scientific.substr(0, exponentAt)) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    std::string_view exponentText = scientific.substr(exponentAt + 1);
    // std::from_chars does not accept a leading plus sign.
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    const int k = static_cast<int>(digits.size());
    // n is the place of the decimal point, counted from the first digit: for 12.5 the exponent 1
    // gives n = 2, with k = 3 digits.
    const int n = exponent + 1;

    // A whole number is filled up with zeros: 1500 has digits "15" and n = 4, so two zeros follow.
    // 1e20 has n = 21 and is still written out; 1e21 has n = 22 and takes an exponent.
    if (k <= n && n <= 21) {
        return sign + digits + std::string(static_cast<std::size_t>(n - k), '0');
    }
    // The point falls among the digits: "125" with n = 2 gives "12.5".
    if (0 < n && n <= 21) {
        return sign + digits.substr(0, static_cast<std::size_t>(n)) + "." +
               digits.substr(static_cast<std::size_t>(n));
    }
    // Small fractions get -n zeros after the point: 0.00125 has digits "125" and n = -2. 0.000001
    // has n = -5 and is the smallest power of ten written this way.
    if (-6 < n && n <= 0) {
        return sign + "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    }
    // Back from n to the exponent of scientific notation: 1.5e-7 has n = -6, so the exponent is -7
    // and the result "1.5e-7".
    std::string exponentPart = (n - 1 >= 0 ? "e+" : "e-") + std::to_string(std::abs(n - 1));
    if (k == 1) {
        return sign + digits + exponentPart;
    }
    return sign + digits.substr(0, 1) + "." + digits.substr(1) + exponentPart;
}

namespace {

// The C library's reading of a literal already checked: correctly rounded once, to nearest,
// ties to even, with 0 below the smallest and Infinity beyond the largest double.
double readWithCLibrary(std::string_view literal) {
    // strtod reads up to a terminating zero, which a string_view does not promise.
    const std::string terminated(literal);
    return std::strtod(terminated.c_str(), nullptr);
}

} // namespace

double textToNumber(std::string_view text) {
    text = trimBlanks(text);
    // An empty text, or one of blanks alone, counts as 0 and not as NaN.
    if (text.empty()) {
        return 0;
    }
    // The hexadecimal form takes no sign: "0x1F" is 31, while "-0x1F" goes on to the decimal check
    // and gives NaN, as does "0x" without digits.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // strtod would also accept a hexadecimal fraction or exponent such as "0x1p3", so every
        // character is checked before it is called.
        for (char c : text.substr(2)) {
            if (hexDigit(c) < 0) {
                return std::numeric_limits<double>::quiet_NaN();
            }
        }
        return readWithCLibrary(text);
    }
    double sign = 1;
    std::string_view unsigned_ = text;
    if (unsigned_.front() == '+' || unsigned_.front() == '-') {
        sign = unsigned_.front() == '-' ? -1 : 1;
        unsigned_.remove_prefix(1);
    }
    // Only this spelling is accepted, with or without a sign; "inf" and "infinity" give NaN below.
    if (unsigned_ == "Infinity") {
        return sign * std::numeric_limits<double>::infinity();
    }
    // The check has to come before from_chars, which would read "12px" as 12 and also accepts
    // words such as "inf" and "nan".
    if (!isDecimalLiteral(unsigned_)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double value = 0;
    auto result = std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), value);
    // "1e400" becomes Infinity here and "1e-400" becomes 0.
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it underflows or overflows.
        value = readWithCLibrary(unsigned_);
    }
    // Multiplying keeps the sign of zero: "-0" gives negative zero.
    return sign * value;
}

// ---------------------------------------------------------------------------------------------

namespace {

// Up to this many entries a bag is searched in turn, which beats hashing the key.
constexpr std::size_t INDEXED_FROM = 16;

std::size_t hashOf(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

} // namespace

PropertyBag::PropertyBag(std::initializer_list<std::pair<const std::string, DynValue>> entries) {
    entries_.reserve(entries.size());
    // A key given twice keeps the place of its first entry and the value of its last.
    for (const auto& [key, value] : entries) {
        set(key, value);
    }
}

// Gives the position of the key, or entries_.size() when it is absent; the callers test for that
// value.
std::size_t PropertyBag::positionOf(std::string_view key) const {
    if (index_.empty()) {
        for (std::size_t position = 0; position < entries_.size(); ++position) {
            if (entries_[position].first == key) {
                return position;
            }
        }
        return entries_.size();
    }
    // The size of the index is a power of two, so the mask does the work of a modulo.
    const std::size_t mask = index_.size() - 1;
    // Collisions move on to the next slot and wrap round at the end. The loop ends because the
    // index always has a free slot.
    for (std::size_t slot = hashOf(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = index_[slot];
        // A slot holds the position plus 1, which leaves 0 to mean free. A free slot proves the
        // key absent, since indexPosition would have used it.
        if (held == 0) {
            return entries_.size();
        }
        if (entries_[held - 1].first == key) {
            return held - 1;
        }
    }
}

// The reference points into the entry vector, so adding or removing entries can make it invalid.
const DynValue& PropertyBag::get(std::string_view key) const {
    const std::size_t position = positionOf(key);
    return position == entries_.size() ? UNDEFINED : entries_[position].second;
}

// A missing key is added with an undefined value, so even a plain read through this operator can
// grow the bag; get does not.
DynValue& PropertyBag::operator[](std::string_view key) {
    const std::size_t position = positionOf(key);
    return position == entries_.size() ? append(key, DynValue()) : entries_[position].second;
}

// Replacing a value leaves the entry at its place in the insertion order.
void PropertyBag::set(std::string_view key, DynValue value) {
    const std::size_t position = positionOf(key);
    if (position == entries_.size()) {
        append(key, std::move(value));
    } else {
        entries_[position].second = std::move(value);
    }
}

bool PropertyBag::remove(std::string_view key) {
    const std::size_t position = positionOf(key);
    if (position == entries_.size()) {
        return false;
    }
    // The order of insertion is kept; the positions after it shift, so the index is redone.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    rebuildIndex();
    return true;
}

void PropertyBag::clear() {
    entries_.clear();
    // The index has to go with the entries: a position left in it would point past the end, and an
    // empty index sends positionOf back to the plain search.
    index_.clear();
}

// The caller has made sure that the key is absent; a second entry with the same key would not be
// noticed here.
DynValue& PropertyBag::append(std::string_view key, DynValue&& value) {
    entries_.emplace_back(std::string(key), std::move(value));
    if (entries_.size() > INDEXED_FROM) {
        // Kept at most half full, so that a probe soon meets a free slot.
        if (entries_.size() * 2 > index_.size()) {
            // This also builds the first index, at the 17th entry, when index_ is still empty.
            rebuildIndex();
        } else {
            indexPosition(entries_.size() - 1);
        }
    }
    return entries_.back().second;
}

// Needs a non-empty index with a free slot, or the probe would not end. append and rebuildIndex
// see to that.
void PropertyBag::indexPosition(std::size_t position) {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = hashOf(entries_[position].first) & mask;
    while (index_[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    index_[slot] = static_cast<std::uint32_t>(position + 1);
}

void PropertyBag::rebuildIndex() {
    // Clearing first makes the resize below fill every slot with 0; resize alone would keep old
    // positions.
    index_.clear();
    // A bag that shrinks to 16 entries gives up its index and is searched in turn again.
    if (entries_.size() <= INDEXED_FROM) {
        index_.shrink_to_fit();
        return;
    }
    // Four slots per entry leave room to grow: 17 entries give 128 slots, enough up to 64 entries;
    // the 65th leads to 512.
    index_.resize(std::bit_ceil(entries_.size() * 4));
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        indexPosition(position);
    }
}

// ---------------------------------------------------------------------------------------------

DynValue::DynValue(ListRef list) : data_(std::move(list)) {
    // A null pointer becomes the Null kind, so a value of kind List always has a list behind it.
    // The bag, function and object constructors below keep the same rule.
    if (!std::get<ListRef>(data_)) {
        data_ = Null{};
    }
}

DynValue::DynValue(BagRef bag) : data_(std::move(bag)) {
    if (!std::get<BagRef>(data_)) {
        data_ = Null{};
    }
}

DynValue::DynValue(FunctionRef function) : data_(std::move(function)) {
    if (!std::get<FunctionRef>(data_)) {
        data_ = Null{};
    }
}

DynValue::DynValue(ObjectRef object) : data_(std::move(object)) {
    if (!std::get<ObjectRef>(data_)) {
        data_ = Null{};
    }
}

DynValue DynValue::list(List elements) {
    return DynValue(std::make_shared<List>(std::move(elements)));
}

DynValue DynValue::list(std::initializer_list<DynValue> elements) {
    return DynValue(std::make_shared<List>(elements));
}

DynValue DynValue::bag() {
    return DynValue(std::make_shared<PropertyBag>());
}

DynValue DynValue::bag(PropertyBag entries) {
    return DynValue(std::make_shared<PropertyBag>(std::move(entries)));
}

DynValue DynValue::bag(std::initializer_list<std::pair<const std::string, DynValue>> entries) {
    return DynValue(std::make_shared<PropertyBag>(entries));
}

// False are undefined, null, false, 0, NaN and the empty text. An empty list or bag is true, and
// so is the text "0".
bool DynValue::truthy() const {
    switch (kind()) {
    case DynKind::Undefined:
    case DynKind::Null:
        return false;
    case DynKind::Boolean:
        return boolean();
    case DynKind::Number:
        return number() != 0 && !std::isnan(number());
    case DynKind::Text:
        return !textValue().empty();
    default:
        return true;
    }
}

std::string DynValue::text() const {
    switch (kind()) {
    case DynKind::Undefined:
        return "undefined";
    case DynKind::Null:
        return "null";
    case DynKind::Boolean:
        return boolean() ? "true" : "false";
    case DynKind::Number:
        return numberToText(number());
    case DynKind::Text:
        return textValue();
    case DynKind::List: {
        // The lists being joined: a list met again inside itself joins as the empty text
        // instead of recursing forever.
        thread_local std::vector<const List*> joining;
        const List* self = &asList();
        // A list that holds 1 and then itself gives "1,". The same list twice side by side is
        // joined both times, because it leaves `joining` once it is done.
        if (std::find(joining.begin(), joining.end(), self) != joining.end()) {
            return {};
        }
        joining.push_back(self);
        std::string joined;
        bool first = true;
        for (const DynValue& element : *self) {
            if (!first) {
                joined += ',';
            }
            first = false;
            // Undefined and null elements are written out as words: [1, null] gives "1,null".
            joined += element.text();
        }
        joining.pop_back();
        return joined;
    }
    case DynKind::Bag:
        return "[object Object]";
    case DynKind::Function:
        return "[object Function]";
    case DynKind::Object:
        return "[object " + std::string(objectRef()->kindName()) + "]";
    }
    return {};
}

// Null is 0 but undefined is NaN, as are bags, functions and objects.
double DynValue::toNumber() const {
    switch (kind()) {
    case DynKind::Null:
        return 0;
    case DynKind::Boolean:
        return boolean() ? 1 : 0;
    case DynKind::Number:
        return number();
    case DynKind::Text:
        return textToNumber(textValue());
    case DynKind::List:
        // A list reads as its text form: [] is 0, [5] is 5, anything longer is NaN.
        return textToNumber(text());
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// Gives undefined for every other kind, lists included: their elements are not reachable by key
// here.
DynValue DynValue::get(std::string_view key) const {
    if (isBag()) {
        return asBag().get(key);
    }
    if (isObject()) {
        return objectRef()->getProperty(key);
    }
    return {};
}

bool DynValue::identical(const DynValue& other) const {
    if (kind() != other.kind()) {
        return false;
    }
    switch (kind()) {
    case DynKind::Undefined:
    case DynKind::Null:
        return true;
    case DynKind::Boolean:
        return boolean() == other.boolean();
    case DynKind::Number:
        // NaN is not identical to itself, while 0 and negative zero are identical.
        return number() == other.number();
    case DynKind::Text:
        return textValue() == other.textValue();
    case DynKind::List:
        // Lists, bags, functions and objects compare by pointer: two separate lists with equal
        // elements are not identical.
        return listRef() == other.listRef();
    case DynKind::Bag:
        return bagRef() == other.bagRef();
    case DynKind::Function:
        return functionRef() == other.functionRef();
    case DynKind::Object:
        return objectRef() == other.objectRef();
    }
    return false;
}

bool DynValue::looseEquals(const DynValue& other) const {
    if (kind() == other.kind()) {
        return identical(other);
    }
    // Null and undefined equal each other and nothing else. The test comes before any conversion,
    // so null does not equal 0 although toNumber gives 0 for it.
    if (isNullish() || other.isNullish()) {
        return isNullish() && other.isNullish();
    }
    auto isScalar = [](const DynValue& value) {
        return value.isNumber() || value.isText() || value.isBoolean();
    };
    // Scalars of different kinds meet as numbers: "5" equals 5 and true equals "1". A text that
    // reads as NaN equals no number.
    if (isScalar(*this) && isScalar(other)) {
        return toNumber() == other.toNumber();
    }
    // A list, bag, function or object never equals a value of another kind: [5] does not equal 5.
    return false;
}
