/*
 * Exercises the listener registry of LuEvent against one named target. A test registers listeners
 * under an event type and an id, fires the event by dispatching straight on the target, and then
 * checks three records: what was heard, how many entries the registry counts, and what was logged.
 * Removal is tried by function, by id, by target and for all targets at once. Since dispatching
 * bypasses LuEvent, silence after a removal shows that the target itself has let go of the
 * listener.
 */
#include "vexa/lumo/core/FrameLoopFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// An object that keeps none of the properties it is given.
class SealedObject : public FrameworkObject {
public:
    std::string_view kindName() const override { return "Sealed"; }
    // Dropping the value means a later read cannot find event data stored on the object, which is
    // the case the sealed target test needs.
    void setProperty(std::string_view, const DynValue&) override {}
};

class LuEventLocalTest : public FrameLoopFixture {
protected:
    // The name matters to the id tests, because generated ids begin with it. The button already
    // exists here, as member initialisers run before the constructor body.
    LuEventLocalTest() { button->setProperty("name", "play"); }

    // A plain listener noting the type of the event it hears, after `label`.
    DynValue listener(std::string label) {
        // Each call makes a new function, so a test that wants to remove a listener by function
        // must keep the value it registered and pass that same one again.
        return DynValue(makeFunction([this, label](DynValue event) {
            heard.push_back(label + ":" + event.get("type").text());
        }));
    }
    void touch(const std::shared_ptr<PlainObject>& target) {
        auto event = std::make_shared<PlainObject>("Event");
        event->setProperty("type", "touch");
        target->dispatch("touch", DynValue(event));
    }

    std::shared_ptr<PlainObject> button = std::make_shared<PlainObject>("Button");
    std::vector<std::string> heard;
};

TEST_F(LuEventLocalTest, AListenerHearsTheTargetsEventUntilRemoved) {
    const DynValue call = listener("a");
    LuEvent::addEvent(DynValue(button), call, "touch");
    EXPECT_EQ(LuEvent::lengthEvents(), 1u);
    touch(button);
    LuEvent::removeEvent(DynValue(button), call, "touch");
    touch(button);
    EXPECT_THAT(heard, ElementsAre("a:touch"));
    EXPECT_EQ(LuEvent::lengthEvents(), 0u);
    EXPECT_FALSE(button->hasListener("touch"));
}

TEST_F(LuEventLocalTest, GeneratedIdsStartWithTheTargetsName) {
    // Ten zeros match the ten "00" groups of the expected id, which makes the otherwise random id
    // predictable.
    const std::vector<double> zeros(10, 0.0);
    runtime.setRandomValues(zeros);
    LuEvent::addEvent(DynValue(button), listener("a"), "touch");
    EXPECT_TRUE(LuEvent::isLocalEvent("touch", "play_00_00_00_00_00_00_00_00_00_00_"));
}

TEST_F(LuEventLocalTest, AnExplicitIdReplacesTheEarlierListener) {
    LuEvent::addEvent(DynValue(button), listener("first"), "touch", "main");
    // Same type and same id, so the entry is replaced rather than added: one touch is heard once,
    // by the second listener, and the count stays at 1.
    LuEvent::addEvent(DynValue(button), listener("second"), "touch", "main");
    touch(button);
    EXPECT_THAT(heard, ElementsAre("second:touch"));
    EXPECT_EQ(LuEvent::lengthEvents(), 1u);
    EXPECT_TRUE(LuEvent::isLocalEvent("touch", "main"));
}

TEST_F(LuEventLocalTest, ATakenGeneratedIdIsDrawnAgain) {
    const std::string key = "_00_00_00_00_00_00_00_00_00_00_";
    // Enough zeros for two ids of ten groups. The first draw gives "play" plus the key, which the
    // explicit id already holds, so a second draw is made and registered as the key alone.
    runtime.setRandomValues(std::vector<double>(20, 0.0));
    LuEvent::addEvent(DynValue(button), listener("a"), "touch", "play" + key);
    LuEvent::addEvent(DynValue(button), listener("b"), "touch");
    EXPECT_EQ(LuEvent::lengthEvents(), 2u);
    EXPECT_TRUE(LuEvent::isLocalEvent("touch", key)); // drawn again, without the name
    touch(button);
    EXPECT_THAT(heard, ElementsAre("a:touch", "b:touch"));
}

TEST_F(LuEventLocalTest, RemovalFindsTheEntryByItsTestCall) {
    // This function is never meant to run; it only serves as the identity by which the entry is
    // later found, in place of the listener itself.
    const DynValue identity = DynValue(makeFunction([]() {}));
    LuEvent::addEvent(DynValue(button), listener("a"), "touch", "",
                      DynValue::bag({{"callTest", identity}}));
    LuEvent::removeEvent(DynValue(button), identity, "touch");
    touch(button);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(LuEvent::lengthEvents(), 0u);
}

TEST_F(LuEventLocalTest, RemovingAListenerNeverAddedIsReported) {
    const DynValue call = listener("a");
    LuEvent::addEvent(DynValue(button), call, "touch");
    // Three near misses follow, each differing from the entry in one respect: the function, then
    // the target, then the event type. None may remove it.
    LuEvent::removeEvent(DynValue(button), listener("other"), "touch");
    // Another object of the same kind has the same text form, so its report reads exactly like the
    // button's although the target differs.
    auto elsewhere = std::make_shared<PlainObject>("Button");
    LuEvent::removeEvent(DynValue(elsewhere), call, "touch");
    LuEvent::removeEvent(DynValue(button), call, "release");
    const auto& lines = runtime.logLines();
    // Two and not three, because the third miss names "release" in its report and so does not
    // equal this line.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line == "L'évenement touch avec la cible [object Button]";
                            }),
              2);
    EXPECT_TRUE(runtime.logContains("n'a pas été trouvé pour la méthode "));
    EXPECT_EQ(LuEvent::lengthEvents(), 1u);
    touch(button);
    EXPECT_THAT(heard, ElementsAre("a:touch"));
}

TEST_F(LuEventLocalTest, RemovalByIdAndItsReport) {
    LuEvent::addEvent(DynValue(button), listener("a"), "touch", "main");
    LuEvent::removeEventById("touch", "main");
    EXPECT_FALSE(LuEvent::isLocalEvent("touch", "main"));
    touch(button);
    EXPECT_THAT(heard, IsEmpty());
    // The entry is already gone, so this second removal changes nothing and only logs that the id
    // was not found.
    LuEvent::removeEventById("touch", "main");
    EXPECT_TRUE(runtime.logContains("L'évenement touch à l'ID «main» est introuvable."));
}

TEST_F(LuEventLocalTest, AStoredCallRunsWithItsBoundArgumentsOnly) {
    std::vector<std::string> got;
    // The callee declares exactly two parameters and gets "x" and "y"; the dispatched event is not
    // passed along, unlike with addEvent.
    const DynValue call = DynValue(LuFunction::create(
        DynValue(makeFunction([&](DynValue a, DynValue b) { got.push_back(a.text() + b.text()); })),
        DynValue::list({"x", "y"})));
    LuEvent::addEventForCall(DynValue(button), call, "touch", "go");
    touch(button);
    EXPECT_THAT(got, ElementsAre("xy"));
    // The target keeps its own record of the entry in "localEvents", keyed by id, and removal has
    // to clear that record as well as stop the listening.
    const DynValue kept = button->getProperty("localEvents").get("go");
    ASSERT_TRUE(kept.isBag());
    EXPECT_TRUE(kept.get("call").identical(call));
    LuEvent::removeEventById("touch", "go");
    EXPECT_FALSE(button->getProperty("localEvents").get("go").isBag());
    touch(button);
    EXPECT_THAT(got, ElementsAre("xy"));
}

TEST_F(LuEventLocalTest, ATargetThatCannotKeepTheEntryIsReportedAndStillListened) {
    auto sealed = std::make_shared<SealedObject>();
    int calls = 0;
    LuEvent::addEventForCall(
        DynValue(sealed), DynValue(LuFunction::create(DynValue(makeFunction([&]() { ++calls; })))),
        "touch");
    EXPECT_TRUE(runtime.logContains("Tentative d'application d'un événement de type touch sur "
                                    "[object Sealed]"));
    EXPECT_TRUE(runtime.logContains(
        "L'élément n'est pas d'un type permettant une conservation des données événements."));
    // Failing to keep the data does not cancel the registration: the listener still runs and the
    // entry still counts.
    sealed->dispatch("touch", DynValue());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LuEvent::lengthEvents(), 1u);
}

TEST_F(LuEventLocalTest, RemoveAllEventsTakesOnlyTheTargetsEntries) {
    auto other = std::make_shared<PlainObject>("Button");
    LuEvent::addEvent(DynValue(button), listener("b1"), "touch");
    LuEvent::addEvent(DynValue(button), listener("b2"), "touch");
    LuEvent::addEvent(DynValue(button), listener("b3"), "release");
    LuEvent::addEvent(DynValue(other), listener("o"), "touch");
    // Counts go from 4 to 3 when only "release" is taken from the button, then to 1 when its two
    // "touch" entries go. The other button's entry stays, although it has the same kind and event
    // type.
    LuEvent::removeAllEvents(DynValue(button), "release");
    EXPECT_EQ(LuEvent::lengthEvents(), 3u);
    LuEvent::removeAllEvents(DynValue(button));
    EXPECT_EQ(LuEvent::lengthEvents(), 1u);
    touch(button);
    touch(other);
    EXPECT_THAT(heard, ElementsAre("o:touch"));
}

TEST_F(LuEventLocalTest, RemoveAllEventsForAllTargetsEmptiesTheRegistry) {
    auto other = std::make_shared<PlainObject>("Button");
    LuEvent::addEvent(DynValue(button), listener("b"), "touch");
    LuEvent::addEvent(DynValue(other), listener("o"), "touch");
    // Cleared so that the check for an empty log covers the mass removal alone.
    runtime.clearLog();
    LuEvent::removeAllEventsForAllTargets();
    EXPECT_EQ(LuEvent::lengthEvents(), 0u);
    EXPECT_THAT(runtime.logLines(), IsEmpty());
    touch(button);
    touch(other);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(LuEventLocalTest, AListenerMayRemoveItselfWhileItRuns) {
    // The entry is removed in the middle of its own delivery. That delivery must finish normally,
    // and the second touch must find no listener.
    LuEvent::addEvent(DynValue(button), DynValue(makeFunction([this](DynValue) {
                          heard.push_back("once");
                          LuEvent::removeEventById("touch", "self");
                      })),
                      "touch", "self");
    touch(button);
    touch(button);
    EXPECT_THAT(heard, ElementsAre("once"));
}

} // namespace
