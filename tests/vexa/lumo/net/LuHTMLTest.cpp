#include "vexa/lumo/net/LuHTML.h"

#include "support/ErrorReports.h"
#include "support/TestRuntime.h"
#include "base/object/FunctionValue.h"
#include "base/object/StaticReset.h"

#include <gtest/gtest.h>

namespace {

// The name list is stored like a variable: this one string serves as both its area and its key.
const std::string KEYS = LuHTML::KEY_LIST;

class LuHTMLTest : public testing::Test {
protected:
    // LuHTML is called through static functions, so state could outlive a test. GoogleTest runs
    // this before destroying the fixture, so the reset happens while runtime_ still exists.
    void TearDown() override { StaticReset::resetAll(); }

    TestStorage& storage() { return runtime_.storage(); }
    // The key list as stored on the device, as texts.
    std::vector<std::string> deviceKeyList() {
        std::vector<std::string> names;
        const DynValue list = storage().deviceValue(KEYS, KEYS);
        // ASSERT_TRUE cannot be used in a function that returns a value, so the check is repeated
        // as a condition to keep asList() from running on something else.
        EXPECT_TRUE(list.isList()) << list.text();
        if (list.isList()) {
            for (const DynValue& name : list.asList()) {
                names.push_back(name.text());
            }
        }
        return names;
    }

    TestRuntime runtime_;
};

TEST_F(LuHTMLTest, NeverWrittenFalseAndNullAgain) {
    EXPECT_TRUE(LuHTML::getShareVar("hasMedia").isNull());
    LuHTML::setShareVar("hasMedia", false);
    const DynValue stored = LuHTML::getShareVar("hasMedia");
    ASSERT_TRUE(stored.isBoolean());
    EXPECT_FALSE(stored.boolean());
    // The device must hold a real boolean, so that a stored false stays distinct from a variable
    // never written.
    EXPECT_TRUE(storage().deviceValue("hasMedia", "hasMedia").isBoolean());

    LuHTML::setShareVar("hasMedia", DynValue::null());
    EXPECT_TRUE(LuHTML::getShareVar("hasMedia").isNull());
    // A null value keeps the name listed.
    EXPECT_EQ(deviceKeyList(), std::vector<std::string>{"hasMedia"});
}

TEST_F(LuHTMLTest, EachWriteListsItsNameOnceThenReachesTheDeviceAfterTheList) {
    LuHTML::setShareVar("word1", "chat");
    EXPECT_EQ(deviceKeyList(), std::vector<std::string>{"word1"});
    LuHTML::setShareVar("word2", "lune");
    // Rewriting word1 changes its value but not the list, so this call flushes one area where the
    // two before it flushed two each: five entries for three writes. The name also keeps its first
    // position.
    LuHTML::setShareVar("word1", "soleil");
    EXPECT_EQ(deviceKeyList(), (std::vector<std::string>{"word1", "word2"}));
    EXPECT_EQ(storage().deviceValue("word1", "word1").text(), "soleil");
    // The list reaches the device before the value; a list that did not change is not written
    // again.
    EXPECT_EQ(storage().flushedAreas(),
              (std::vector<std::string>{KEYS, "word1", KEYS, "word2", "word1"}));

    const DynValue listed = LuHTML::listShareVar();
    ASSERT_TRUE(listed.isList());
    EXPECT_EQ(listed.text(), "word1,word2");
}

TEST_F(LuHTMLTest, StartingContentIsReadAndTheListGrowsFromIt) {
    // The device is filled before the first LuHTML call, as if an earlier run had left this
    // content.
    storage().setDeviceValue("media", "media", "un film");
    storage().setDeviceValue(KEYS, KEYS, DynValue::list({"media"}));
    EXPECT_EQ(LuHTML::getShareVar("media").text(), "un film");
    LuHTML::setShareVar("word1", "chat");
    EXPECT_EQ(deviceKeyList(), (std::vector<std::string>{"media", "word1"}));
}

TEST_F(LuHTMLTest, AStoredListThatIsNoListReadsAsEmpty) {
    // A plain text sits where the list belongs; it must not be taken for a list of one name.
    storage().setDeviceValue(KEYS, KEYS, "word1");
    const DynValue listed = LuHTML::listShareVar();
    ASSERT_TRUE(listed.isList());
    EXPECT_TRUE(listed.asList().empty());
}

TEST_F(LuHTMLTest, AddListShareVarExtendsTheCurrentListAndWritesItBack) {
    const DynValue current = LuHTML::listShareVar();
    const DynValue returned = LuHTML::addListShareVar("a");
    // The very same list object comes back, not a copy, which is why the variable current, fetched
    // before any name was added, reads "a,b" below.
    EXPECT_TRUE(returned.identical(current));
    LuHTML::addListShareVar("b");
    LuHTML::addListShareVar("a");
    EXPECT_EQ(current.text(), "a,b");
    EXPECT_EQ(deviceKeyList(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(LuHTMLTest, RemoveAllOnAFreshDeviceWritesAnEmptyListAndNothingElse) {
    LuHTML::removeAllShareVar();
    // deviceKeys() maps each area to its keys, so the single entry proves that no variable area
    // was created.
    EXPECT_EQ(storage().deviceKeys(),
              (std::map<std::string, std::vector<std::string>>{{KEYS, {KEYS}}}));
    EXPECT_TRUE(deviceKeyList().empty());
}

TEST_F(LuHTMLTest, RemoveAllNullsEveryListedVariableAndEmptiesTheList) {
    LuHTML::setShareVar("word1", "chat");
    LuHTML::setShareVar("word2", "lune");
    LuHTML::setShareVar("hasMedia", true);
    LuHTML::removeAllShareVar();
    for (const char* name : {"word1", "word2", "hasMedia"}) {
        EXPECT_TRUE(LuHTML::getShareVar(name).isNull()) << name;
        // The entries stay on the device holding null; they do not go back to undefined, which is
        // what an entry never written gives.
        EXPECT_TRUE(storage().deviceValue(name, name).isNull()) << name;
    }
    EXPECT_TRUE(deviceKeyList().empty());
    EXPECT_TRUE(LuHTML::listShareVar().asList().empty());
    // The list added to afterwards starts from nothing.
    LuHTML::addListShareVar("media");
    EXPECT_EQ(deviceKeyList(), std::vector<std::string>{"media"});
}

TEST_F(LuHTMLTest, ValuesComeBackAsCopiesOfWhatWasWritten) {
    const DynValue bag = DynValue::bag(
        {{"z", 1}, {"a", DynValue::list({"x", true, DynValue::null(), 2.5})}, {"m", "texte"}});
    LuHTML::setShareVar("bag", bag);
    // Changing the caller's bag after the write must not reach the stored value: z still reads 1
    // below, not 99.
    bag.asBag().set("z", 99);
    const DynValue back = LuHTML::getShareVar("bag");
    ASSERT_TRUE(back.isBag());
    EXPECT_FALSE(back.identical(bag));
    EXPECT_EQ(back.get("z").number(), 1);
    const DynValue list = back.get("a");
    ASSERT_TRUE(list.isList());
    ASSERT_EQ(list.asList().size(), 4u);
    EXPECT_EQ(list.asList()[0].text(), "x");
    EXPECT_TRUE(list.asList()[1].isBoolean());
    EXPECT_TRUE(list.asList()[2].isNull());
    EXPECT_EQ(list.asList()[3].number(), 2.5);
    // Keys must come back in the order they were written, z, a, m, and not sorted.
    std::vector<std::string> keys;
    for (const auto& entry : back.asBag()) {
        keys.push_back(entry.first);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
}

TEST_F(LuHTMLTest, AValueTheStorageCannotKeepIsReportedAndNothingIsWritten) {
    // The list contains itself, a cycle that would keep it alive, so the test empties it at the
    // end.
    const DynValue selfHolding = DynValue::list({1});
    selfHolding.asList().push_back(selfHolding);
    // In the text case, byte E9 announces a multi-byte UTF-8 sequence, but the string ends there,
    // which makes it invalid.
    const std::vector<std::pair<const char*, DynValue>> CASES = {
        {"function", DynValue(makeFunction([] {}))},
        {"function in a bag", DynValue::bag({{"call", DynValue(makeFunction([] {}))}})},
        {"stage", DynValue(runtime_.stage())},
        {"NaN", std::nan("")},
        {"infinity in a list", DynValue::list({1, HUGE_VAL})},
        {"not UTF-8", std::string("caf\xe9")},
        {"holds itself", selfHolding},
    };
    // A good value is stored first so that each pass can show that a refused write leaves the old
    // one in place.
    LuHTML::setShareVar("word1", "chat");
    for (const auto& [name, value] : CASES) {
        runtime_.clearLog();
        // Flushes add up across passes, so each pass compares with its own starting count.
        const std::size_t flushes = storage().flushedAreas().size();
        LuHTML::setShareVar("word1", value);
        LuHTML::setShareVar("fresh", value);
        EXPECT_EQ(LuHTML::getShareVar("word1").text(), "chat") << name;
        EXPECT_TRUE(LuHTML::getShareVar("fresh").isNull()) << name;
        EXPECT_EQ(storage().flushedAreas().size(), flushes) << name;
        const auto reports = errorReports(runtime_.logLines());
        // One report for word1 and one for fresh. The assertion stops the test before reports[0]
        // could be read from an empty result.
        ASSERT_EQ(reports.size(), 2u) << name;
        EXPECT_EQ(reports[0][0], "Erreur dans la fonction setShareVar() de LuHTML") << name;
        EXPECT_EQ(reports[0][1], "La variable « word1 » n'est pas enregistrée :") << name;
    }
    // The name fresh is absent, so a refused value does not get its name listed either.
    EXPECT_EQ(deviceKeyList(), std::vector<std::string>{"word1"});
    selfHolding.asList().clear(); // lets the list go
}

TEST_F(LuHTMLTest, VariablesSetTogetherAreListedThenReachTheDeviceInOneFlush) {
    LuHTML::setShareVar("word1", "chat");
    LuHTML::setShareVars({{"word1", "chat"}, {"media", "un film"}});
    EXPECT_EQ(deviceKeyList(), (std::vector<std::string>{"word1", "media"}));
    // The last flush holds both variables and not the list, which therefore went out earlier. The
    // areas appear as media, word1 although word1 was passed first.
    EXPECT_EQ(storage().flushes().back(), (std::vector<std::string>{"media", "word1"}));
    EXPECT_EQ(LuHTML::getShareVar("media").text(), "un film");

    // One value the storage cannot keep refuses them all.
    runtime_.clearLog();
    const std::size_t flushes = storage().flushes().size();
    // word2 is valid by itself, yet it must stay null because media is refused in the same call.
    LuHTML::setShareVars({{"word2", "lune"}, {"media", DynValue(makeFunction([] {}))}});
    EXPECT_EQ(storage().flushes().size(), flushes);
    EXPECT_TRUE(LuHTML::getShareVar("word2").isNull());
    const auto reports = errorReports(runtime_.logLines());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][0], "Erreur dans la fonction setShareVars() de LuHTML");
    EXPECT_EQ(reports[0][1], "La variable « media » n'est pas enregistrée :");
}

TEST_F(LuHTMLTest, AFailedFlushKeepsTheValueForThisRun) {
    storage().setFlushesFail(true);
    LuHTML::setShareVar("word1", "chat");
    EXPECT_EQ(LuHTML::getShareVar("word1").text(), "chat");
    // Undefined, not null: nothing reached the device, while LuHTML still answers "chat" from what
    // it kept.
    EXPECT_TRUE(storage().deviceValue("word1", "word1").isUndefined());
    // Once the device takes writes again, the next flush carries what was kept.
    storage().setFlushesFail(false);
    LuHTML::setShareVar("word2", "lune");
    LuHTML::setShareVar("word1", "chat");
    EXPECT_EQ(storage().deviceValue("word1", "word1").text(), "chat");
}

TEST_F(LuHTMLTest, OpenUrlPutsHttpInFrontOnlyWhereNeeded) {
    // An empty opened text means that no address may be opened; path is a DynValue so that a case
    // can pass no value at all.
    struct Case {
        DynValue path;
        bool absolute;
        std::string opened;
    };
    const std::vector<Case> CASES = {
        {"example.org/page", true, "http://example.org/page"},
        {"http://example.org", true, "http://example.org"},
        {"https://example.org", true, "https://example.org"},
        {"see http://example.org", true, ""}, // holds "http://": unchanged, then refused
        {"example.org", false, ""},           // no prefix, no scheme: refused
        {"https://example.org/a", false, "https://example.org/a"},
        {DynValue(), true, LuHTML::urlDefault},
    };
    for (const Case& entry : CASES) {
        // Opened addresses accumulate, so they are cleared to leave only this case's result.
        runtime_.web().clear();
        LuHTML::openUrl(entry.path, "_blank", entry.absolute);
        const std::vector<std::string> expected =
            entry.opened.empty() ? std::vector<std::string>{} : std::vector{entry.opened};
        EXPECT_EQ(runtime_.web().openedAddresses(), expected) << entry.path.text();
    }
}

TEST_F(LuHTMLTest, SendToJSOpensNothingAndReportsTheTarget) {
    LuHTML::sendToJS("navigate", {"alert(", "1)"});
    EXPECT_TRUE(runtime_.web().openedAddresses().empty());
    // Nothing is refused either, so the call ends before any address is tried; the log report is
    // its only trace.
    EXPECT_TRUE(runtime_.web().refusedAddresses().empty());
    const auto reports = errorReports(runtime_.logLines());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0],
              (std::vector<std::string>{"Erreur dans la fonction sendToJS() de LuHTML",
                                        "Le code ne peut être lancé car le target « navigate » "
                                        "n'a pas été reconnu ou ne peut supporter un loadURL()."}));
}

TEST_F(LuHTMLTest, HostOperationsGiveNothing) {
    EXPECT_TRUE(LuHTML::getHostVar("id", DynValue(runtime_.stage())).isUndefined());
    LuHTML::allowDomain({"http://www.example.org"});
    LuHTML::applyFocus("zibbo");
    EXPECT_TRUE(runtime_.web().openedAddresses().empty());
    // Unlike sendToJS(), these calls leave no report in the log.
    EXPECT_TRUE(runtime_.logLines().empty());
}

} // namespace
