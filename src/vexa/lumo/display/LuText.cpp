/*
 * Keeps displayable strings in three levels: a group holds texts, a text holds sub-groups, and a
 * sub-group holds a bag of strings. Operations on a text go through checkText, which goes through
 * checkGroup, so a missing name is reported under the operation that asked and the caller simply
 * stops. Writers end in copyStrings, while getString reads whichever sub-group the text has as
 * current. Removing clears an entry's value but keeps its name, and a cleared entry then counts as
 * missing.
 */
#include "vexa/lumo/display/LuText.h"

#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuObject.h"
#include "base/object/StaticReset.h"

namespace {
const StaticReset::Registration forgetsTheTexts(&LuText::reset);
constexpr std::string_view CLASS_NAME = "LuText";
} // namespace

// Built on first use, so it does not depend on the order in which other static objects are set up.
LuNamedEntries<std::shared_ptr<LuTextGroup>>& LuText::groups() {
    static LuNamedEntries<std::shared_ptr<LuTextGroup>> all;
    return all;
}

std::shared_ptr<LuTextGroup> LuText::checkGroup(const std::string& group,
                                                std::string_view askedBy) {
    std::shared_ptr<LuTextGroup> found = groups().get(group);
    if (!found) {
        LuMisc::tError(CLASS_NAME, askedBy, "Le groupe «" + group + "» n'existe pas.");
    }
    return found;
}

// A missing group gives a single report, from checkGroup; the text is then not looked up. A text
// that was removed reads as null and is reported like one that never existed.
std::shared_ptr<LuTextList> LuText::checkText(const std::string& name, const std::string& group,
                                              std::string_view askedBy) {
    std::shared_ptr<LuTextGroup> found = checkGroup(group, askedBy);
    if (!found) {
        return nullptr;
    }
    std::shared_ptr<LuTextList> text = found->list().get(name);
    if (!text) {
        LuMisc::tError(CLASS_NAME, askedBy,
                       "Le texte «" + name + "» n'existe pas dans le groupe «" + group + "».");
    }
    return text;
}

void LuText::addGroup(const std::string& name) {
    // A group removed earlier counts as not set, so adding it again creates a new, empty group.
    if (!groups().isSet(name)) {
        groups().set(name, std::make_shared<LuTextGroup>(name));
    }
}

void LuText::add(const std::string& name, const std::string& group, const std::string& subGroup) {
    addGroup(group);
    const std::shared_ptr<LuTextGroup> owner = groups().get(group);
    if (owner->list().isSet(name)) {
        LuMisc::tError(CLASS_NAME, "add",
                       "Le Texte «" + name + "» existe déjà dans le groupe «" + group + "».");
        return;
    }
    auto text = std::make_shared<LuTextList>(name, owner, subGroup);
    // With no sub-group name there is no bag yet; the text picks its first set sub-group when the
    // current one is first read.
    if (!subGroup.empty()) {
        text->list().set(subGroup, DynValue::bag());
    }
    owner->list().set(name, std::move(text));
}

void LuText::addSubGroup(const std::string& name, const std::string& group,
                         const std::vector<std::string>& subGroups) {
    const std::shared_ptr<LuTextList> text = checkText(name, group, "addSubGroup");
    if (!text) {
        return;
    }
    for (const std::string& subGroup : subGroups) {
        text->list().set(subGroup, DynValue::bag());
    }
}

void LuText::copyStrings(LuTextList& text, const std::string& subGroup, const DynValue& string) {
    // An unset sub-group is not a bag, so strings can be added to one that was never declared. It
    // becomes an empty bag even when `string` is not a bag.
    if (!text.list().get(subGroup).isBag()) {
        text.list().set(subGroup, DynValue::bag());
    }
    if (string.isBag()) {
        LuObject::setByKey(text.list().get(subGroup), string);
    }
}

void LuText::addString(const std::string& name, const std::string& group,
                       const std::string& subGroup, const DynValue& string) {
    const std::shared_ptr<LuTextList> text = checkText(name, group, "addString");
    if (text && !subGroup.empty()) {
        copyStrings(*text, subGroup, string);
    }
}

void LuText::addStringForAllSubGroup(const std::string& name, const std::string& group,
                                     const DynValue& string) {
    const std::shared_ptr<LuTextList> text = checkText(name, group, "addString");
    if (!text) {
        return;
    }
    // The names are a separate list, so storing entries during the loop does not disturb it.
    // Removed sub-groups are not listed and are not brought back.
    for (const std::string& subGroup : text->listByName()) {
        copyStrings(*text, subGroup, string);
    }
}

std::shared_ptr<LuTextGroup> LuText::getGroup(const std::string& name) {
    return groups().get(name);
}

std::shared_ptr<LuTextList> LuText::getText(const std::string& name, const std::string& group) {
    return checkText(name, group, "getText");
}

DynValue LuText::getString(const std::string& name, const std::string& group) {
    const std::shared_ptr<LuTextList> text = checkText(name, group, "getString");
    // Two different empty results: the empty text when the lookup failed, undefined when the text
    // exists but its current sub-group has no bag.
    return text ? text->actualList() : DynValue("");
}

void LuText::changeAllSubGroup(const std::string& group, const std::string& subGroup) {
    const std::shared_ptr<LuTextGroup> found = checkGroup(group, "changeAllSubGroup");
    if (!found) {
        return;
    }
    found->list().forEachSet([&](const std::string&, const std::shared_ptr<LuTextList>& text) {
        text->setActualSubGroup(subGroup);
    });
}

void LuText::removeGroup(const std::string& name) {
    groups().clear(name);
}

void LuText::remove(const std::string& name, const std::string& group) {
    const std::shared_ptr<LuTextGroup> found = checkGroup(group, "remove");
    if (found) {
        found->list().clear(name);
    }
}

void LuText::removeSubGroup(const std::string& name, const std::string& group,
                            const std::string& subGroup) {
    const std::shared_ptr<LuTextList> text = checkText(name, group, "removeSubGroup");
    if (text) {
        // The name stays current if it was the current one, so getString then gives undefined
        // until another sub-group is chosen or this one is added again.
        text->list().clear(subGroup);
    }
}

void LuText::reset() {
    // Unlike removeGroup, this drops the names too, so their order starts afresh.
    groups() = {};
}
