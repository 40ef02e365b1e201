/*
 * List helpers over dynamic values: searching, inserting, removing, random picks, orderings and
 * deduplication. Reading goes mostly through elementsOf, which makes a value that is not a list
 * count as an empty one. The push methods, remove, and getRandom with its `remove` option change
 * the caller's list in place, while the orderings, defineByUnity and defineByChaos leave it alone
 * and build a new list. Random picks share pickOne, and three of the orderings share orderByPasses
 * and differ only in their key.
 */
#include "vexa/lumo/core/LuArray.h"

#include "base/object/Utf8Text.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuNumber.h"
#include "vexa/lumo/core/LuObject.h"
#include "vexa/lumo/core/LuString.h"

#include <cmath>
#include <optional>
#include <unordered_map>

namespace {

constexpr int MAX_DRAWS = 1000;
constexpr std::string_view CLIP_KIND = "PlaClip";

const dyn::List EMPTY;

// Gives a reference into the list itself, not a copy, so code that changes the list while reading
// it must copy the elements first.
const dyn::List& elementsOf(const DynValue& list) {
    return list.isList() ? list.asList() : EMPTY;
}

// Compares with `identical`, as do hasIndex, pushUnity and defineByUnity; getNumber and remove use
// the wider `looseEquals`.
bool holds(const dyn::List& list, const DynValue& value) {
    return std::any_of(list.begin(), list.end(),
                       [&](const DynValue& element) { return element.identical(value); });
}

struct Pick {
    DynValue value;
    bool found;
};

// One pick by the random index rule, drawn again while the element is rejected.
Pick pickOne(dyn::List& list, const dyn::List& reject, bool removePicked) {
    if (list.empty()) {
        return {{}, false};
    }
    // The bound ends the search when every element is rejected; 1000 rejected draws in a row count
    // as nothing found.
    for (int draw = 0; draw < MAX_DRAWS; ++draw) {
        const std::size_t index = LuArray::getRandomIndex(list.size());
        if (holds(reject, list[index])) {
            continue;
        }
        // Copied out first, because the erase destroys the element in the list.
        DynValue picked = list[index];
        if (removePicked) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return {picked, true};
    }
    return {DynValue::null(), false};
}

// The orderings' passes: each pass scans the copy from the front, dropping the elements
// without a key, and takes out the last element whose key beat the bar (the whole part of
// the best key so far, starting at 0), or the first remaining element.
template <class Key> DynValue orderByPasses(const DynValue& list, Key key) {
    // Keys 2.5, 2.2, 1 come out as 2.2, 2.5, 1: after 2.5 the bar is 2, which 2.2 still beats.
    // Whole keys come out in descending order, equal ones in list order. Keys of 0 or less never
    // beat the starting bar, so they follow the positive ones in list order: -1, 3, -5 gives 3,
    // -1, -5.
    dyn::List copy = elementsOf(list);
    dyn::List ordered;
    while (!copy.empty()) {
        std::size_t choice = 0;
        double bar = 0;
        for (std::size_t i = 0; i < copy.size();) {
            const std::optional<double> value = key(copy[i]);
            if (!value) {
                // The index stays put, as the next element has moved into this place. `choice`
                // stays valid too: it is either 0 or a position before the erased one.
                copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (*value > bar) {
                choice = i;
                bar = std::trunc(*value);
            }
            ++i;
        }
        // The pass may have dropped everything that was left, and then there is no element to
        // choose.
        if (copy.empty()) {
            break;
        }
        ordered.push_back(copy[choice]);
        copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(choice));
    }
    return DynValue::list(std::move(ordered));
}

} // namespace

// Tells whether the value is an element of the list, not whether a position exists.
bool LuArray::hasIndex(const DynValue& arrayToCheck, const DynValue& value) {
    return holds(elementsOf(arrayToCheck), value);
}

// A list comes back as itself, not as a copy, so writing to the result writes to the caller's
// list.
DynValue LuArray::setCapsule(const DynValue& value) {
    return value.isList() ? value : DynValue::list({value});
}

DynValue LuArray::getLast(const DynValue& list) {
    const dyn::List& elements = elementsOf(list);
    return elements.empty() ? DynValue() : elements.back();
}

DynValue LuArray::getMost(const DynValue& list) {
    struct Group {
        DynValue first;
        int count;
    };
    // Groups stay in the order their keys were first seen, and the map holds positions in this
    // vector, which remain right when it grows.
    std::vector<Group> groups;
    std::unordered_map<std::string, std::size_t> groupOfKey;
    for (const DynValue& element : elementsOf(list)) {
        // Clips count by their `name`, other elements by the name form of their text, so different
        // texts with the same name form fall into one group.
        const std::string key = LuMisc::isTypeOf(element, std::string(CLIP_KIND))
                                    ? element.get("name").text()
                                    : LuString::changeToName(element.text());
        const auto [found, inserted] = groupOfKey.emplace(key, groups.size());
        if (inserted) {
            groups.push_back({element, 0});
        }
        ++groups[found->second].count;
    }
    if (groups.empty()) {
        return DynValue::null();
    }
    const Group* most = &groups.front();
    for (const Group& group : groups) {
        // A strict comparison lets the earliest group win a tie: keys a, b, b, a give the first a.
        if (group.count > most->count) {
            most = &group;
        }
    }
    return most->first;
}

int LuArray::getNumber(const DynValue& list, const DynValue& value) {
    const dyn::List& elements = elementsOf(list);
    return static_cast<int>(std::count_if(elements.begin(), elements.end(),
                                          [&](const DynValue& e) { return e.looseEquals(value); }));
}

DynValue LuArray::getByValue(const DynValue& list, std::string_view name, std::string_view mode,
                             double value) {
    const dyn::List& elements = elementsOf(list);
    if (elements.empty()) {
        return DynValue::null();
    }
    // An unknown mode gives the first element. Near 5, the values 2, 7 and 8 score 3, 2 and 3, so
    // 7 is chosen; near 5 with 3 and 7, both score 2 and the first one stays.
    const bool byDistance = mode == "near" || mode == "far";
    if (!byDistance && mode != "max" && mode != "min") {
        return elements.front();
    }
    auto scoreOf = [&](const DynValue& element) {
        const double property = element.get(name).toNumber();
        return byDistance ? std::fabs(property - value) : property;
    };
    const bool wantsLarger = mode == "max" || mode == "far";
    const DynValue* choice = &elements.front();
    double score = scoreOf(*choice);
    for (std::size_t i = 1; i < elements.size(); ++i) {
        const double candidate = scoreOf(elements[i]);
        if (std::isnan(candidate)) {
            continue;
        }
        // A first element without the property is beaten by any element that has it.
        if (std::isnan(score) || (wantsLarger ? candidate > score : candidate < score)) {
            choice = &elements[i];
            score = candidate;
        }
    }
    return *choice;
}

void LuArray::pushAt(const DynValue& list, const DynValue& value, int position) {
    if (!list.isList()) {
        return;
    }
    dyn::List& elements = list.asList();
    const auto size = static_cast<long long>(elements.size());
    // Negative positions count from the end, and the result is clamped to the list. With 3
    // elements, -1 inserts at 2, before the last one; -9 inserts at 0, and 10 appends at 3. The
    // signed type keeps the sum from wrapping.
    long long at = position < 0 ? size + position : position;
    at = std::clamp(at, 0LL, size);
    elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(at), value);
}

bool LuArray::pushUnity(const DynValue& list, const DynValue& value) {
    if (!list.isList() || hasIndex(list, value)) {
        return false;
    }
    list.asList().push_back(value);
    return true;
}

void LuArray::pushAll(const DynValue& listTransmission, const DynValue& listReception) {
    if (!listReception.isList()) {
        return;
    }
    // A copy first: the two may be one list.
    const dyn::List elements = elementsOf(listTransmission);
    listReception.asList().insert(listReception.asList().end(), elements.begin(), elements.end());
}

int LuArray::remove(const DynValue& list, const DynValue& value) {
    if (!list.isList()) {
        return 0;
    }
    // The text "all" is a command that empties the list, so it cannot be used to remove only the
    // elements equal to that text.
    const bool everything = value.isText() && value.textValue() == "all";
    dyn::List& elements = list.asList();
    const std::size_t before = elements.size();
    std::erase_if(elements, [&](const DynValue& e) { return everything || e.looseEquals(value); });
    return static_cast<int>(before - elements.size());
}

DynValue LuArray::getRandom(const DynValue& list, const DynValue& param) {
    const DynValue options = LuObject::defineByDefault(
        param, DynValue::bag({{"number", 1}, {"remove", false}, {"reject", DynValue::list()}}));
    const double number = options.get("number").toNumber();
    const bool removePicked = options.get("remove").truthy();
    // Lets a single rejected value be given without a list around it.
    const DynValue reject = setCapsule(options.get("reject"));
    if (!list.isList()) {
        return {};
    }
    // Above 1 the result is a list, even if it holds fewer picks than asked for; otherwise it is
    // one bare value, also for a `number` of 0. A fraction rounds up: 2.5 asks for 3 picks.
    if (number > 1) {
        // Picks always leave the working list, so no position is drawn twice; without `remove`
        // that list is a copy and the caller's stays whole.
        DynValue working = removePicked ? list : DynValue::list(list.asList());
        dyn::List picks;
        for (double i = 0; i < number && !working.asList().empty(); ++i) {
            Pick pick = pickOne(working.asList(), reject.asList(), true);
            // Only rejected elements are left.
            if (!pick.found) {
                break;
            }
            picks.push_back(std::move(pick.value));
        }
        return DynValue::list(std::move(picks));
    }
    return pickOne(list.asList(), reject.asList(), removePicked).value;
}

DynValue LuArray::getRandomDirect(const DynValue& list) {
    const dyn::List& elements = elementsOf(list);
    return elements.empty() ? DynValue() : elements[getRandomIndex(elements.size())];
}

// `count` must be at least 1, since 0 would give the range 0 to -1; pickOne and getRandomDirect
// test for an empty list first. The cast comes before the subtraction so that it is done on a
// signed value.
std::size_t LuArray::getRandomIndex(std::size_t count) {
    return static_cast<std::size_t>(LuNumber::getRandomRounded(0, static_cast<double>(count) - 1));
}

std::size_t LuArray::getRandomIndex(std::size_t count, platform::RandomSource& source) {
    return static_cast<std::size_t>(
        LuNumber::getRandomRounded(0, static_cast<double>(count) - 1, source));
}

// Only real numbers are kept: a text such as "3" is dropped from the result, not converted.
DynValue LuArray::getOrderByValue(const DynValue& list) {
    return orderByPasses(list, [](const DynValue& element) -> std::optional<double> {
        if (!element.isNumber()) {
            return std::nullopt;
        }
        return element.number();
    });
}

// Here the property is converted, so a numeric text counts, and only elements whose property is
// null or undefined are dropped. A property that converts to NaN never beats the bar and keeps its
// element among those taken in list order.
DynValue LuArray::getOrderByValueInElement(const DynValue& list, std::string_view value) {
    return orderByPasses(list, [value](const DynValue& element) -> std::optional<double> {
        const DynValue property = element.get(value);
        if (property.isNullish()) {
            return std::nullopt;
        }
        return property.toNumber();
    });
}

// Longest first, equal lengths in list order; empty texts have the key 0 and come last.
DynValue LuArray::getOrderByLength(const DynValue& list) {
    return orderByPasses(list, [](const DynValue& element) -> std::optional<double> {
        if (!element.isText()) {
            return std::nullopt;
        }
        return static_cast<double>(Utf8Text::length(element.textValue()));
    });
}

DynValue LuArray::getOrderByAlphabet(const DynValue& list) {
    struct Entry {
        DynValue element;
        // Computed once for each element, because the passes below compare the same keys many
        // times.
        std::vector<int> key;
    };
    std::vector<Entry> copy;
    for (const DynValue& element : elementsOf(list)) {
        copy.push_back({element, LuString::getAlphabetKey(element.text())});
    }
    dyn::List ordered;
    while (!copy.empty()) {
        std::size_t choice = 0;
        for (std::size_t i = 1; i < copy.size(); ++i) {
            // The current choice stays only if isFirstByAlphabetKey puts it first, so that
            // function's answer for equal keys decides their order.
            if (!LuString::isFirstByAlphabetKey(copy[choice].key, copy[i].key)) {
                choice = i;
            }
        }
        ordered.push_back(copy[choice].element);
        copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(choice));
    }
    return DynValue::list(std::move(ordered));
}

// Numbers each distinct element by its first appearance: a, b, a, c gives "1-2-1-3". An empty list
// gives an empty text.
std::string LuArray::getRythm(const DynValue& list) {
    dyn::List distinct;
    std::string rhythm;
    for (const DynValue& element : elementsOf(list)) {
        auto position = std::find_if(distinct.begin(), distinct.end(),
                                     [&](const DynValue& seen) { return seen.identical(element); });
        if (position == distinct.end()) {
            distinct.push_back(element);
            // The push may move the storage and leave the old iterator invalid, so it is taken
            // again.
            position = distinct.end() - 1;
        }
        if (!rhythm.empty()) {
            rhythm += '-';
        }
        rhythm += std::to_string(position - distinct.begin() + 1);
    }
    return rhythm;
}

// Keeps the first of identical elements in list order: 1, 2, 1 gives 1, 2.
DynValue LuArray::defineByUnity(const DynValue& list) {
    dyn::List distinct;
    for (const DynValue& element : elementsOf(list)) {
        if (!holds(distinct, element)) {
            distinct.push_back(element);
        }
    }
    return DynValue::list(std::move(distinct));
}

DynValue LuArray::defineByChaos(const DynValue& list) {
    dyn::List copy = elementsOf(list);
    dyn::List shuffled;
    while (!copy.empty()) {
        // With nothing to reject, the first draw succeeds and removes an element, so the copy
        // shrinks at each turn and the loop ends.
        shuffled.push_back(pickOne(copy, EMPTY, true).value);
    }
    return DynValue::list(std::move(shuffled));
}
