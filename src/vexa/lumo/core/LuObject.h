#pragma once

#include "base/object/DynValue.h"

#include <cstddef>
#include <string>

// Operations on property bags, and where said on lists and framework objects: option defaults
// filled in place, merges, clones, keys, searches and replacements in a tree, and the bag
// written as a query, as XML or as JSON. Only a walk that meets a bag holding itself, and a value
// JSON cannot carry, are reported; everything else accepts what it is given.
class LuObject {
public:
    // Stores each default under a key the target leaves null or undefined (every default when
    // `forced`), sharing the default's value. The target is changed in place and returned; a
    // falsy one is replaced by a new bag. The target may also be a framework object.
    static DynValue defineByDefault(const DynValue& objectTarget, const DynValue& objectDefault,
                                    bool forced = false);
    // Assigns every entry of the bag `key` onto `element`, overwriting (a shallow merge).
    static void setByKey(const DynValue& element, const DynValue& key);
    // A list gives a shallow copy; a bag a deep copy of its nested bags (other values shared),
    // without the keys of `reject` at any depth and without nested bags that carry a truthy
    // `DontCloneMeAnymore`. Any other value is returned itself.
    static DynValue getClone(const DynValue& object, const DynValue& reject = {});
    // The keys (mode "name") or else the values of the entries that are neither null nor
    // undefined; the keys of a list are its indices as texts.
    static DynValue getKeys(const DynValue& object, const DynValue& mode = "name");
    // The number of entries that are neither null nor undefined.
    static std::size_t getLength(const DynValue& object);
    // The value under a key drawn at random (LuArray::getRandomDirect) among those getKeys
    // gives; undefined for an empty bag.
    static DynValue getRandom(const DynValue& object);
    // A new bag with `target`'s value for each name of `extract` (LuCore::listObjectExtract
    // when absent).
    static DynValue getValues(const DynValue& target, const DynValue& extract = {});
    // Stores `value` under the first of name1, name2, ... whose value is falsy; a value loosely
    // equal to the empty text is stored as a new empty bag.
    static void push(const DynValue& objet, const DynValue& value = DynValue::null(),
                     const std::string& name = "key");
    // True when hasValuePropertyWithName finds something.
    static bool hasValueProperty(const DynValue& object, const DynValue& value,
                                 bool recursive = false);
    // The key of the entry that holds `value` (with `recursive`, the innermost one), "true" when
    // `object` is itself the value, or the empty text.
    static std::string hasValuePropertyWithName(const DynValue& object, const DynValue& value,
                                                bool recursive = false);
    // Replaces, at any depth, every entry whose value loosely equals `valueTarget`.
    static void changeAllByValue(const DynValue& objet,
                                 const DynValue& valueChange = DynValue::null(),
                                 const DynValue& valueTarget = DynValue::null());
    // Replaces, at any depth, the value of every entry whose key loosely equals `valueTarget`.
    static void changeAllByKey(const DynValue& objet,
                               const DynValue& valueChange = DynValue::null(),
                               const DynValue& valueTarget = DynValue::null());
    // key + equal + value + and for each entry, without the last `and`: options `and` ("&"),
    // `equal` ("=") and `conversion` (true: texts escaped by LuString::changeToName), filled
    // in place.
    static std::string changeToGet(const DynValue& object, const DynValue& param = {});
    // <name> then one element per entry (a nested element for a bag, a list's elements joined
    // by " , ") then </name>; nothing escaped.
    static std::string changeToXML(const DynValue& object, const std::string& name = "XML");
    // The JSON text of the value; the empty text, after a report, for a value that holds
    // itself.
    static std::string changeToJSON(const DynValue& object);
};
