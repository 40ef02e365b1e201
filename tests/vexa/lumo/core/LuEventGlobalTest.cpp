#include "vexa/lumo/core/FrameLoopFixture.h"
#include "base/object/FunctionValue.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class LuEventGlobalTest : public FrameLoopFixture {
protected:
    // Adds a handler noting `name` to `group`; returns its id.
    std::string addNoting(std::string name, std::string_view group = "global",
                          std::string_view id = "") {
        // An empty id asks the hub to generate one. A group that does not exist yet is created by
        // the call.
        return LuEvent::addGlobalEvent(noteName(order, std::move(name)), "enterFrame", group, id);
    }

    // Names in the order in which their handlers ran. Tests with several phases clear it in
    // between.
    std::vector<std::string> order;
};

// The number in a generated id is the count of earlier additions to that group. An addition with
// an id of its own counts too, so "c" gets _2 and _1 is never given out. A new group starts again
// at _0.
TEST_F(LuEventGlobalTest, GeneratedIdsCountEveryAdditionOfTheGroup) {
    EXPECT_EQ(addNoting("a"), "_0");
    EXPECT_EQ(addNoting("b", "global", "mine"), "mine");
    EXPECT_EQ(addNoting("c"), "_2");
    EXPECT_EQ(addNoting("d", "other"), "_0");
    EXPECT_TRUE(LuEvent::isGlobalEvent("enterFrame", "_2"));
    EXPECT_TRUE(LuEvent::isGlobalEvent("enterFrame", "_0", "other"));
    EXPECT_FALSE(LuEvent::isGlobalEvent("enterFrame", "_1"));
    // Ids belong to one event as well as to one group.
    EXPECT_FALSE(LuEvent::isGlobalEvent("mouseDown", "_0"));
}

// Registration alternates between the groups, yet the whole global group runs before scene because
// it was created first.
TEST_F(LuEventGlobalTest, HandlersRunByGroupCreationThenRegistration) {
    addNoting("g1");
    addNoting("s1", "scene");
    addNoting("g2");
    addNoting("s2", "scene");
    step();
    EXPECT_THAT(order, ElementsAre("g1", "g2", "s1", "s2"));
}

TEST_F(LuEventGlobalTest, SharedIdIsRemovedForBothEntries) {
    addNoting("a", "global", "twin");
    addNoting("b", "global", "twin");
    addNoting("c");
    // An empty call matches on the id alone, so both entries go.
    LuEvent::removeGlobalEvent("enterFrame", {}, "twin");
    EXPECT_FALSE(LuEvent::isGlobalEvent("enterFrame", "twin"));
    step();
    EXPECT_THAT(order, ElementsAre("c"));
}

TEST_F(LuEventGlobalTest, SharedIdStaysLiveWhileOneOfItsEntriesLives) {
    const DynValue first = noteName(order, "a");
    LuEvent::addGlobalEvent(first, "enterFrame", "global", "twin");
    addNoting("b", "global", "twin");
    // With a call and an id given, both have to match. The second entry shares the id but has
    // another call, so it stays and keeps the id live.
    LuEvent::removeGlobalEvent("enterFrame", first, "twin");
    EXPECT_TRUE(LuEvent::isGlobalEvent("enterFrame", "twin"));
    step();
    EXPECT_THAT(order, ElementsAre("b"));
}

TEST_F(LuEventGlobalTest, RemovalMatchesCallsByIdentity) {
    const dyn::FunctionRef body = makeFunction([this]() { order.push_back("f"); });
    const DynValue reference = DynValue(LuFunction::create(DynValue(body)));
    LuEvent::addGlobalEvent(reference, "enterFrame");
    // Another wrapper around the same body is not the same call, so this removes nothing and the
    // handler still runs in the next step. A caller has to keep the value it registered to be able
    // to remove it by call.
    LuEvent::removeGlobalEvent("enterFrame", DynValue(LuFunction::create(DynValue(body))));
    step();
    EXPECT_THAT(order, ElementsAre("f"));
    LuEvent::removeGlobalEvent("enterFrame", reference);
    step();
    EXPECT_THAT(order, ElementsAre("f"));
}

// Entries P, Q, R of one group; which of them the delivery's first handler removes.
struct RemovalCase {
    const char* label;
    // Ids that P removes while it runs, in this order.
    std::vector<std::string> removed;
    // What the delivery in which the removal happens still reaches.
    std::vector<std::string> firstDelivery;
};

class RemovalDuringDeliveryTest : public LuEventGlobalTest,
                                  public ::testing::WithParamInterface<RemovalCase> {};

// The walk goes by position over the live list, and a removal moves the later entries forward. If
// P removes itself, Q slides to position 0 while the walk goes on to 1, so R runs and Q misses
// this delivery. If P and Q both go, R slides to position 0 and is missed as well.
TEST_P(RemovalDuringDeliveryTest, TheEntryBehindARemovedOneLosesTheDelivery) {
    const RemovalCase& removal = GetParam();
    bool removedOnce = false;
    LuEvent::addGlobalEvent(DynValue(makeFunction([&]() {
                                order.push_back("P");
                                // P survives two of the four cases and runs again in the second
                                // delivery. The flag keeps the removal to the first.
                                if (!removedOnce) {
                                    removedOnce = true;
                                    for (const std::string& id : removal.removed) {
                                        LuEvent::removeGlobalEvent("enterFrame", {}, id);
                                    }
                                }
                            })),
                            "enterFrame", "global", "P");
    addNoting("Q", "global", "Q");
    addNoting("R", "global", "R");
    step();
    EXPECT_EQ(order, removal.firstDelivery);
    order.clear();
    step();
    // From the next delivery on nothing is missed: the survivors run in their registered order.
    std::vector<std::string> second;
    for (const char* name : {"P", "Q", "R"}) {
        if (std::find(removal.removed.begin(), removal.removed.end(), name) ==
            removal.removed.end()) {
            second.push_back(name);
        }
    }
    EXPECT_EQ(order, second);
}

// Removing Q or R costs no other entry its turn, since P has already run and R moves into the
// place the walk visits next.
INSTANTIATE_TEST_SUITE_P(Walk, RemovalDuringDeliveryTest,
                         ::testing::Values(RemovalCase{"itself", {"P"}, {"P", "R"}},
                                           RemovalCase{"theNextOne", {"Q"}, {"P", "R"}},
                                           RemovalCase{"theLastOne", {"R"}, {"P", "Q"}},
                                           RemovalCase{"itselfAndTheNext", {"P", "Q"}, {"P"}}),
                         [](const auto& info) { return std::string(info.param.label); });

// The same shift seen through frame numbers: q loses frame 1 and joins in frame 2, while r gets
// both.
TEST_F(LuEventGlobalTest, SelfRemovalMakesOnlyTheNextEntryWait) {
    std::vector<int> q;
    std::vector<int> r;
    LuEvent::addGlobalEvent(
        DynValue(makeFunction([]() { LuEvent::removeGlobalEvent("enterFrame", {}, "P"); })),
        "enterFrame", "global", "P");
    LuEvent::addGlobalEvent(noteFrame(q), "enterFrame");
    LuEvent::addGlobalEvent(noteFrame(r), "enterFrame");
    step(2);
    EXPECT_THAT(q, ElementsAre(2));
    EXPECT_THAT(r, ElementsAre(1, 2));
}

TEST_F(LuEventGlobalTest, AnEntryAddedDuringItsGroupsTurnWaitsUnlessRoomWasMade) {
    addNoting("A", "global", "A");
    LuEvent::addGlobalEvent(DynValue(makeFunction([this]() {
                                order.push_back("B");
                                addNoting("late");
                            })),
                            "enterFrame", "global", "B");
    // The number of entries to visit is taken when the group's turn begins. It is 2 here, so the
    // entry added at position 2 waits.
    step();
    EXPECT_THAT(order, ElementsAre("A", "B"));

    // One entry removed earlier in the delivery lets the first of the added ones in.
    order.clear();
    LuEvent::removeAllGlobalEvents("enterFrame");
    LuEvent::addGlobalEvent(DynValue(makeFunction([this]() {
                                order.push_back("A");
                                LuEvent::removeGlobalEvent("enterFrame", {}, "A");
                                addNoting("late1");
                                addNoting("late2");
                            })),
                            "enterFrame", "global", "A");
    addNoting("B", "global", "B");
    // The turn again begins with 2 entries. A removes itself and adds two, leaving B, late1 and
    // late2. Position 1 is now late1, and the walk stops there. B was passed over by the shift and
    // late2 lies beyond the count.
    step();
    EXPECT_THAT(order, ElementsAre("A", "late1"));
    order.clear();
    step();
    EXPECT_THAT(order, ElementsAre("B", "late1", "late2"));
}

// The set of groups is settled when the delivery starts, unlike the entries of a group, which can
// change during its turn.
TEST_F(LuEventGlobalTest, AGroupCreatedDuringADeliveryWaitsForTheNext) {
    bool added = false;
    LuEvent::addGlobalEvent(DynValue(makeFunction([&]() {
                                order.push_back("first");
                                // The handler runs in both deliveries, so without the flag a
                                // second entry would be added.
                                if (!added) {
                                    added = true;
                                    addNoting("new", "later");
                                }
                            })),
                            "enterFrame");
    step();
    EXPECT_THAT(order, ElementsAre("first"));
    step();
    EXPECT_THAT(order, ElementsAre("first", "first", "new"));
}

TEST_F(LuEventGlobalTest, SwitchedOffGroupKeepsItsEntriesSilent) {
    addNoting("g");
    addNoting("s", "scene");
    // Switching a group off keeps its entries and their order. Only the delivery passes them over,
    // so nothing has to be registered again.
    LuEvent::changeEventGlobalGroup("enterFrame", "scene", false);
    step(3);
    EXPECT_THAT(order, ElementsAre("g", "g", "g"));
    LuEvent::changeEventGlobalGroup("enterFrame", "scene", true);
    order.clear();
    step();
    EXPECT_THAT(order, ElementsAre("g", "s"));
}

// The first handler switches off its own group and the one after it. Its own turn has already
// begun, so a2 still runs. Group b has not been reached yet and is skipped. In the next delivery
// both are off.
TEST_F(LuEventGlobalTest, TheGroupFlagIsReadOnceWhenItsTurnBegins) {
    LuEvent::addGlobalEvent(DynValue(makeFunction([this]() {
                                order.push_back("a1");
                                LuEvent::changeEventGlobalGroup("enterFrame", "global", false);
                                LuEvent::changeEventGlobalGroup("enterFrame", "b", false);
                            })),
                            "enterFrame");
    addNoting("a2");
    addNoting("b1", "b");
    step();
    EXPECT_THAT(order, ElementsAre("a1", "a2"));
    order.clear();
    step();
    EXPECT_THAT(order, IsEmpty());
}

TEST_F(LuEventGlobalTest, GroupsMoveInTheForwardingOrder) {
    addNoting("g");
    addNoting("a", "a");
    addNoting("scene", "scene");
    // Position 0 puts the group in front of the others. A position past the end, such as 10 with
    // three groups, puts it last.
    LuEvent::changeEventGlobalGroup("enterFrame", "scene", true, 0);
    step();
    EXPECT_THAT(order, ElementsAre("scene", "g", "a"));
    order.clear();
    LuEvent::changeEventGlobalGroup("enterFrame", "scene", true, 10);
    step();
    EXPECT_THAT(order, ElementsAre("g", "a", "scene"));
}

TEST_F(LuEventGlobalTest, ANegativePositionCountsFromTheEndAndMinusOneMovesNothing) {
    addNoting("g");
    addNoting("a", "a");
    addNoting("b", "b");
    addNoting("c", "c");
    // Minus one means no move. Counted from the end like the other negative numbers, it would put
    // c in front of b.
    LuEvent::changeEventGlobalGroup("enterFrame", "c", true, -1);
    // The position is counted after the group is taken out: a, b and c remain, and 3 - 2 = 1
    // places global behind a.
    LuEvent::changeEventGlobalGroup("enterFrame", "global", true, -2);
    step();
    EXPECT_THAT(order, ElementsAre("a", "g", "b", "c"));
}

// Adding a group that already exists updates its options and keeps its entries, its id counter and
// its place. That is why the next id is _1 and why scene still runs after global once it is
// switched on again.
TEST_F(LuEventGlobalTest, GroupOptionsMergeWithoutMovingTheGroup) {
    addNoting("g");
    addNoting("s", "scene");
    DynValue options = DynValue::bag({{"active", false}});
    LuEvent::addGlobalEventGroup("scene", "enterFrame", options);
    EXPECT_EQ(options.get("idNumber").toNumber(), 1); // the old counter fills the new bag
    addNoting("g2");
    EXPECT_EQ(addNoting("s2", "scene"), "_1");
    step();
    EXPECT_THAT(order, ElementsAre("g", "g2"));
    // Without further arguments the call switches the group on and leaves it where it is.
    LuEvent::changeEventGlobalGroup("enterFrame", "scene");
    order.clear();
    step();
    EXPECT_THAT(order, ElementsAre("g", "g2", "s", "s2"));
}

// A group can be prepared before it has entries. Adding an entry later does not switch it on.
TEST_F(LuEventGlobalTest, AGroupCreatedInactiveStaysSilentUntilSwitchedOn) {
    for (const char* event : {"enterFrame", "mouseDown", "mouseUp", "mouseMove"}) {
        LuEvent::addGlobalEventGroup("scene", event, DynValue::bag({{"active", false}}));
    }
    addNoting("s", "scene");
    step();
    EXPECT_THAT(order, IsEmpty());
    LuEvent::changeEventGlobalGroup("enterFrame", "scene");
    step();
    EXPECT_THAT(order, ElementsAre("s"));
}

TEST_F(LuEventGlobalTest, SwitchedOffEntryIsPassedOver) {
    const DynValue call = noteName(order, "a");
    LuEvent::addGlobalEvent(call, "enterFrame");
    addNoting("b");
    // The entry is found by its call here and by its id below. Unlike a removal, switching off
    // keeps its place, so "a" runs before "b" again afterwards.
    LuEvent::changeEventGlobal("enterFrame", call, "", "global", false);
    step();
    EXPECT_THAT(order, ElementsAre("b"));
    LuEvent::changeEventGlobal("enterFrame", {}, "_0");
    step();
    EXPECT_THAT(order, ElementsAre("b", "a", "b"));
}

TEST_F(LuEventGlobalTest, OptionsAreFilledInThePassedBag) {
    // Defaults fill missing keys only. The 0 is present, so it stays and keeps the entry silent,
    // while the missing "conditional" becomes an empty list.
    DynValue options = DynValue::bag({{"active", 0}});
    LuEvent::addGlobalEvent(noteName(order, "a"), "enterFrame", "global", "", options);
    EXPECT_EQ(options.get("active").toNumber(), 0); // a present falsy value stays
    ASSERT_TRUE(options.get("conditional").isList());
    EXPECT_TRUE(options.get("conditional").asList().empty());
    step();
    EXPECT_THAT(order, IsEmpty());
    // The caller's bag is the entry's live state, so switching the entry on can be read from it.
    LuEvent::changeEventGlobal("enterFrame", {}, "_0");
    EXPECT_TRUE(options.get("active").truthy());
}

// The hub may not hold on to option values or to their positions in the bag, because the caller
// can change the bag between deliveries. Seven frames are stepped. Those with "active" off or with
// an unmet condition add nothing, which leaves four notes.
TEST_F(LuEventGlobalTest, OptionsAreReadFromTheCallersBagAtEveryDelivery) {
    std::vector<std::string> calls;
    const DynValue call(makeVariadicFunction([&calls](const dyn::List& arguments) {
        // Without "hasEvent" the handler gets no argument. With it the event object is the first
        // one, so the note tells which form was used.
        calls.push_back(arguments.empty() ? "plain" : arguments[0].get("type").text());
        return DynValue();
    }));
    auto element = std::make_shared<PlainObject>("Sprite");
    element->setProperty("visible", true);
    DynValue options = DynValue::bag();
    LuEvent::addGlobalEvent(call, "enterFrame", "global", "", options);
    // Entries the bag gains after the registration move the ones the hub read.
    options.asBag().set("target", element);
    step();
    options.asBag().set("active", false);
    step();
    options.asBag().set("active", true);
    options.asBag().set("hasEvent", true);
    step();
    options.asBag().remove("hasEvent");
    // The element has no name yet, so the condition fails and the next step is silent. Once the
    // name is set the call runs, without an argument again because "hasEvent" is gone.
    options.asBag().set("conditional",
                        DynValue::list({DynValue::bag({{"target", element}, {"value", "name"}})}));
    step();
    element->setProperty("name", "shown");
    step();
    // The bag given new contents as a whole, the same keys in other places.
    options.asBag() = PropertyBag({{"hasEvent", true}, {"conditional", 0}, {"active", false}});
    step();
    // The 0 stored under "conditional" counts as no condition, so switching the entry on is enough
    // for it to run with the event.
    options.asBag().set("active", true);
    step();
    EXPECT_THAT(calls, ElementsAre("plain", "enterFrame", "plain", "enterFrame"));
}

// Both conditions have to hold. The first has no "state", so a truthy "visible" is enough. The
// second wants "name" to equal "menu". The first step fails on "visible", the second on the name
// "x", and the third runs.
TEST_F(LuEventGlobalTest, ConditionsSkipTheEntryUntilTheyHold) {
    auto element = std::make_shared<PlainObject>("Sprite");
    element->setProperty("visible", false);
    element->setProperty("name", "x");
    LuEvent::addGlobalEvent(
        noteName(order, "a"), "enterFrame", "global", "",
        DynValue::bag(
            {{"conditional",
              DynValue::list(
                  {DynValue::bag({{"target", element}, {"value", "visible"}}),
                   DynValue::bag({{"target", element}, {"value", "name"}, {"state", "menu"}})})}}));
    step();
    element->setProperty("visible", true);
    step();
    element->setProperty("name", "menu");
    step();
    EXPECT_THAT(order, ElementsAre("a"));
}

TEST_F(LuEventGlobalTest, HasEventPassesTheRuntimesEventObject) {
    std::vector<std::string> types;
    LuEvent::addGlobalEvent(DynValue(makeFunction([&](DynValue event) {
                                types.push_back(event.get("type").text() + "@" +
                                                event.get("stageX").text());
                            })),
                            "mouseDown", "global", "", DynValue::bag({{"hasEvent", true}}));
    runtime.press(12, 34);
    // The release raises another event, so the handler registered for mouseDown is not called
    // again.
    runtime.release(12, 34);
    EXPECT_THAT(types, ElementsAre("mouseDown@12"));
}

// The event is passed as an argument to a function that takes none, so the call is refused and
// logged instead of being made without it. The option and the handler's parameters have to agree.
TEST_F(LuEventGlobalTest, HandlerOfNoParameterWithEventDataNeverRuns) {
    LuEvent::addGlobalEvent(noteName(order, "a"), "enterFrame", "global", "",
                            DynValue::bag({{"hasEvent", true}}));
    step(2);
    EXPECT_THAT(order, IsEmpty());
    EXPECT_TRUE(runtime.logContains("La fonction n'a pu se lancer correctement"));
}

TEST_F(LuEventGlobalTest, ForwardingCanBeSwitchedOffAsAWhole) {
    addNoting("a");
    // This switch covers the whole hub. The frame stepped meanwhile is lost and not delivered
    // later.
    LuEvent::isActive(false);
    step();
    LuEvent::isActive(true);
    step();
    EXPECT_THAT(order, ElementsAre("a"));
}

// The exception stops the delivery on the spot, so neither the rest of the group nor the later
// group runs in that frame. The failing entry is silent from then on, and the next two frames run
// the other three entries in order.
TEST_F(LuEventGlobalTest, AFailureEscapingAHandlerEndsTheDeliveryAndSwitchesItOff) {
    addNoting("before");
    LuEvent::addGlobalEvent(DynValue(makeFunction([]() { throw Failure("broken"); })), "enterFrame",
                            "global", "broken");
    addNoting("after", "global", "broken"); // sharing the id: only the failing one goes
    addNoting("other", "later");
    step();
    EXPECT_THAT(order, ElementsAre("before"));
    EXPECT_TRUE(runtime.logContains("Erreur dans la fonction forward() de LuEvent"));
    EXPECT_TRUE(runtime.logContains(
        "Le gestionnaire «broken» du groupe «global» de l'événement global enterFrame a échoué."));
    // The id is still known, since the second entry registered under it was left in place.
    EXPECT_TRUE(LuEvent::isGlobalEvent("enterFrame", "broken"));
    step(2);
    EXPECT_THAT(order,
                ElementsAre("before", "before", "after", "other", "before", "after", "other"));
}

TEST_F(LuEventGlobalTest, ReportsMissingEventsAndGroups) {
    // An event that was never defined cannot take handlers, and the empty string returned in place
    // of an id tells the caller so.
    EXPECT_EQ(LuEvent::addGlobalEvent(noteName(order, "a"), "touch"), "");
    EXPECT_TRUE(runtime.logContains("L'événement global touch n'a pas été définie."));
    // Removing and changing do not create a group as adding does. A wrong group name is logged and
    // nothing else happens.
    LuEvent::removeGlobalEvent("enterFrame", {}, "", "nowhere");
    EXPECT_TRUE(runtime.logContains(
        "Le groupe d'événement global enterFrame nommé «nowhere» n'existe pas."));
    LuEvent::changeEventGlobal("enterFrame", {}, "", "elsewhere");
    EXPECT_TRUE(runtime.logContains(
        "Le groupe d'événement global enterFrame nommé elsewhere n'existe pas."));
    LuEvent::changeEventGlobalGroup("enterFrame", "absent");
    EXPECT_TRUE(runtime.logContains("changeEventGlobalGroup() de LuEvent"));
    LuEvent::addGlobalEventGroup("scene", "swipe");
    EXPECT_TRUE(runtime.logContains("L'événement global swipe n'a pas été définie."));
}

TEST_F(LuEventGlobalTest, DefiningAnEventTwiceIsReported) {
    // The fixture has already defined this event. A second subscription to the stage would run
    // each handler twice per frame.
    LuEvent::defineGlobalEvent("enterFrame", DynValue(runtime.stage()));
    EXPECT_TRUE(runtime.logContains("L'événement global enterFrame a déjà été définie."));
    addNoting("a");
    step();
    EXPECT_THAT(order, ElementsAre("a")); // still one subscription
}

// Defining an event the hub does not know logs a message but still creates its record. Handlers
// can then be added and get ids, yet the hub does not pass on the event when the stage raises it.
TEST_F(LuEventGlobalTest, AnUnknownEventKeepsARecordThatNeverFires) {
    LuEvent::defineGlobalEvent("touch", DynValue(runtime.stage()));
    EXPECT_TRUE(
        runtime.logContains("L'événement global touch n'est pas calibré comme événement global."));
    EXPECT_EQ(LuEvent::addGlobalEvent(noteName(order, "t"), "touch"), "_0");
    runtime.stage()->dispatch("touch", DynValue());
    step();
    EXPECT_THAT(order, IsEmpty());
}

// Handlers are matched by the "target" in their options, across events and groups. The entry for
// the other element stays, although it shares the event and the group.
TEST_F(LuEventGlobalTest, RemoveAllEventsStopsTheTargetsHandlersOnly) {
    auto element = std::make_shared<PlainObject>("Sprite");
    auto other = std::make_shared<PlainObject>("Sprite");
    const DynValue own = DynValue::bag({{"target", element}});
    LuEvent::addGlobalEvent(noteName(order, "e1"), "enterFrame", "global", "", own);
    LuEvent::addGlobalEvent(noteName(order, "e2"), "enterFrame", "global", "",
                            DynValue::bag({{"target", element}}));
    LuEvent::addGlobalEvent(noteName(order, "o"), "enterFrame", "global", "",
                            DynValue::bag({{"target", other}}));
    LuEvent::addGlobalEvent(noteName(order, "e3"), "mouseMove", "scene", "",
                            DynValue::bag({{"target", element}}));
    LuEvent::removeAllEvents(DynValue(element));
    step();
    // The mouse move would run e3 if the removal had covered enterFrame alone.
    runtime.move(1, 1);
    EXPECT_THAT(order, ElementsAre("o"));
    EXPECT_FALSE(LuEvent::isGlobalEvent("enterFrame", "_0"));
    EXPECT_FALSE(LuEvent::isGlobalEvent("enterFrame", "_1"));
}

// A reset does more than empty the groups: it takes the hub's listener off the stage, so it no
// longer receives the frames at all.
TEST_F(LuEventGlobalTest, ResetLeavesTheStage) {
    addNoting("a");
    LuEvent::reset();
    step();
    EXPECT_THAT(order, IsEmpty());
    EXPECT_FALSE(runtime.stage()->hasListener("enterFrame"));
}

} // namespace
