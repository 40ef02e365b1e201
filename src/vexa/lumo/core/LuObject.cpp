#include "vexa/lumo/core/LuObject.h"

#include "vexa/lumo/core/LuArray.h"
#include "vexa/lumo/core/LuCore.h"
#include "vexa/lumo/core/LuMisc.h"
#include "base/object/FrameworkObject.h"
#include "base/object/OwnEntries.h"
#include "base/object/WalkPath.h"

#include <algorithm>

namespace {

constexpr std::string_view CLASS_NAME = "LuObject";

// `operation` is the name of the public method, so the report points to the call its user made and
// not to the helper.
void reportSelfHolding(std::string_view operation) {
    LuMisc::tError(CLASS_NAME, operation, WalkPath::LOOP_REPORT);
}

bool isRejected(const DynValue& reject, const std::string& key) {
    // A single text is not taken as a list of one: without a list, nothing is rejected.
    if (!reject.isList()) {
        return false;
    }
    const dyn::List& keys = reject.asList();
    return std::any_of(keys.begin(), keys.end(), [&](const DynValue& rejected) {
        // Elements that are not texts match no key, so the number 1 does not reject the key "1".
        return rejected.isText() && rejected.textValue() == key;
    });
}

DynValue cloneBag(const DynValue& bag, const DynValue& reject, WalkPath& path) {
    DynValue copy = DynValue::bag();
    path.enter(bag);
    for (const auto& [key, value] : ownEntries(bag)) {
        if (isRejected(reject, key)) {
            continue;
        }
        // Nested lists take this branch too, so the bags inside them are not cloned.
        if (!value.isBag()) {
            copy.asBag().set(key, value);
        } else if (value.get("DontCloneMeAnymore").truthy()) {
            continue;
        } else if (path.holds(value)) {
            // The key that closes the loop is left out of the copy; the rest is still cloned.
            reportSelfHolding("getClone");
        } else {
            // The path holds just the enclosing bags, so a bag stored under two sibling keys is no
            // loop and is cloned once for each.
            copy.asBag().set(key, cloneBag(value, reject, path));
        }
    }
    path.leave();
    return copy;
}

std::string searchValue(const DynValue& object, const DynValue& value, bool recursive,
                        WalkPath& path) {
    // This comes before the loop test, so a container that is itself the value sought is found
    // without a report.
    if (object.looseEquals(value)) {
        return "true";
    }
    if (path.holds(object)) {
        reportSelfHolding("hasValuePropertyWithName");
        return {};
    }
    path.enter(object);
    std::string found;
    for (const auto& [key, entry] : ownEntries(object)) {
        if (!recursive) {
            if (entry.looseEquals(value)) {
                found = key;
                break;
            }
            continue;
        }
        const std::string inner = searchValue(entry, value, true, path);
        if (!inner.empty()) {
            // "true" from the inner call means the entry itself is the value, so its key is the
            // answer; another text is a deeper key, passed up unchanged. Searching {a: {b: 5}} for
            // 5 gives "b", not "a".
            found = inner == "true" ? key : inner;
            break;
        }
    }
    // The loop is left by break, not by return, so that every enter is matched by this leave.
    path.leave();
    return found;
}

// Replaces, at any depth, the value of every entry that `matches`; a replaced entry is not
// walked further.
template <class Matches>
void changeAll(const DynValue& objet, const DynValue& valueChange, Matches matches,
               std::string_view operation, WalkPath& path) {
    if (path.holds(objet)) {
        reportSelfHolding(operation);
        return;
    }
    path.enter(objet);
    for (const auto& [key, value] : ownEntries(objet)) {
        // The match is tested before going deeper, so a bag that matches is replaced whole.
        if (matches(key, value)) {
            setOwnEntry(objet, key, valueChange);
        } else if (value.isBag() || value.isList()) {
            changeAll(value, valueChange, matches, operation, path);
        }
    }
    path.leave();
}

} // namespace

DynValue LuObject::defineByDefault(const DynValue& objectTarget, const DynValue& objectDefault,
                                   bool forced) {
    // For a falsy target the defaults go into the new bag, so such a caller must use the returned
    // value.
    const DynValue target = objectTarget.truthy() ? objectTarget : DynValue::bag();
    for (const auto& [key, value] : ownEntries(objectDefault)) {
        // Values such as 0, false and the empty text are not nullish and survive; just a null or
        // undefined entry takes the default.
        if (forced || target.get(key).isNullish()) {
            setOwnEntry(target, key, value);
        }
    }
    return target;
}

void LuObject::setByKey(const DynValue& element, const DynValue& key) {
    // Null and undefined entries are assigned as well, so they can overwrite a value of `element`.
    for (const auto& [name, value] : ownEntries(key)) {
        setOwnEntry(element, name, value);
    }
}

DynValue LuObject::getClone(const DynValue& object, const DynValue& reject) {
    if (object.isList()) {
        // `reject` plays no part for a list, and its elements are not walked, so no path is
        // needed.
        return DynValue::list(object.asList());
    }
    if (object.isBag()) {
        WalkPath path;
        return cloneBag(object, reject, path);
    }
    return object;
}

DynValue LuObject::getKeys(const DynValue& object, const DynValue& mode) {
    const bool names = mode.isText() && mode.textValue() == "name";
    dyn::List keys;
    for (const auto& [key, value] : ownEntries(object)) {
        if (!value.isNullish()) {
            // With any mode other than "name", {a: 1, b: null, c: 3} gives 1 and 3; by name it
            // gives "a" and "c".
            keys.push_back(names ? DynValue(key) : value);
        }
    }
    return DynValue::list(std::move(keys));
}

// The test is the one getKeys uses, so this equals the length of the list getKeys returns.
std::size_t LuObject::getLength(const DynValue& object) {
    const std::vector<PropertyBag::Entry> entries = ownEntries(object);
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(),
                      [](const PropertyBag::Entry& entry) { return !entry.second.isNullish(); }));
}

DynValue LuObject::getRandom(const DynValue& object) {
    // getKeys leaves out null and undefined entries, so these cannot be drawn.
    const DynValue key = LuArray::getRandomDirect(getKeys(object));
    return key.isUndefined() ? DynValue() : object.get(key.text());
}

DynValue LuObject::getValues(const DynValue& target, const DynValue& extract) {
    DynValue values = DynValue::bag();
    auto copy = [&](const std::string& name) { values.asBag().set(name, target.get(name)); };
    if (extract.isNullish()) {
        std::for_each(LuCore::listObjectExtract().begin(), LuCore::listObjectExtract().end(), copy);
    } else {
        // A single name is handled as a list of one, and the loop runs over a list of its own.
        for (const DynValue& name :
             dyn::List(extract.isList() ? extract.asList() : dyn::List{extract})) {
            copy(name.text());
        }
    }
    return values;
}

void LuObject::push(const DynValue& objet, const DynValue& value, const std::string& name) {
    if (!objet.isBag() && !objet.isObject()) {
        return; // nothing to store into
    }
    const DynValue stored = value.looseEquals("") ? DynValue::bag() : value;
    for (unsigned long long index = 1;; ++index) {
        const std::string key = name + std::to_string(index);
        // A slot is free when its value is falsy, not just when the key is absent: with key1 at 5
        // and key2 at 0, the value goes into key2. A falsy value stored here leaves its slot free
        // for the next push.
        if (!objet.get(key).truthy()) {
            setOwnEntry(objet, key, stored);
            return;
        }
    }
}

bool LuObject::hasValueProperty(const DynValue& object, const DynValue& value, bool recursive) {
    return !hasValuePropertyWithName(object, value, recursive).empty();
}

std::string LuObject::hasValuePropertyWithName(const DynValue& object, const DynValue& value,
                                               bool recursive) {
    WalkPath path;
    return searchValue(object, value, recursive, path);
}

// Entries are what gets replaced: `objet` itself stays even when it equals `valueTarget`.
void LuObject::changeAllByValue(const DynValue& objet, const DynValue& valueChange,
                                const DynValue& valueTarget) {
    WalkPath path;
    changeAll(
        objet, valueChange,
        [&](const std::string&, const DynValue& value) { return value.looseEquals(valueTarget); },
        "changeAllByValue", path);
}

void LuObject::changeAllByKey(const DynValue& objet, const DynValue& valueChange,
                              const DynValue& valueTarget) {
    WalkPath path;
    changeAll(
        objet, valueChange,
        [&](const std::string& key, const DynValue&) {
            // The key is wrapped in a value so that it can be compared loosely with a target that
            // is not a text.
            return DynValue(key).looseEquals(valueTarget);
        },
        "changeAllByKey", path);
}
