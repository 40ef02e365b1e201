/*
 * Exercises the static LuText registry, which holds bags of strings by group, text name and
 * sub-group. The cases fill it through the add calls, read it back through getText, getGroup and
 * getString, and compare the French error reports found in the test runtime's log. A text also has
 * a current sub-group, which decides the bag getString gives; several cases check how it is
 * picked, changed or left alone. The parameterised suite runs the lookups first against a missing
 * group and then against a missing text.
 */
#include "vexa/lumo/display/LuText.h"

#include "support/ErrorReports.h"
#include "support/SameValue.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class LuTextTest : public testing::Test {
protected:
    // The registry is reached through static calls, so a group left behind could show up in the
    // next test. A test that uses a new group name must add it to this list. The body runs before
    // the runtime member is destroyed, so these calls still have a live runtime.
    ~LuTextTest() override {
        for (const char* group : {"texts", "menus", "other"}) {
            LuText::removeGroup(group);
        }
    }

    // The lines of the one report written since the last call, without its rules.
    std::vector<std::string> takeReport() {
        // Clearing the log after reading makes each call see only what was written since the one
        // before. More than one report fails the expectation, yet the first is still returned so
        // that the caller's comparison runs too.
        std::vector<std::vector<std::string>> reports = errorReports(runtime.logLines());
        runtime.clearLog();
        EXPECT_LE(reports.size(), 1u);
        return reports.empty() ? std::vector<std::string>{} : reports.front();
    }

    TestRuntime runtime;
};

TEST_F(LuTextTest, StoresStringsByGroupTextAndSubGroup) {
    LuText::addGroup("texts");
    LuText::add("text", "texts");
    LuText::addString("text", "texts", "fr", DynValue::bag({{"hello", "Bonjour"}}));
    LuText::addString("text", "texts", "en", DynValue::bag({{"hello", "Hello"}}));
    EXPECT_TRUE(runtime.logLines().empty());

    std::shared_ptr<LuTextList> text = LuText::getText("text", "texts");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->name(), "text");
    EXPECT_EQ(text->group(), LuText::getGroup("texts"));
    EXPECT_EQ(LuText::getGroup("texts")->info().name(), "texts");
    EXPECT_EQ(LuText::getGroup("texts")->listByName(), std::vector<std::string>{"text"});
    // Sub-groups are listed in the order they were set, not alphabetically.
    EXPECT_EQ(text->listByName(), (std::vector<std::string>{"fr", "en"}));

    // The first set sub-group becomes current when none was given.
    EXPECT_TRUE(
        sameValue(LuText::getString("text", "texts"), DynValue::bag({{"hello", "Bonjour"}})));
    EXPECT_EQ(text->actualSubGroup(), "fr");
    // The text has already settled on "fr", so this shows that the change replaces a pick made
    // earlier.
    LuText::changeAllSubGroup("texts", "en");
    EXPECT_TRUE(sameValue(LuText::getString("text", "texts"), DynValue::bag({{"hello", "Hello"}})));
    EXPECT_EQ(text->actualListByName(), std::vector<std::string>{"hello"});
}

TEST_F(LuTextTest, AddStringMergesAndTheSecondCallWins) {
    // No addGroup comes first: add works for a group that has not been created separately.
    LuText::add("text", "texts", "fr");
    LuText::addString("text", "texts", "fr", DynValue::bag({{"a", "1"}, {"b", "2"}}));
    // Key b is in both bags, so its "2" gives way to "3", while a from the first call and c from
    // the second both stay.
    LuText::addString("text", "texts", "fr", DynValue::bag({{"b", "3"}, {"c", "4"}}));
    EXPECT_TRUE(sameValue(LuText::getString("text", "texts"),
                          DynValue::bag({{"a", "1"}, {"b", "3"}, {"c", "4"}})));
}

TEST_F(LuTextTest, AddWithASubGroupMakesItCurrentAndEmpty) {
    LuText::add("text", "texts", "en");
    // Filling "fr" does not move the current sub-group away from "en", so getString still gives
    // the bag of "en", which exists but holds nothing.
    LuText::addString("text", "texts", "fr", DynValue::bag({{"a", "x"}}));
    EXPECT_TRUE(sameValue(LuText::getString("text", "texts"), DynValue::bag()));
}

TEST_F(LuTextTest, AddStringWithAnEmptySubGroupDoesNothingSilently) {
    LuText::add("text", "texts");
    LuText::addString("text", "texts", "", DynValue::bag({{"a", "x"}}));
    EXPECT_TRUE(runtime.logLines().empty());
    EXPECT_TRUE(LuText::getText("text", "texts")->listByName().empty());
    // With no sub-group to pick, the result is undefined, not an empty bag as for a sub-group that
    // exists without strings.
    EXPECT_TRUE(LuText::getString("text", "texts").isUndefined());
}

TEST_F(LuTextTest, AddStringWithoutABagCreatesAnEmptySubGroup) {
    LuText::add("text", "texts");
    LuText::addString("text", "texts", "de");
    EXPECT_TRUE(sameValue(LuText::getString("text", "texts"), DynValue::bag()));
}

TEST_F(LuTextTest, AddStringForAllSubGroupCopiesIntoEverySetSubGroup) {
    LuText::add("text", "texts");
    LuText::addSubGroup("text", "texts", {"fr", "en", "de"});
    // Removed before the copy, "de" must not be brought back by it: the copy goes to the
    // sub-groups still set, not to those once named.
    LuText::removeSubGroup("text", "texts", "de");
    LuText::addStringForAllSubGroup("text", "texts", DynValue::bag({{"title", "Zibbo"}}));
    std::shared_ptr<LuTextList> text = LuText::getText("text", "texts");
    EXPECT_TRUE(sameValue(text->list().get("fr"), DynValue::bag({{"title", "Zibbo"}})));
    EXPECT_TRUE(sameValue(text->list().get("en"), DynValue::bag({{"title", "Zibbo"}})));
    EXPECT_TRUE(text->list().get("de").isUndefined());
}

TEST_F(LuTextTest, AddSubGroupEmptiesAnExistingSubGroup) {
    LuText::add("text", "texts");
    LuText::addString("text", "texts", "fr", DynValue::bag({{"a", "x"}}));
    // Naming an existing sub-group here replaces its bag, where addString would have merged into
    // it.
    LuText::addSubGroup("text", "texts", {"fr"});
    EXPECT_TRUE(sameValue(LuText::getText("text", "texts")->list().get("fr"), DynValue::bag()));
}

TEST_F(LuTextTest, RemovedSubGroupIsNoLongerListedAndAnotherIsPicked) {
    LuText::add("text", "texts");
    LuText::addString("text", "texts", "fr", DynValue::bag({{"a", "fr"}}));
    LuText::addString("text", "texts", "en", DynValue::bag({{"a", "en"}}));
    LuText::removeSubGroup("text", "texts", "fr");
    std::shared_ptr<LuTextList> text = LuText::getText("text", "texts");
    EXPECT_EQ(text->listByName(), std::vector<std::string>{"en"});
    EXPECT_EQ(text->actualSubGroup(), "en");
}

TEST_F(LuTextTest, ChangeAllSubGroupToAMissingSubGroupGivesNoBag) {
    LuText::add("text", "texts", "fr");
    LuText::add("title", "texts", "fr");
    // Both texts take "it" as their current name although neither has such a sub-group. There is
    // no fall back to "fr", so getString gives undefined, and no report is written.
    LuText::changeAllSubGroup("texts", "it");
    EXPECT_TRUE(runtime.logLines().empty());
    EXPECT_EQ(LuText::getText("title", "texts")->actualSubGroup(), "it");
    EXPECT_TRUE(LuText::getString("text", "texts").isUndefined());
}

TEST_F(LuTextTest, CreatingATextTwiceIsReportedAndKeepsTheFirst) {
    LuText::add("text", "texts");
    LuText::addString("text", "texts", "fr", DynValue::bag({{"a", "kept"}}));
    std::shared_ptr<LuTextList> first = LuText::getText("text", "texts");
    runtime.clearLog();
    LuText::add("text", "texts", "en");
    EXPECT_EQ(takeReport(),
              (std::vector<std::string>{"Erreur dans la fonction add() de LuText",
                                        "Le Texte «text» existe déjà dans le groupe «texts»."}));
    EXPECT_EQ(LuText::getText("text", "texts"), first);
    // The refused call leaves no trace of its "en": the first text still picks "fr", the sub-group
    // it was given strings for.
    EXPECT_EQ(first->actualSubGroup(), "fr");
}

// Pairs a call with the name its report header carries. The two can differ:
// addStringForAllSubGroup reports itself as addString. Since run is a plain function pointer, the
// lambdas cannot capture anything.
struct LookupCase {
    const char* operation;
    void (*run)();
};

class LuTextLookupTest : public LuTextTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(LuTextLookupTest, ReportsAMissingGroupThenAMissingText) {
    GetParam().run();
    const std::string header =
        std::string("Erreur dans la fonction ") + GetParam().operation + "() de LuText";
    EXPECT_EQ(takeReport(), (std::vector<std::string>{header, "Le groupe «menus» n'existe pas."}));
    // Adding the group between the two runs lets the second one pass the group check and reach the
    // check of the text.
    LuText::addGroup("menus");
    GetParam().run();
    std::vector<std::string> report = takeReport();
    if (std::string(GetParam().operation) == "changeAllSubGroup" ||
        std::string(GetParam().operation) == "remove") {
        EXPECT_TRUE(report.empty()) << "only the group is checked";
    } else {
        EXPECT_EQ(report, (std::vector<std::string>{
                              header, "Le texte «menu» n'existe pas dans le groupe «menus»."}));
    }
}

// The getText and getString cases also check the value returned, and as run is called twice, they
// do so for the missing group and for the missing text alike.
INSTANTIATE_TEST_SUITE_P(
    Operations, LuTextLookupTest,
    testing::Values(
        LookupCase{"addSubGroup", [] { LuText::addSubGroup("menu", "menus", {"fr"}); }},
        LookupCase{"addString", [] { LuText::addString("menu", "menus", "fr", DynValue::bag()); }},
        LookupCase{"addString",
                   [] { LuText::addStringForAllSubGroup("menu", "menus", DynValue::bag()); }},
        LookupCase{"getText", [] { EXPECT_EQ(LuText::getText("menu", "menus"), nullptr); }},
        LookupCase{"getString",
                   [] { EXPECT_TRUE(sameValue(LuText::getString("menu", "menus"), "")); }},
        LookupCase{"changeAllSubGroup", [] { LuText::changeAllSubGroup("menus", "fr"); }},
        LookupCase{"remove", [] { LuText::remove("menu", "menus"); }},
        LookupCase{"removeSubGroup", [] { LuText::removeSubGroup("menu", "menus", "fr"); }}),
    [](const testing::TestParamInfo<LookupCase>& info) {
        // Test names must be unique within a suite, and "addString" occurs twice; the index turns
        // them into addString1 and addString2.
        return std::string(info.param.operation) + std::to_string(info.index);
    });

TEST_F(LuTextTest, RemovedEntriesAreNoLongerFound) {
    LuText::add("text", "texts");
    LuText::add("title", "texts");
    LuText::remove("text", "texts");
    EXPECT_EQ(LuText::getGroup("texts")->listByName(), std::vector<std::string>{"title"});
    // The group still holds "title" here; the empty list after it is added again shows that its
    // texts went with it.
    LuText::removeGroup("texts");
    EXPECT_EQ(LuText::getGroup("texts"), nullptr);
    runtime.clearLog();
    LuText::addGroup("texts");
    EXPECT_TRUE(LuText::getGroup("texts")->listByName().empty());
}

} // namespace
