/*
 * Stores named values in the platform storage and maintains a stored list of their names, by which
 * they can later be set to null together. currentList is the working copy of that list, shared by
 * the static methods; setShareVar and setShareVars read it again from the storage before they add
 * to it. Both check their values before touching the list, and store the list before the values it
 * names. The remaining operations pass an address to the browser or a script to an object, or do
 * nothing.
 */
#include "vexa/lumo/net/LuHTML.h"

#include "base/object/FrameworkObject.h"
#include "base/object/StaticReset.h"
#include "platform/Runtime.h"
#include "platform/StoreRefusal.h"
#include "vexa/lumo/core/LuArray.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"

namespace {

// Undefined until a list operation loads it. addListShareVar() takes anything but a list as "not
// loaded yet".
DynValue currentList;

// Hands reset() to StaticReset during static initialisation, so that the names held in memory do
// not outlive a reset.
const StaticReset::Registration forgetsTheKeyList(&LuHTML::reset);

std::string refusalLine(platform::StoreRefusal refusal) {
    using platform::StoreRefusal;
    switch (refusal) {
    case StoreRefusal::Function:
        return "une fonction ne peut être enregistrée.";
    case StoreRefusal::Object:
        return "un objet du système ne peut être enregistré.";
    case StoreRefusal::NotFiniteNumber:
        return "un nombre qui n'est pas fini ne peut être enregistré.";
    case StoreRefusal::NotUtf8Text:
        return "un texte qui n'est pas en UTF-8 ne peut être enregistré.";
    case StoreRefusal::HoldsItself:
        return "une liste ou un objet qui se contient lui-même ne peut être enregistré.";
    case StoreRefusal::TooDeep:
        return "la valeur a trop de niveaux pour être enregistrée.";
    // refused() asks for a line only once None is ruled out, so no report is made with this text
    // for a value the storage keeps.
    default:
        return "";
    }
}

// True, after a report, when the storage cannot keep `value`.
bool refused(const std::string& id, const DynValue& value, const char* function) {
    const platform::StoreRefusal refusal = platform::storeRefusal(value);
    if (refusal != platform::StoreRefusal::None) {
        LuMisc::tError("LuHTML", function,
                       DynValue::list({"La variable « " + id + " » n'est pas enregistrée :",
                                       refusalLine(refusal)}));
    }
    return refusal != platform::StoreRefusal::None;
}

// One name serves as both area and key, the shape getShareVar() and listShareVar() read back.
void store(const std::string& area, const DynValue& value) {
    platform::Storage& storage = platform::runtime().storage();
    storage.write(area, area, value);
    storage.flush(area);
}

} // namespace

DynValue LuHTML::getShareVar(const std::string& id) {
    DynValue value = platform::runtime().storage().read(id, id);
    return value.isNullish() ? DynValue::null() : value;
}

void LuHTML::setShareVar(const std::string& id, const DynValue& value) {
    if (refused(id, value, "setShareVar")) {
        return;
    }
    // Called for its effect on currentList: names another instance stored since the last read
    // would otherwise be lost when the list is stored below.
    listShareVar();
    // The name is listed before its value is stored. An interruption in between leaves a listed
    // name without a new value, which does no harm; the other order could leave a value that
    // removeAllShareVar() never finds.
    addListShareVar(id);
    store(id, value.isUndefined() ? DynValue::null() : value);
}

void LuHTML::setShareVars(const std::vector<std::pair<std::string, DynValue>>& variables,
                          const std::vector<platform::Storage::Entry>& alongside) {
    // A separate pass before any write: a refusal of the last value must not leave the earlier
    // names listed.
    for (const auto& [id, value] : variables) {
        if (refused(id, value, "setShareVars")) {
            return;
        }
    }
    listShareVar();
    std::vector<platform::Storage::Entry> entries = alongside;
    for (const auto& [id, value] : variables) {
        LuArray::pushUnity(currentList, id);
        entries.push_back({id, id, value.isUndefined() ? DynValue::null() : value});
    }
    store(KEY_LIST, currentList);
    platform::runtime().storage().writeTogether(entries);
}

DynValue LuHTML::listShareVar() {
    DynValue stored = platform::runtime().storage().read(KEY_LIST, KEY_LIST);
    currentList = stored.isList() ? stored : DynValue::list();
    return currentList;
}

DynValue LuHTML::addListShareVar(const std::string& key) {
    // After reset() there is no list in memory. Without this read, the stored names would be
    // replaced by a list made without them.
    if (!currentList.isList()) {
        listShareVar();
    }
    LuArray::pushUnity(currentList, key);
    store(KEY_LIST, currentList);
    return currentList;
}

void LuHTML::removeAllShareVar() {
    DynValue names = listShareVar();
    dyn::List& list = names.asList();
    while (!list.empty()) {
        // setShareVar() puts the name on the key list again, so the list can be emptied only after
        // this loop.
        setShareVar(list.front().text(), DynValue::null());
        list.erase(list.begin());
    }
    currentList = DynValue::list();
    store(KEY_LIST, currentList);
}

DynValue LuHTML::getHostVar(const std::string&, const DynValue&) {
    return {};
}

void LuHTML::openUrl(const DynValue& path, const std::string&, bool absolute) {
    // The default address goes through the same prefix test as a given path, so it may be set
    // without a scheme.
    std::string address = path.isNullish() ? urlDefault : path.text();
    if (absolute && address.find("http://") == std::string::npos &&
        !address.starts_with("https://")) {
        address = "http://" + address;
    }
    platform::runtime().web().openAddress(address);
}

void LuHTML::sendToJS(const DynValue& target, const dyn::List& parts) {
    std::string script;
    for (const DynValue& part : parts) {
        script += part.text();
    }
    // A target that is no object, a null reference and an object without "loadURL" all fall
    // through to the one report below. The default target is a text, so it ends there too.
    if (const dyn::ObjectRef object = target.isObject() ? target.objectRef() : nullptr) {
        if (dyn::FunctionRef load = object->operation("loadURL")) {
            LuFunction::directCall(DynValue(load), {"javascript:javascript:" + script});
            return;
        }
    }
    LuMisc::tError("LuHTML", "sendToJS",
                   "Le code ne peut être lancé car le target « " + target.text() + " » " +
                       "n'a pas été reconnu ou ne peut supporter un loadURL().");
}

void LuHTML::allowDomain(const dyn::List&) {}

void LuHTML::applyFocus(const std::string&) {}

void LuHTML::reset() {
    // Undefined, not an empty list: addListShareVar() would take an empty list as loaded and store
    // it over the names already kept.
    currentList = DynValue();
}
