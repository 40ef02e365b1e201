#include "vexa/lumo/core/LuFunction.h"

#include "vexa/lumo/core/LuMisc.h"
#include "base/object/OwnEntries.h"

#include <deque>
#include <exception>

namespace {

constexpr std::string_view CLASS_NAME = "LuFunction";

// The argument list of one call in progress, joined from its parts. Calls nest (a called
// function makes calls of its own), so there is one list per depth; each is emptied after its
// call but keeps its capacity, so that the calls of every frame (transitions, timed calls)
// join their arguments without allocating once the lists have grown.
class JoinedArguments {
public:
    JoinedArguments(std::initializer_list<const dyn::List*> parts) {
        if (depth_ == lists_.size()) {
            lists_.emplace_back();
        }
        list_ = &lists_[depth_++];
        for (const dyn::List* part : parts) {
            list_->insert(list_->end(), part->begin(), part->end());
        }
    }
    ~JoinedArguments() {
        list_->clear();
        --depth_;
    }
    JoinedArguments(const JoinedArguments&) = delete;
    JoinedArguments& operator=(const JoinedArguments&) = delete;

    const dyn::List& list() const { return *list_; }

private:
    // A deque: lists deeper down stay where they are while a nested call adds one.
    static thread_local inline std::deque<dyn::List> lists_;
    static thread_local inline std::size_t depth_ = 0;
    dyn::List* list_;
};

// The operation `name` of a target: a public operation of an object, or a function entry of a
// bag.
dyn::FunctionRef operationOf(const DynValue& target, const std::string& name) {
    if (target.isObject()) {
        return target.objectRef()->operation(name);
    }
    if (target.isBag()) {
        const DynValue& entry = target.asBag().get(name);
        return entry.isFunction() ? entry.functionRef() : nullptr;
    }
    return nullptr;
}

// Visits the display children of an element that the walkers see, vector shapes left out: the
// count is read once, each child is taken when its turn comes.
template <class Visit> void forEachVisitedChild(const DynValue& element, Visit visit) {
    if (!element.isObject()) {
        return;
    }
    const dyn::ObjectRef parent = element.objectRef();
    const std::size_t count = parent->numChildren();
    for (std::size_t index = 0; index < count; ++index) {
        dyn::ObjectRef child = parent->childAt(index);
        if (child && !child->isVectorShape()) {
            visit(child);
        }
    }
}

// The report of a call that failed: `declared` is the count the function declares, in text.
void reportFailedCall(const std::string& declared, const dyn::List& arguments,
                      const std::string& message) {
    LuMisc::tError(CLASS_NAME, "callWithArguments",
                   DynValue::list({"La fonction n'a pu se lancer correctement",
                                   "Elle comporte " + declared +
                                       " arguments et a été provoqué avec les arguments : ",
                                   DynValue::list(arguments), "Erreur retournée : " + message}));
}

// Runs `function`; a failure is reported, and when the function declares exactly as many
// parameters as it was given, it runs once more unprotected so a second failure travels. The
// function is reached only through the reference its caller keeps alive.
void runProtected(FunctionValue& function, const dyn::List& arguments) {
    try {
        function.call(arguments);
        return;
    } catch (const std::exception& failure) {
        // A function of any number of arguments declares none.
        const int declared = function.acceptsAnyCount() ? 0 : function.declared;
        reportFailedCall(std::to_string(declared), arguments, failure.what());
        if (declared != static_cast<int>(arguments.size())) {
            return;
        }
    }
    function.call(arguments);
}

// Points the reference at `element` and runs it.
void runOn(const std::shared_ptr<LuFunction>& reference, const DynValue& element) {
    reference->setTarget(element);
    LuFunction::directCall(reference);
}

} // namespace

LuFunction::LuFunction(DynValue callValue, const DynValue& argumentValue, DynValue targetValue)
    : call_(std::move(callValue)), target_(std::move(targetValue)) {
    setArgument(argumentValue);
}

std::shared_ptr<LuFunction> LuFunction::create(DynValue call, DynValue argument, DynValue target) {
    return std::make_shared<LuFunction>(std::move(call), argument, std::move(target));
}

void LuFunction::setArgument(const DynValue& argument) {
    if (argument.isList()) {
        argument_ = argument.listRef();
    } else if (argument.truthy()) {
        argument_ = std::make_shared<dyn::List>(dyn::List{argument});
    } else {
        argument_ = std::make_shared<dyn::List>();
    }
}

dyn::FunctionRef LuFunction::callFunction() const {
    if (target_.isNullish()) {
        return call_.isFunction() ? call_.functionRef() : nullptr;
    }
    const std::string name = call_.text();
    dyn::FunctionRef operation = operationOf(target_, name);
    if (!operation) {
        LuMisc::tError(CLASS_NAME, "callFunction",
                       "La Fonction « " + name + " » est introuvable sur " + target_.text());
    }
    return operation;
}

void LuFunction::directCall(const DynValue& callValue, const dyn::List& argumentsBegin,
                            const dyn::List& argumentsEnd) {
    if (callValue.isFunction()) {
        // The value is not read again once the function runs: the call may move it (the event
        // hub's walk relies on this), while the function itself stays alive.
        FunctionValue& function = *callValue.functionRef();
        // The caller's lists are its own: one of them alone is passed as it stands.
        if (argumentsEnd.empty()) {
            runProtected(function, argumentsBegin);
        } else if (argumentsBegin.empty()) {
            runProtected(function, argumentsEnd);
        } else {
            const JoinedArguments arguments({&argumentsBegin, &argumentsEnd});
            runProtected(function, arguments.list());
        }
        return;
    }
    if (!callValue.truthy()) {
        return;
    }
    if (auto reference = callValue.as<LuFunction>()) {
        dyn::FunctionRef function = reference->callFunction();
        // Held while the call runs: the function may set the reference's argument to another.
        const dyn::ListRef bound = reference->argument();
        const JoinedArguments arguments({&argumentsBegin, bound.get(), &argumentsEnd});
        if (function) {
            callWithArguments(function, arguments.list());
        } else if (reference->target().isNullish()) {
            // Without a target the call itself is run: a value that is no function fails,
            // and, declaring no count, is not run again.
            reportFailedCall("undefined", arguments.list(),
                             "Not a function: " + reference->call().text());
        }
        return;
    }
    LuMisc::tError(CLASS_NAME, "directCall",
                   "L'élément de type " + LuMisc::typeOf(callValue) + " n'est pas compatible.");
}

void LuFunction::callWithArguments(const dyn::FunctionRef& function, const dyn::List& arguments) {
    runProtected(*function, arguments);
}

std::shared_ptr<LuFunction> LuFunction::getFunctionFrom(const LuFunction& initFunction,
                                                        const dyn::List& arguments) {
    dyn::List bound = *initFunction.argument();
    bound.insert(bound.end(), arguments.begin(), arguments.end());
    return create(initFunction.call(), DynValue::list(std::move(bound)), initFunction.target());
}

std::shared_ptr<LuFunction> LuFunction::getFunctionWith(const LuFunction& initFunction,
                                                        const dyn::List& arguments) {
    dyn::List bound(arguments.rbegin(), arguments.rend());
    bound.insert(bound.end(), initFunction.argument()->begin(), initFunction.argument()->end());
    return create(initFunction.call(), DynValue::list(std::move(bound)), initFunction.target());
}

void LuFunction::forEachKeyCall(const DynValue& object, const DynValue& call, bool recursive) {
    WalkPath path;
    forEachKeyCallGuarded(object, call, recursive, path);
}

void LuFunction::forEachKeyCallGuarded(const DynValue& object, const DynValue& call, bool recursive,
                                       WalkPath& path) {
    if (!object.isBag()) {
        directCall(call, {object});
        return;
    }
    if (path.holds(object)) {
        LuMisc::tError(CLASS_NAME, "forEachKeyCall", WalkPath::LOOP_REPORT);
        return;
    }
    path.enter(object);
    // A snapshot: the call may change the bag.
    for (const auto& entry : ownEntries(object)) {
        if (recursive) {
            forEachKeyCallGuarded(entry.second, call, true, path);
        } else {
            directCall(call, {entry.second});
        }
    }
    path.leave();
}

void LuFunction::forEachChildCall(const DynValue& call, const DynValue& target, bool recursive) {
    forEachVisitedChild(target, [&](const dyn::ObjectRef& child) {
        directCall(call, {child});
        if (recursive) {
            forEachChildCall(call, child, true);
        }
    });
}

void LuFunction::forEachChildCallBy(const DynValue& call, const DynValue& target, bool recursive) {
    std::shared_ptr<LuFunction> reference = call.as<LuFunction>();
    if (!reference) {
        reference = create(call);
    }
    runOn(reference, target);
    forEachVisitedChild(target, [&](const dyn::ObjectRef& child) {
        if (recursive) {
            forEachChildCallBy(reference, child, true);
        } else {
            runOn(reference, child);
        }
    });
}

const MemberTable& LuFunction::members() const {
    static const PropertyTable<LuFunction> table =
        PropertyTable<LuFunction>()
            .property(
                "call", [](const LuFunction& reference) { return reference.call_; },
                [](LuFunction& reference, const DynValue& value) { reference.setCall(value); })
            .property(
                "argument",
                [](const LuFunction& reference) { return DynValue(reference.argument_); },
                [](LuFunction& reference, const DynValue& value) { reference.setArgument(value); })
            .property(
                "target", [](const LuFunction& reference) { return reference.target_; },
                [](LuFunction& reference, const DynValue& value) { reference.setTarget(value); })
            .readOnly("callFunction", [](const LuFunction& reference) {
                return DynValue(reference.callFunction());
            });
    return table;
}
