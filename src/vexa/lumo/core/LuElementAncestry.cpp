/*
 * Climbs from an element to an ancestor through `parent`, and names an element's kind through
 * LuMisc.
 */
#include "vexa/lumo/core/LuElement.h"
#include "vexa/lumo/core/LuMisc.h"

// A missing parent does not end the loop, so three levels asked of an element with one ancestor
// give two reports. With `number` 0 the element itself is tested.
DynValue LuElement::getParent(const DynValue& element, int number, const DynValue& classType) {
    DynValue reached = element;
    for (int step = 1; step <= number; ++step) {
        const DynValue parent = reached.get("parent");
        if (parent.isNullish()) {
            LuMisc::tError("LuElement", "getParent",
                           "Pour l'élément " + element.get("name").text() +
                               " les parents s'arrêtent après le numero " + std::to_string(step));
            continue;
        }
        reached = parent;
    }
    return LuMisc::isTypeOf(reached, classType) ? reached : DynValue::null();
}

DynValue LuElement::getClass(const DynValue& element) {
    const std::string kind = LuMisc::typeOf(element);
    return kind.empty() ? DynValue::null() : DynValue(kind);
}
