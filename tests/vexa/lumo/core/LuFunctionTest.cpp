/*
 * Pins down how LuFunction runs a call: which values count as callable, how bound arguments are
 * joined with the caller's, and what is logged or thrown on failure. Most tests pass a recording
 * function to directCall, then compare the recorded argument texts and the log lines. Later tests
 * cover references that find their function by name on a target, references derived from others,
 * and walks over bags and display trees. The expected logs share one frame, a rule, a heading, the
 * details and a rule, so the line count alone tells how many reports were made.
 */
#include "vexa/lumo/core/LuFunction.h"

#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuMisc.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const std::string RULE(61, '-');

// The text forms of the arguments of each call, one entry per call.
using CallLog = std::vector<std::string>;

class LuFunctionTest : public testing::Test {
protected:
    // Declared before the statics scope, so it is built first and destroyed last.
    TestRuntime runtime;
    StaticsScope statics;
    CallLog calls;

    // A function of any number of arguments that records them.
    DynValue recorder() {
        // Taking any number of arguments keeps a count mismatch from arising, so binding tests see
        // exactly what was passed. Arguments 1, "a" and 2 are stored as "1,a,2", and a call
        // without arguments as an empty text.
        return DynValue(makeVariadicFunction([this](const dyn::List& arguments) {
            calls.push_back(DynValue::list(arguments).text());
            return DynValue();
        }));
    }

    // Builds the full expected log of one failure: rule, heading, elements, rule. One element
    // gives 4 lines and the four elements of a failed call give 7, the sizes checked below.
    Lines report(const std::string& operation, Lines elements) {
        Lines lines{RULE, "Erreur dans la fonction " + operation + "() de LuFunction"};
        lines.insert(lines.end(), elements.begin(), elements.end());
        lines.push_back(RULE);
        return lines;
    }
};

// A display element with children, some of them vector shapes, whose operation "mark" records
// the element's name.
class TreeNode : public FrameworkObject {
public:
    // The log is held by reference and shared by the whole tree, so it must outlive every node;
    // the fixture's `calls` serves as that log.
    TreeNode(std::string name, CallLog& log, bool vectorShape = false)
        : name_(std::move(name)), log_(log), vectorShape_(vectorShape) {}

    // Reports show this kind, not the node's name, hence "[object Sprite]" in the expected text.
    std::string_view kindName() const override { return "Sprite"; }
    std::size_t numChildren() const override { return children_.size(); }
    dyn::ObjectRef childAt(std::size_t index) const override {
        return index < children_.size() ? children_[index] : nullptr;
    }
    bool isVectorShape() const override { return vectorShape_; }
    // The node's own table is asked first, and names it lacks fall through to the base class, so
    // "missing" ends up there.
    dyn::FunctionRef operation(std::string_view name) override {
        dyn::FunctionRef bound = operations().bind(*this, name);
        return bound ? bound : FrameworkObject::operation(name);
    }

    // Returns the new child, not the parent, so chained calls build downwards:
    // add("b")->add("b1")->add("b11") gives three levels.
    std::shared_ptr<TreeNode> add(std::string name, bool vectorShape = false) {
        auto child = std::make_shared<TreeNode>(std::move(name), log_, vectorShape);
        children_.push_back(child);
        return child;
    }
    const std::string& name() const { return name_; }

private:
    static const PropertyTable<TreeNode>& operations() {
        // Built on first use and shared by all nodes; the instance is supplied when an operation
        // is bound, which is why the entry takes `self`.
        static const PropertyTable<TreeNode> table = [] {
            PropertyTable<TreeNode> t;
            t.operation("mark", [](TreeNode& self) { self.log_.push_back(self.name_); });
            return t;
        }();
        return table;
    }

    std::string name_;
    CallLog& log_;
    bool vectorShape_;
    std::vector<std::shared_ptr<TreeNode>> children_;
};

TEST_F(LuFunctionTest, PlainFunctionGetsLeadingThenTrailingArguments) {
    // The first list holds the leading arguments and the second the trailing ones; both may be
    // left out.
    LuFunction::directCall(recorder(), {1}, {2});
    LuFunction::directCall(recorder());
    EXPECT_EQ(calls, (CallLog{"1,2", ""}));
}

// One bound value and the argument text it should lead to. The name becomes the suffix of the
// generated test.
struct BindingCase {
    const char* name;
    DynValue argument;
    std::string expected; // the arguments of directCall(reference, [1], [2])
};

class BindingTest : public LuFunctionTest, public testing::WithParamInterface<BindingCase> {};

TEST_P(BindingTest, BoundArgumentsGoBetweenTheCallersOnes) {
    LuFunction::directCall(LuFunction::create(recorder(), GetParam().argument), {1}, {2});
    EXPECT_EQ(calls, CallLog{GetParam().expected});
}

// A list supplies its elements as separate arguments, and another value is bound as a single one.
// Falsy values bind nothing: 0 gives "1,2" and not "1,0,2".
INSTANTIATE_TEST_SUITE_P(
    Wrapping, BindingTest,
    testing::Values(BindingCase{"list", DynValue::list({"a"}), "1,a,2"},
                    BindingCase{"text", "global", "1,global,2"},
                    BindingCase{"twoElements", DynValue::list({"x", "y"}), "1,x,y,2"},
                    BindingCase{"none", DynValue(), "1,2"},
                    BindingCase{"null", DynValue::null(), "1,2"}, BindingCase{"zero", 0, "1,2"},
                    BindingCase{"false", false, "1,2"}, BindingCase{"emptyText", "", "1,2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuFunctionTest, ListBoundAloneMustBeWrappedInAList) {
    // Passed directly, this list would be read as two arguments, 1 and 2. The outer list makes it
    // a single argument that is itself a list.
    const DynValue inner = DynValue::list({1, 2});
    auto reference = LuFunction::create(recorder(), DynValue::list({inner}));
    ASSERT_EQ(reference->argument()->size(), 1u);
    EXPECT_TRUE(reference->argument()->front().identical(inner));
}

TEST_F(LuFunctionTest, BoundListIsKeptAndNeverChangedByACall) {
    const DynValue bound = DynValue::list({"x"});
    auto reference = LuFunction::create(recorder(), bound);
    // The reference shares the caller's list rather than copying it, so a call must join its
    // arguments elsewhere. Otherwise the second call would still carry the 1 and 2 of the first.
    EXPECT_EQ(reference->argument(), bound.listRef());
    LuFunction::directCall(reference, {1}, {2});
    LuFunction::directCall(reference, {3});
    EXPECT_EQ(calls, (CallLog{"1,x,2", "3,x"}));
    EXPECT_EQ(bound.asList().size(), 1u);
}

// The joined arguments of a call stay as they were while it runs: nested calls join their
// own, and a callee that grows its own bound list does not change what it was given.
TEST_F(LuFunctionTest, ArgumentsOfACallInProgressAreItsOwn) {
    const DynValue bound = DynValue::list({"b"});
    const DynValue inner = LuFunction::create(recorder(), DynValue::list({"inner"}));
    const DynValue outer =
        LuFunction::create(DynValue(makeVariadicFunction([&](const dyn::List& arguments) {
                               const std::string before = DynValue::list(arguments).text();
                               // Grows the shared bound list while the call is running. The
                               // arguments already joined must still read "1,b,2", but the next
                               // call picks up the change and reads "3,b,added".
                               bound.asList().push_back("added");
                               // Nested on purpose, with more arguments than the outer call, to
                               // show that joining them does not overwrite the outer ones. It is
                               // logged first because the outer entry is written after it returns.
                               LuFunction::directCall(inner, {"x", "y", "z"});
                               calls.push_back(before + " / " + DynValue::list(arguments).text());
                               return DynValue();
                           })),
                           bound);
    LuFunction::directCall(outer, {1}, {2});
    EXPECT_EQ(calls, (CallLog{"x,y,z,inner", "1,b,2 / 1,b,2"}));
    LuFunction::directCall(outer, {3});
    // Only the last entry is compared, since this run also logs a nested call before it.
    EXPECT_EQ(calls.back(), "3,b,added / 3,b,added");
}

TEST_F(LuFunctionTest, ArgumentSetToNullAfterConstructionBindsNothing) {
    auto reference = LuFunction::create(recorder(), "a");
    reference->setProperty("argument", DynValue::null());
    LuFunction::directCall(reference, {1});
    EXPECT_EQ(calls, CallLog{"1"});
    // The null reads back as an empty list, so code that reads the property can still treat it as
    // a list.
    EXPECT_TRUE(reference->getProperty("argument").asList().empty());
}

TEST_F(LuFunctionTest, FalsyCallValuesDoNothingSilently) {
    // An absent callback is a normal case: these values are skipped without a log line, whereas
    // truthy values that cannot be called are reported.
    for (const DynValue& call : {DynValue(), DynValue::null(), DynValue(false), DynValue(0),
                                 DynValue(""), DynValue(std::nan(""))}) {
        LuFunction::directCall(call, {1});
    }
    EXPECT_TRUE(runtime.logLines().empty());
}

// A truthy value that directCall must refuse, with the type name expected in the report.
struct IncompatibleCase {
    const char* name;
    DynValue call;
    const char* kind;
};

class IncompatibleTest : public LuFunctionTest,
                         public testing::WithParamInterface<IncompatibleCase> {};

TEST_P(IncompatibleTest, IsReportedAndNotRun) {
    LuFunction::directCall(GetParam().call, {1});
    EXPECT_EQ(runtime.logLines(),
              report("directCall", {std::string("L'élément de type ") + GetParam().kind +
                                    " n'est pas compatible."}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, IncompatibleTest,
    testing::Values(IncompatibleCase{"text", "load", "String"},
                    IncompatibleCase{"number", 5, "Number"},
                    IncompatibleCase{"list", DynValue::list({1}), "Array"},
                    IncompatibleCase{"object", DynValue(std::make_shared<PlainObject>("PlaLayer")),
                                     "PlaLayer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuFunctionTest, BagShapedLikeAReferenceIsIncompatible) {
    // Having the right keys is not enough; the value must really be a LuFunction, so this bag is
    // reported as a plain Object and its function does not run.
    const DynValue bag = DynValue::bag({{"call", recorder()}, {"argument", 1}, {"target", 2}});
    LuFunction::directCall(bag);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(runtime.logLines(),
              report("directCall", {"L'élément de type Object n'est pas compatible."}));
}

// The reference itself is accepted, so the failure comes later than for a bare value and is
// reported by callWithArguments. With no function to ask, the parameter count reads "undefined",
// while the joined arguments 1 and "a" are still listed.
TEST_F(LuFunctionTest, ReferenceWithoutTargetWhoseCallIsNoFunctionFailsWithAReport) {
    const dyn::List leading{1};
    for (const DynValue& call : {DynValue("load"), DynValue::null(), DynValue(5)}) {
        runtime.clearLog();
        LuFunction::directCall(LuFunction::create(call, "a"), leading);
        const Lines& log = runtime.logLines();
        ASSERT_EQ(log.size(), 7u) << call.text();
        EXPECT_EQ(log[1], "Erreur dans la fonction callWithArguments() de LuFunction");
        EXPECT_EQ(log[2], "La fonction n'a pu se lancer correctement");
        EXPECT_EQ(log[3], "Elle comporte undefined arguments et a été provoqué avec les "
                          "arguments : ");
        EXPECT_EQ(log[4], "1,a");
        EXPECT_NE(log[5].find(call.text()), std::string::npos) << log[5];
    }
}

TEST_F(LuFunctionTest, ArgumentCountFailureIsReportedOnceAndNotRetried) {
    int runs = 0;
    // Declares no parameters but is given one, so the call fails before the body starts and `runs`
    // stays 0. As the counts differ, 1 against 0, there is no second attempt.
    const DynValue noParameter = makeFunction([&runs] { ++runs; });
    LuFunction::directCall(noParameter, {7});
    EXPECT_EQ(runs, 0);
    const Lines& log = runtime.logLines();
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[1], "Erreur dans la fonction callWithArguments() de LuFunction");
    EXPECT_EQ(log[2], "La fonction n'a pu se lancer correctement");
    EXPECT_EQ(log[3], "Elle comporte 0 arguments et a été provoqué avec les arguments : ");
    EXPECT_EQ(log[4], "7");
    EXPECT_EQ(log[5].rfind("Erreur retournée : ", 0), 0u) << log[5];
    EXPECT_GT(log[5].size(), std::string("Erreur retournée : ").size());
}

// When the number of arguments equals the declared count, a failure is reported and the function
// is run again without a catch. Callees can therefore take effect twice, and the second failure
// reaches the caller of directCall.
TEST_F(LuFunctionTest, FailureWithTheDeclaredCountRunsASecondTimeUnprotected) {
    int runs = 0;
    const DynValue failing = makeFunction([&runs](DynValue) {
        ++runs;
        throw Failure("boom " + std::to_string(runs));
    });
    // The list is one argument, matching the one declared parameter, even though its text "1,2"
    // looks like two.
    EXPECT_THROW(LuFunction::directCall(failing, {DynValue::list({1, 2})}), Failure);
    EXPECT_EQ(runs, 2);
    // Only the first failure is logged; "boom 2" travels as the exception.
    EXPECT_EQ(runtime.logLines(),
              report("callWithArguments",
                     {"La fonction n'a pu se lancer correctement",
                      "Elle comporte 1 arguments et a été provoqué avec les arguments : ", "1,2",
                      "Erreur retournée : boom 1"}));
}

TEST_F(LuFunctionTest, SecondRunThatSucceedsEndsQuietly) {
    int runs = 0;
    const DynValue failsOnce = makeFunction([&runs](DynValue) {
        if (++runs == 1) {
            throw Failure("first");
        }
    });
    EXPECT_NO_THROW(LuFunction::directCall(failsOnce, {1}));
    EXPECT_EQ(runs, 2);
    // Seven lines are a single report, that of the first run; the successful retry adds nothing.
    EXPECT_EQ(runtime.logLines().size(), 7u);
}

// The function declares two parameters but can be called with one. Given only "bound", it does run
// and fail, yet 1 differs from the declared 2, so it is not retried and the failure ends in the
// log.
TEST_F(LuFunctionTest, FailureWithOptionalParametersLeftOutIsNotRetried) {
    int runs = 0;
    const DynValue failing = makeFunction(
        [&runs](DynValue, DynValue) {
            ++runs;
            throw Failure("inside");
        },
        1);
    EXPECT_NO_THROW(LuFunction::directCall(LuFunction::create(failing, "bound")));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(runtime.logContains("Elle comporte 2 arguments"));
    EXPECT_TRUE(runtime.logContains("Erreur retournée : inside"));
}

TEST_F(LuFunctionTest, FailureThatTravelsEndsTheDeliveryAndTheNextOneRuns) {
    int frames = 0;
    int laterHandler = 0;
    // Takes one parameter and gets one, the event, so the second run lets the failure out of
    // directCall and into the frame delivery.
    const DynValue failing = makeFunction([](DynValue) { throw Failure("frame"); });
    runtime.stage()->addListener("enterFrame", [&](const DynValue& event) {
        ++frames;
        LuFunction::directCall(failing, {event});
    });
    runtime.stage()->addListener("enterFrame", [&](const DynValue&) { ++laterHandler; });
    runtime.stepFrames(2);
    EXPECT_EQ(frames, 2);
    // Registered after the failing handler, this one is not reached in either frame, since the
    // failure ends each delivery early. The frame loop itself goes on, which gives two frames.
    EXPECT_EQ(laterHandler, 0);
    EXPECT_TRUE(runtime.logContains("Erreur retournée : frame"));
}

TEST_F(LuFunctionTest, TargetOperationIsFoundByNameAtEachCall) {
    auto first = std::make_shared<TreeNode>("first", calls);
    auto second = std::make_shared<TreeNode>("second", calls);
    auto reference = LuFunction::create("mark", {}, first);
    LuFunction::directCall(reference);
    // Changing the target between calls is enough to redirect the reference, because the name is
    // looked up again at each call and no found function is kept.
    reference->setProperty("target", second);
    LuFunction::directCall(reference);
    EXPECT_EQ(calls, (CallLog{"first", "second"}));
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(LuFunctionTest, TargetFunctionPropertyRunsWithTheBoundArguments) {
    auto target = std::make_shared<PlainObject>("PlaLayer");
    // A function stored as an ordinary property is found by name just like an operation, and gets
    // the leading "a" before the bound "b".
    target->setProperty("onLoad", recorder());
    LuFunction::directCall(LuFunction::create("onLoad", DynValue::list({"b"}), target), {"a"});
    EXPECT_EQ(calls, CallLog{"a,b"});
}

TEST_F(LuFunctionTest, MissingOperationIsReportedAndNothingRuns) {
    auto target = std::make_shared<TreeNode>("node", calls);
    auto reference = LuFunction::create("missing", {}, target);
    LuFunction::directCall(reference, {1});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(
        runtime.logLines(),
        report("callFunction", {"La Fonction « missing » est introuvable sur [object Sprite]"}));
    runtime.clearLog();
    // Reading the property performs the same lookup as a call, so it yields null and also logs a
    // fresh four-line report.
    EXPECT_TRUE(reference->getProperty("callFunction").isNull());
    EXPECT_EQ(runtime.logLines().size(), 4u);
}

TEST_F(LuFunctionTest, FieldsAreReadAndWrittenByNameAndCallFunctionOnlyRead) {
    const DynValue function = recorder();
    auto reference = LuFunction::create(function);
    EXPECT_EQ(reference->kindName(), "LuFunction");
    EXPECT_EQ(LuMisc::typeOf(reference), "LuFunction");
    EXPECT_TRUE(reference->getProperty("call").identical(function));
    EXPECT_TRUE(reference->getProperty("callFunction").identical(function));
    EXPECT_TRUE(reference->getProperty("target").isUndefined());
    for (const char* name : {"call", "argument", "target", "callFunction"}) {
        EXPECT_TRUE(reference->hasProperty(name)) << name;
    }
    // Writing this property is ignored, since its value is worked out from the call; setting
    // "call" below is what changes it.
    reference->setProperty("callFunction", 5);
    EXPECT_TRUE(reference->getProperty("callFunction").identical(function));
    reference->setProperty("argument", 9);
    EXPECT_EQ(reference->getProperty("argument").text(), "9");
    const DynValue other = recorder();
    reference->setProperty("call", other);
    EXPECT_EQ(reference->callFunction(), other.functionRef());
}

// getFunctionWith puts each extra argument in front in turn, so "a" then "b" before "x" gives
// "b,a,x". getFunctionFrom appends them in order and gives "x,a,b". Call and target are carried
// over.
TEST_F(LuFunctionTest, DerivedReferencesCopyTheBoundArguments) {
    auto target = std::make_shared<PlainObject>("PlaLayer");
    auto original = LuFunction::create("run", DynValue::list({"x"}), target);
    auto with = LuFunction::getFunctionWith(*original, {"a", "b"});
    auto from = LuFunction::getFunctionFrom(*original, {"a", "b"});
    EXPECT_EQ(DynValue(with->argument()).text(), "b,a,x");
    EXPECT_EQ(DynValue(from->argument()).text(), "x,a,b");
    EXPECT_EQ(DynValue(original->argument()).text(), "x");
    for (const auto& derived : {with, from}) {
        EXPECT_TRUE(derived->call().identical(original->call()));
        EXPECT_TRUE(derived->target().identical(original->target()));
        // The lists must be distinct objects, or extending a derived reference would alter the
        // original, whose text is still "x".
        EXPECT_NE(derived->argument(), original->argument());
    }
    EXPECT_EQ(DynValue(LuFunction::getFunctionFrom(*original)->argument()).text(), "x");
}

TEST_F(LuFunctionTest, KeyCallVisitsEntryValuesOrLeaves) {
    const DynValue nested = DynValue::bag({{"d", 2}});
    const DynValue bag = DynValue::bag({{"a", 1}, {"b", nested}});
    dyn::List seen;
    const DynValue collect = makeFunction([&seen](DynValue value) { seen.push_back(value); });

    LuFunction::forEachKeyCall(bag, collect);
    ASSERT_EQ(seen.size(), 2u);
    // The order in which a bag's entries are visited is not relied on, so the test first finds
    // where the nested bag landed.
    const bool nestedFirst = seen[0].isBag();
    EXPECT_TRUE(seen[nestedFirst ? 0 : 1].identical(nested));
    EXPECT_EQ(seen[nestedFirst ? 1 : 0].number(), 1);

    seen.clear();
    LuFunction::forEachKeyCall(bag, collect, true);
    ASSERT_EQ(seen.size(), 2u);
    // With recursion the nested bag is replaced by its leaf: the values are 1 and 2 in either
    // order, and the sum checks both.
    EXPECT_EQ(seen[0].number() + seen[1].number(), 3);
}

TEST_F(LuFunctionTest, KeyCallPassesNonBagsWholeAndNullLeaves) {
    dyn::List seen;
    const DynValue collect = makeFunction([&seen](DynValue value) { seen.push_back(value); });
    const DynValue list = DynValue::list({1, 2});
    // Recursion opens bags only. A list is handed over whole, in one call, rather than element by
    // element.
    LuFunction::forEachKeyCall(list, collect, true);
    LuFunction::forEachKeyCall(DynValue::bag({{"n", DynValue::null()}}), collect, true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].identical(list));
    EXPECT_TRUE(seen[1].isNull());
}

TEST_F(LuFunctionTest, RecursiveKeyCallReportsABagThatHoldsItself) {
    DynValue loop = DynValue::bag({{"leaf", 1}});
    // Makes the bag contain itself, which would send an unguarded recursive walk round forever.
    // The leaf is still visited once and the loop is reported.
    loop.asBag().set("self", loop);
    dyn::List seen;
    LuFunction::forEachKeyCall(
        loop, makeFunction([&seen](DynValue value) { seen.push_back(value); }), true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].number(), 1);
    EXPECT_TRUE(runtime.logContains("Erreur dans la fonction forEachKeyCall() de LuFunction"));
    // Breaks the cycle, so that the bag no longer holds a reference to itself when the test ends.
    loop.asBag().clear();
}

// root -> a (-> a1, shape), shape, b (-> b1 -> b11)
class ChildWalkTest : public LuFunctionTest {
protected:
    void SetUp() override {
        root = std::make_shared<TreeNode>("root", calls);
        auto a = root->add("a");
        a->add("a1");
        a->add("aShape", true);
        // The child under the shape is an ordinary node, so its absence from the results shows
        // that a skipped shape hides its whole subtree.
        root->add("shape", true)->add("underShape");
        root->add("b")->add("b1")->add("b11");
    }

    // Records the element passed as argument, unlike "mark", which records the node it is run on.
    DynValue nameRecorder() {
        return makeFunction(
            [this](DynValue element) { calls.push_back(element.as<TreeNode>()->name()); });
    }

    std::shared_ptr<TreeNode> root;
};

TEST_F(ChildWalkTest, ChildCallGoesDepthFirstAndSkipsVectorShapes) {
    // The start element is not visited itself: the walk begins at its children and finishes the
    // branch of "a" before moving on to "b".
    LuFunction::forEachChildCall(nameRecorder(), root, true);
    EXPECT_EQ(calls, (CallLog{"a", "a1", "b", "b1", "b11"}));
}

TEST_F(ChildWalkTest, ChildCallWithoutRecursionStopsAtTheDirectChildren) {
    LuFunction::forEachChildCall(nameRecorder(), root);
    EXPECT_EQ(calls, (CallLog{"a", "b"}));
}

TEST_F(ChildWalkTest, ChildCallOnAnElementWithoutChildrenCallsNothing) {
    LuFunction::forEachChildCall(nameRecorder(), std::make_shared<TreeNode>("leaf", calls), true);
    // A number is no display element and counts as having no children, so nothing is called.
    LuFunction::forEachChildCall(nameRecorder(), 5, true);
    EXPECT_TRUE(calls.empty());
}

// Unlike forEachChildCall, this walk includes the start element. It points the one reference at
// each element in turn, so the caller's reference is changed and afterwards still targets the last
// element visited, "b11".
TEST_F(ChildWalkTest, ChildCallByRunsTheOperationOnTheStartAndEveryDescendant) {
    auto reference = LuFunction::create("mark");
    LuFunction::forEachChildCallBy(reference, root, true);
    EXPECT_EQ(calls, (CallLog{"root", "a", "a1", "b", "b1", "b11"}));
    EXPECT_EQ(reference->target().as<TreeNode>()->name(), "b11");
}

TEST_F(ChildWalkTest, ChildCallByWrapsAnOperationNameAndHonoursRecursion) {
    // A bare name is accepted here because the walk supplies the targets. Without recursion it
    // covers the start and its direct children, still leaving out the shape.
    LuFunction::forEachChildCallBy("mark", root);
    EXPECT_EQ(calls, (CallLog{"root", "a", "b"}));
}

} // namespace
