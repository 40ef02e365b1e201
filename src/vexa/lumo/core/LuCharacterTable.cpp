/*
 * Converts a substitution table into a dynamic bag, copying both text lists in order so that equal
 * indexes still form a pair.
 */
#include "vexa/lumo/core/LuCharacterTable.h"

namespace {

DynValue textList(const std::vector<std::string>& texts) {
    dyn::List list;
    list.reserve(texts.size());
    for (const std::string& text : texts) {
        list.emplace_back(text);
    }
    return DynValue::list(std::move(list));
}

} // namespace

DynValue LuCharacterTable::bag() const {
    return DynValue::bag({{"prev", textList(prev)}, {"next", textList(next)}, {"none", ""}});
}
