/*
 * Covers a style sheet dialect that is parsed into named styles, the building of styles from code,
 * and the bracket markup that turns text into HTML for a text field. Sheets are loaded through a
 * runtime that holds reads until they are released, and the outcome is checked through the stored
 * classes and the lines of the error reports. Styles live in static storage shared by loading,
 * adding and applying, so what one call stores decides what the next one finds. The markup tests
 * need no style at all, only a field.
 */
#include "vexa/lumo/display/LuCSS.h"

#include "support/ErrorReports.h"
#include "support/SameValue.h"
#include "support/StaticsScope.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

class LuCSSTest : public testing::Test {
protected:
    // The lines of every report, one after the other, without their rules.
    std::vector<std::string> reportLines() const {
        // The reports are joined into one list so that a test can compare the text and the order
        // of several reports at once.
        std::vector<std::string> lines;
        for (const std::vector<std::string>& report : errorReports(runtime.logLines())) {
            lines.insert(lines.end(), report.begin(), report.end());
        }
        return lines;
    }

    // Loads `sheet` as the style "main" and tells whether the completion call came.
    bool loadSheet(const std::string& sheet) {
        runtime.addFile("css/main.css", sheet);
        bool completed = false;
        // The callback refers to a local variable, which works because the reads are released, and
        // the callback run, before this function returns.
        LuCSS::load("css/main.css", "main",
                    DynValue::bag({{"callComplete", makeFunction([&] { completed = true; })}}));
        runtime.releaseAllReads();
        return completed;
    }

    // Gives undefined both for an unknown style and for a known style without that class, so tests
    // that must tell them apart look at getStyle as well.
    DynValue classOf(const std::string& style, const std::string& className) {
        std::shared_ptr<LuTextStyle> found = LuCSS::getStyle(style);
        return found ? found->list().get(className) : DynValue();
    }

    TestRuntime runtime;
    StaticsScope statics;
};

TEST_F(LuCSSTest, ReadsTheDialect) {
    // Commas separate the declarations. Comments, line breaks and text after the last rule are
    // ignored, text-color is stored as color, and blanks are removed inside values too, so "Arial
    // Black" becomes "ArialBlack".
    EXPECT_TRUE(loadSheet("/* titles */\n.title { font-size: 20px, text-color: #FF0000 }\n"
                          ".body{font-family: Arial Black,\tfont-weight:bold, text-align:center,"
                          "font-style:italic}\ntrailing text"));
    EXPECT_TRUE(runtime.logLines().empty());
    EXPECT_TRUE(sameValue(classOf("main", "title"),
                          DynValue::bag({{"fontSize", "20"}, {"color", "#FF0000"}})));
    EXPECT_TRUE(sameValue(classOf("main", "body"), DynValue::bag({{"fontFamily", "ArialBlack"},
                                                                  {"fontWeight", "bold"},
                                                                  {"textAlign", "center"},
                                                                  {"fontStyle", "italic"}})));
    EXPECT_EQ(LuCSS::getStyle("main")->name(), "main");
    // Only the two rules become classes; the comment and the trailing text leave no entry behind.
    EXPECT_EQ(LuCSS::getStyle("main")->listByName().size(), 2u);
}

TEST_F(LuCSSTest, SemicolonsLeaveOneDeclarationHoldingTheRestOfTheRule) {
    // Without a comma there is one declaration, and its first colon separates name from value.
    // Everything after that colon is the value, with px taken out: "12;text-color:#00FF00".
    EXPECT_TRUE(loadSheet(".a{font-size:12px;text-color:#00FF00}"));
    EXPECT_TRUE(
        sameValue(classOf("main", "a"), DynValue::bag({{"fontSize", "12;text-color:#00FF00"}})));
}

TEST_F(LuCSSTest, RemovesPxEverywhereInValues) {
    // The letters px are removed wherever they stand, not just after a number, so the font name
    // "Expxo" turns into "Exo".
    EXPECT_TRUE(loadSheet(".a{font-family:Expxo, font-size:12px}"));
    EXPECT_TRUE(sameValue(classOf("main", "a"),
                          DynValue::bag({{"fontFamily", "Exo"}, {"fontSize", "12"}})));
}

// The base fixture is already a gtest Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class UnparsableSheetTest : public LuCSSTest, public testing::WithParamInterface<const char*> {};

TEST_P(UnparsableSheetTest, IsReportedAndStoresNothing) {
    // The file itself is read without trouble, but the completion call depends on the parsing and
    // so must not come.
    EXPECT_FALSE(loadSheet(GetParam()));
    EXPECT_EQ(reportLines(),
              (std::vector<std::string>{"Erreur dans la fonction load() de LuCSS",
                                        "Le fichier CSS au lien « css/main.css » a bien été "
                                        "chargé correctement",
                                        "mais il n'a pas été possible de le convertir. Il se peut "
                                        "que l'écriture de ce CSS comporte une erreur"}));
    EXPECT_EQ(LuCSS::getStyle("main"), nullptr);
}

// The sheets lack an opening brace, a colon in the only declaration, and a colon in the second
// one. The last shows that a valid b:c does not save the rest: nothing of the sheet is stored.
INSTANTIATE_TEST_SUITE_P(Cases, UnparsableSheetTest,
                         testing::Values(".a font-size:1}", ".a{font-size}", ".a{b:c, d}"));

TEST_F(LuCSSTest, AnUnreadableSheetWritesTwoReportsWithThePathWithoutPrefix) {
    LuCSS::pathInit = "ZZZ/";
    bool completed = false;
    LuCSS::load("css/none.css", "main",
                DynValue::bag({{"callComplete", makeFunction([&] { completed = true; })}}));
    // The read uses the prefixed path, whereas both reports below show the path as the caller gave
    // it.
    ASSERT_EQ(runtime.pendingReads(), std::vector<std::string>{"ZZZ/css/none.css"});
    runtime.releaseAllReads();
    EXPECT_FALSE(completed);
    EXPECT_EQ(reportLines(),
              (std::vector<std::string>{
                  "Erreur dans la fonction load() de LuCSS",
                  "Impossible de charger le CSS au lien : css/none.css",
                  "Erreur dans la fonction load() de LuCSS",
                  "Erreur lors du chargement du fichier CSS au chemin : css/none.css"}));
}

TEST_F(LuCSSTest, CacheFalseAppendsTheQueryAndProgressIsAPercentage) {
    std::vector<double> progress;
    LuCSS::load("a.css", "main",
                DynValue::bag({{"cache", false}, {"callProgress", makeFunction([&](DynValue p) {
                                                      progress.push_back(p.number());
                                                  })}}));
    // This is an ASSERT because the next line takes the first element.
    ASSERT_EQ(runtime.pendingReads().size(), 1u);
    const std::string path = runtime.pendingReads()[0];
    // Calling rfind with position 0 tests for a beginning. What follows "uniq=" is left open, as
    // the test does not rely on its value.
    EXPECT_EQ(path.rfind("a.css?uniq=", 0), 0u);
    runtime.addFile("a.css", ".a{font-size:1}"); // the query names the same file
    runtime.releaseAllReads();
    EXPECT_EQ(progress, std::vector<double>{100});
    EXPECT_TRUE(sameValue(classOf("main", "a"), DynValue::bag({{"fontSize", "1"}})));
}

TEST_F(LuCSSTest, AStyleThatExistsIsNotReplacedByASheet) {
    // The style is added before the sheet is loaded under the same name. The load still reports
    // completion, but the classes of the sheet are dropped and the earlier ones stay.
    LuCSS::add("main", DynValue::bag({{"kept", DynValue::bag({{"fontSize", "9"}})}}));
    EXPECT_TRUE(loadSheet(".new{font-size:1}"));
    EXPECT_TRUE(classOf("main", "new").isUndefined());
    EXPECT_TRUE(sameValue(classOf("main", "kept"), DynValue::bag({{"fontSize", "9"}})));
}

TEST_F(LuCSSTest, AddKeepsTruthyEntriesAndAddToStyleReplacesClasses) {
    // The null and the 0 are falsy and are left out of the style, so "a" is the only class.
    LuCSS::add("main", DynValue::bag({{"a", DynValue::bag({{"fontSize", "1"}})},
                                      {"none", DynValue::null()},
                                      {"zero", 0}}));
    EXPECT_EQ(LuCSS::getStyle("main")->listByName(), std::vector<std::string>{"a"});
    // The class "a" exists already and takes the new size, while "b" is added beside it. Neither
    // case writes a report.
    LuCSS::addToStyle("main", DynValue::bag({{"a", DynValue::bag({{"fontSize", "2"}})},
                                             {"b", DynValue::bag({{"color", "#0"}})}}));
    EXPECT_TRUE(sameValue(classOf("main", "a"), DynValue::bag({{"fontSize", "2"}})));
    EXPECT_TRUE(sameValue(classOf("main", "b"), DynValue::bag({{"color", "#0"}})));
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(LuCSSTest, UnknownStylesAreReportedByTheAskingOperation) {
    LuClassicTextField field;
    LuCSS::addToStyle("other", DynValue::bag());
    LuCSS::apply("other", field);
    // The second argument is the function name shown in the report, so a caller can have the error
    // appear under its own name.
    EXPECT_EQ(LuCSS::getStyleWithCheck("other", "mine"), nullptr);
    EXPECT_EQ(reportLines(),
              (std::vector<std::string>{
                  "Erreur dans la fonction addToStyle() de LuCSS", "Le style «other» n'existe pas.",
                  "Erreur dans la fonction apply() de LuCSS", "Le style «other» n'existe pas.",
                  "Erreur dans la fonction mine() de LuCSS", "Le style «other» n'existe pas."}));
    // A failed apply leaves the field with its empty sheet.
    EXPECT_TRUE(sameValue(field.styleSheet, DynValue::bag()));
}

TEST_F(LuCSSTest, AddFromTextBuildsAClassFromTheFormat) {
    LuClassicTextField field;
    // The values are font, size, color, bold, italic and alignment. The color is written in hex
    // without leading zeros, so 0x00FF0A gives "#FF0A" and 0 gives "#0".
    field.textFormat = {"Exo", 24, 0x00FF0A, true, false, "right"};
    // The style "built" does not exist yet and is created by this call. The later calls add
    // further classes to it.
    LuCSS::addFromText("built", "title", field);
    EXPECT_TRUE(sameValue(classOf("built", "title"), DynValue::bag({{"fontFamily", "Exo"},
                                                                    {"fontWeight", "bold"},
                                                                    {"textAlign", "right"},
                                                                    {"fontStyle", "normal"},
                                                                    {"fontSize", "24"},
                                                                    {"color", "#FF0A"}})));
    field.textFormat = {"Exo", 10, 0, false, true, "left"};
    // The last argument names the properties to leave out, so color and fontFamily are missing
    // from the result. A single string is accepted as well, as the third call shows.
    LuCSS::addFromText("built", "plain", field, DynValue::list({"color", "fontFamily"}));
    EXPECT_TRUE(sameValue(classOf("built", "plain"), DynValue::bag({{"fontWeight", "normal"},
                                                                    {"textAlign", "left"},
                                                                    {"fontStyle", "italic"},
                                                                    {"fontSize", "10"}})));
    LuCSS::addFromText("built", "black", field, "fontSize");
    EXPECT_TRUE(sameValue(classOf("built", "black").get("color"), "#0"));
    EXPECT_TRUE(classOf("built", "black").get("fontSize").isUndefined());
}

TEST_F(LuCSSTest, ApplyGivesTheFieldASheetWithADotSelectorPerClass) {
    LuCSS::add("main", DynValue::bag({{"title", DynValue::bag({{"fontSize", "20"}})},
                                      {"body", DynValue::bag({{"color", "#0"}})}}));
    LuClassicTextField field;
    // The classes are stored without a dot, and the dot is added only in the sheet given to the
    // field. The returned HTML is the same string that is set on the field.
    const std::string html = LuCSS::applyWithText("main", field, "[title]Hi[/title]");
    EXPECT_TRUE(
        sameValue(field.styleSheet, DynValue::bag({{".title", DynValue::bag({{"fontSize", "20"}})},
                                                   {".body", DynValue::bag({{"color", "#0"}})}})));
    EXPECT_EQ(html, "<body><span class='title'>Hi</span></body>");
    EXPECT_EQ(field.htmlText, html);
}

struct MarkupCase {
    const char* text;
    const char* html;
};

// Lets gtest name a failing case by its markup text.
std::ostream& operator<<(std::ostream& out, const MarkupCase& c) {
    return out << '"' << c.text << '"';
}

class ApplyTextTest : public testing::TestWithParam<MarkupCase> {};

TEST_P(ApplyTextTest, TurnsBracketsIntoAlternatingSpans) {
    LuClassicTextField field;
    EXPECT_EQ(LuCSS::applyText(field, GetParam().text), GetParam().html);
    EXPECT_EQ(field.htmlText, GetParam().html);
}

// Bracket tags that become spans alternate between opening and closing by position alone. In
// "[b][i]x[/i][/b]" the first opens class b, the second closes it, the third opens class "/i" and
// the fourth closes that. The br, a and alert tags become plain tags instead, each line break or
// carriage return becomes <br/>, and empty text still gets its body element.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyTextTest,
    testing::Values(
        MarkupCase{"[title]Hello[/title][br/]world",
                   "<body><span class='title'>Hello</span><br/>world</body>"},
        MarkupCase{"plain\nline\rend<br/>x", "<body>plain<br/>line<br/>end<br/>x</body>"},
        MarkupCase{"[alert]x", "<body><alert>x</body>"},
        MarkupCase{"[a href='u']link[/a]", "<body><a href='u'>link</a></body>"},
        MarkupCase{"[b]one[/b][i]two[/x]", "<body><span class='b'>one</span><span "
                                           "class='i'>two</span></body>"},
        // Spans do not nest: the second tag closes whatever its name.
        MarkupCase{"[b][i]x[/i][/b]", "<body><span class='b'></span>x<span class='/i'></span>"
                                      "</body>"},
        MarkupCase{"keep _**br**_ out", "<body>keep <br/> out</body>"},
        MarkupCase{"", "<body></body>"}));

} // namespace
