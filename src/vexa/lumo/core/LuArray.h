#pragma once

#include "base/object/DynValue.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class RandomSource;
}

// Operations on lists: membership, insertion, removal, random picks, counts and orderings.
// Membership, the reject list of getRandom, getRythm and defineByUnity compare by identity;
// getNumber and remove by loose equality. A value that is no list counts as an empty list.
// pushAt, remove and the picks with `remove` change the given list in place; the orderings
// return a new list.
class LuArray {
public:
    static bool hasIndex(const DynValue& arrayToCheck, const DynValue& value);
    // The value itself when it is a list, else a new list holding it.
    static DynValue setCapsule(const DynValue& value);
    // Undefined for an empty list.
    static DynValue getLast(const DynValue& list);
    // The most frequent element (the earliest on a tie), grouped by escaped text form, or a
    // clip by its name; null for an empty list.
    static DynValue getMost(const DynValue& list);
    static int getNumber(const DynValue& list, const DynValue& value = DynValue::null());
    // The element chosen by its property `name`: `mode` "max", "min", "near" or "far" (the
    // last two measured from `value`); the earlier element on a tie; null for an empty list.
    static DynValue getByValue(const DynValue& list, std::string_view name,
                               std::string_view mode = "max", double value = 0);
    // Inserts before `position`; at or past the end appends; a negative position counts from
    // the end.
    static void pushAt(const DynValue& list, const DynValue& value, int position);
    // Appends when the list does not hold the value yet; false when it does.
    static bool pushUnity(const DynValue& list, const DynValue& value);
    template <class T> static bool pushUnityVector(std::vector<T>& list, const T& value) {
        if (std::find(list.begin(), list.end(), value) != list.end()) {
            return false;
        }
        list.push_back(value);
        return true;
    }
    static void pushAll(const DynValue& listTransmission, const DynValue& listReception);
    // Takes out every element loosely equal to `value`: null takes out null and undefined,
    // the text "all" takes out every element. Returns the count.
    static int remove(const DynValue& list, const DynValue& value = DynValue::null());

    // Options `number` (1), `remove` (false) and `reject` (a new empty list), filled in place.
    // One element (undefined for an empty list, null when 1000 draws were all rejected), or
    // with `number` above 1 a list of picks from distinct positions.
    static DynValue getRandom(const DynValue& list, const DynValue& param = {});
    static DynValue getRandomDirect(const DynValue& list);
    // A random index into `count` elements: the first and the last come up half as often as
    // each one between them.
    static std::size_t getRandomIndex(std::size_t count);
    // The same drawn from `source` instead of the runtime's.
    static std::size_t getRandomIndex(std::size_t count, platform::RandomSource& source);

    // Numbers, largest whole part first; other elements are dropped.
    static DynValue getOrderByValue(const DynValue& list);
    // The same on each element's property `value`; elements without it are dropped.
    static DynValue getOrderByValueInElement(const DynValue& list, std::string_view value);
    // Texts, longest first; other elements are dropped.
    static DynValue getOrderByLength(const DynValue& list);
    static DynValue getOrderByAlphabet(const DynValue& list);
    // Each element's position among the distinct elements, such as "1-2-1-3".
    static std::string getRythm(const DynValue& list);
    static DynValue defineByUnity(const DynValue& list);
    static DynValue defineByChaos(const DynValue& list);
};
