#pragma once

#include "base/object/DynValue.h"
#include "vexa/lumo/display/object/LuTextGroup.h"
#include "vexa/lumo/display/object/LuTextList.h"

#include <memory>
#include <string>
#include <vector>

// The store of every displayable string: groups hold texts, texts hold sub-groups (the
// languages), sub-groups hold bags of strings. Lookups that name a missing group or text
// write a report naming the operation that asked.
class LuText {
public:
    static void addGroup(const std::string& name);
    // Creates the text, with `subGroup` current and, when it is not empty, an empty strings
    // bag for it. A text that exists already is reported and left alone.
    static void add(const std::string& name, const std::string& group,
                    const std::string& subGroup = "");
    // An empty strings bag for each sub-group, replacing any bag of that name.
    static void addSubGroup(const std::string& name, const std::string& group,
                            const std::vector<std::string>& subGroups);
    // Copies every entry of the bag `string` into the sub-group's strings, entries of the same
    // name replaced. Nothing when `subGroup` is empty.
    static void addString(const std::string& name, const std::string& group,
                          const std::string& subGroup, const DynValue& string = {});
    static void addStringForAllSubGroup(const std::string& name, const std::string& group,
                                        const DynValue& string = {});

    // The group, or null; no report.
    static std::shared_ptr<LuTextGroup> getGroup(const std::string& name);
    static std::shared_ptr<LuTextList> getText(const std::string& name, const std::string& group);
    // The strings of the text's current sub-group; the empty text when the group or the text
    // does not exist.
    static DynValue getString(const std::string& name, const std::string& group);
    // Makes `subGroup` current in every text of the group; it need not exist.
    static void changeAllSubGroup(const std::string& group, const std::string& subGroup);

    static void removeGroup(const std::string& name);
    static void remove(const std::string& name, const std::string& group);
    static void removeSubGroup(const std::string& name, const std::string& group,
                               const std::string& subGroup);

    // Forgets every text group (a registered static reset).
    static void reset();

private:
    static LuNamedEntries<std::shared_ptr<LuTextGroup>>& groups();
    static std::shared_ptr<LuTextGroup> checkGroup(const std::string& group,
                                                   std::string_view askedBy);
    static std::shared_ptr<LuTextList> checkText(const std::string& name, const std::string& group,
                                                 std::string_view askedBy);
    static void copyStrings(LuTextList& text, const std::string& subGroup, const DynValue& string);
};
