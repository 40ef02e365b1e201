#include "base/object/PropertyTable.h"

#include "base/object/FrameworkObject.h"
#include "base/object/ObjectReport.h"

const MemberTable::Property* MemberTable::findProperty(std::string_view name) const {
    for (const Property& property : properties_) {
        if (property.name == name) {
            return &property;
        }
    }
    return base_ ? base_->findProperty(name) : nullptr;
}

const MemberTable::Operation* MemberTable::findOperation(std::string_view name) const {
    for (const Operation& operation : operations_) {
        if (operation.name == name) {
            return &operation;
        }
    }
    return base_ ? base_->findOperation(name) : nullptr;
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
    function->body = [target = object.shared_from_this(), body = operation->body](
                         const dyn::List& arguments) { return body(*target, arguments); };
    return function;
}

void reportReadOnlyWrite(const FrameworkObject& object, std::string_view name) {
    reportObjectProblem("Propriété en lecture seule : " + std::string(object.kindName()) + "." +
                        std::string(name));
}
