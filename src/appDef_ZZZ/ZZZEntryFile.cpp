/*
 * Looks up the file an entry names and, when the attribute is missing, fails the load and returns
 * nothing, leaving the caller to skip the entry or abandon its list.
 */
#include "appDef_ZZZ/ZZZEntryFile.h"

#include "appDef_ZZZ/ZZZCore.h"
#include "appDef_ZZZ/ZZZLoadWatch.h"
#include "vexa/lumo/core/LuMisc.h"

std::optional<std::string> ZZZEntryFile::named(std::string_view list, const std::string& name,
                                               const DynValue& entry, std::string_view attribute,
                                               std::string_view function) {
    const DynValue file = entry.get(attribute);
    if (!file.isNullish()) {
        return file.text();
    }
    // The text tError returns becomes the report that ZZZLoadWatch keeps and shows.
    ZZZLoadWatch::fail(LuMisc::tError(
        ZZZCore::NAME, function,
        "L'entrée « " + name + " » de la liste « " + std::string(list) + " » n'a pas d'attribut " +
            std::string(attribute) + " : elle ne nomme aucun fichier."));
    return std::nullopt;
}
