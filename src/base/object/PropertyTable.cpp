/*
 * Looks up properties and operations by name along a chain of tables, from a class to its bases,
 * then writes through the entry found or binds it to an object. Each vector of entries runs
 * parallel to a name index, which answers with a position in that vector.
 */
#include "base/object/PropertyTable.h"

#include "base/object/FrameworkObject.h"
#include "base/object/ObjectReport.h"

template <class Entry>
const Entry* MemberTable::find(const MemberTable* table, std::vector<Entry> MemberTable::*entries,
                               NameIndex MemberTable::*index, std::string_view name) {
    const NameIndex::Key key = NameIndex::keyOf(name);
    for (; table; table = table->base_) {
        const std::vector<Entry>& tableEntries = table->*entries;
        const std::ptrdiff_t position = (table->*index).find(key, [&](std::size_t candidate) {
            return NameIndex::sameText(tableEntries[candidate].name, name);
        });
        // The nearest table wins, so an entry of a derived class hides one of the same name in its
        // base.
        if (position >= 0) {
            return &tableEntries[static_cast<std::size_t>(position)];
        }
    }
    return nullptr;
}

void MemberTable::add(Property property) {
    // The name is indexed first because the move below takes it away; one index entry per stored
    // property keeps positions in both equal.
    propertyIndex_.add(property.name);
    properties_.push_back(std::move(property));
}

void MemberTable::add(Operation operation) {
    operationIndex_.add(operation.name);
    operations_.push_back(std::move(operation));
}

const MemberTable::Property* MemberTable::findProperty(std::string_view name) const {
    return find(this, &MemberTable::properties_, &MemberTable::propertyIndex_, name);
}

const MemberTable::Operation* MemberTable::findOperation(std::string_view name) const {
    return find(this, &MemberTable::operations_, &MemberTable::operationIndex_, name);
}

bool MemberTable::write(FrameworkObject& object, std::string_view name,
                        const DynValue& value) const {
    const Property* property = findProperty(name);
    if (!property) {
        return false;
    }
    if (property->set) {
        property->set(object, value);
    } else {
        reportReadOnlyWrite(object, name);
    }
    // True after a refused write too: the result says that the name was found, not that a value
    // was stored.
    return true;
}

dyn::FunctionRef MemberTable::bind(FrameworkObject& object, std::string_view name) const {
    const Operation* operation = findOperation(name);
    if (!operation) {
        return nullptr;
    }
    auto function = std::make_shared<FunctionValue>();
    function->declared = operation->declared;
    function->required = operation->required;
    function->name = operation->name;
    // The captured shared pointer keeps the object alive as long as the function exists, so the
    // object must already be owned by a shared pointer here. The body is a copy, independent of
    // the table.
    function->body = [target = object.shared_from_this(), body = operation->body](
                         const dyn::List& arguments) { return body(*target, arguments); };
    return function;
}

void reportReadOnlyWrite(const FrameworkObject& object, std::string_view name) {
    reportObjectProblem("Propriété en lecture seule : " + std::string(object.kindName()) + "." +
                        std::string(name));
}
