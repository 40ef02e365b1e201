/*
 * Follows LuIntegration from an index file to the data it fills, with file reads held in
 * TestRuntime until a test releases them, so the order of completions can be chosen. Releasing the
 * index requests the typed files, and releasing a text list or a list of raw XML files requests
 * its members. The results then show in LuText, LuCSS, the target bags and listData(). Events
 * records the callbacks by name, and the log shows the reports. The path prefixes, trigger() and
 * listData() are static state, so a test has to set them before it starts the loads that depend on
 * them.
 */
#include "vexa/lumo/data/LuIntegration.h"

#include "support/ErrorReports.h"
#include "support/SameValue.h"
#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/display/LuCSS.h"
#include "vexa/lumo/display/LuText.h"
#include "vexa/lumo/media/LuAudio.h"
#include "vexa/lumo/media/LuXML.h"
#include "base/xml/LuXMLDocument.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The type attribute selects the loader and the element name identifies the entry, so "main"
// becomes the name of a style sheet. The entry of type "sound" and the one without attributes are
// there to show that they cause no request.
const char* const INDEX = R"(<data>
  <text type="text" path="data/text.xml"/>
  <audio type="audio" path="data/audio.xml"/>
  <image type="image" path="data/image.xml"/>
  <value type="value" path="data/value.xml"/>
  <main type="style" path="data/main.css"/>
  <files type="xml" path="data/files.xml"/>
  <sound type="sound" path="data/sound.xml"/>
  <bare/>
</data>)";

// The order in which named events happened.
struct Events {
    // Callbacks append here in the order in which they run, and repeated events stay as separate
    // entries.
    std::vector<std::string> order;
    // Accepts whatever arguments the loader passes and ignores them. The function keeps a pointer
    // to this object, so the Events must stay in place and outlive each read that could still call
    // it.
    DynValue call(const std::string& name) {
        return makeVariadicFunction([this, name](const dyn::List&) {
            order.push_back(name);
            return DynValue();
        });
    }
    // Adds the percentage to the name, so a progress of 50 under the name "xml" is stored as "xml
    // 50".
    DynValue progress(const std::string& name) {
        return makeFunction(
            [this, name](DynValue percent) { order.push_back(name + " " + percent.text()); });
    }
    int count(const std::string& name) const {
        return static_cast<int>(std::count(order.begin(), order.end(), name));
    }
    // Gives the length of the list for an event that did not happen, which would be later than any
    // real position.
    std::size_t position(const std::string& name) const {
        return std::find(order.begin(), order.end(), name) - order.begin();
    }
};

class LuIntegrationTest : public testing::Test {
protected:
    // The members are built before this body runs, although they are declared further down, so
    // runtime can take files here and the prefix is set with statics already in place. File names
    // carry the prefix "ZZZ/", while the paths inside the XML do not.
    LuIntegrationTest() {
        LuXML::pathInit = "ZZZ/";
        runtime.addFile("ZZZ/data/global.xml", INDEX);
        // A language file is found by joining prefix, folder and path: "ZZZ/", "data/texts/" and
        // "fr/text.xml" give "ZZZ/data/texts/fr/text.xml".
        runtime.addFile("ZZZ/data/text.xml", R"(<texts><texts><text folder="data/texts/">)"
                                             R"(<fr path="fr/text.xml"/><en path="en/text.xml"/>)"
                                             R"(</text></texts></texts>)");
        runtime.addFile("ZZZ/data/texts/fr/text.xml",
                        R"(<root><text hello="Bonjour ; toi" count="50" pair="a , b"/></root>)");
        runtime.addFile("ZZZ/data/texts/en/text.xml",
                        R"(<root><text hello="Hello ; you"/></root>)");
        runtime.addFile("ZZZ/data/audio.xml", R"(<audio><sound folder="audio/sound/">)"
                                              R"(<click path="click.mp3" volume="30"/></sound>)"
                                              R"(</audio>)");
        runtime.addFile("ZZZ/data/image.xml",
                        R"(<image><UI folder="image/"><logo path="logo.png"/></UI></image>)");
        runtime.addFile("ZZZ/data/value.xml",
                        R"(<value><url>http://example.invalid</url><fps v="30"/></value>)");
        runtime.addFile("ZZZ/data/main.css", ".title{font-size:20px}");
        runtime.addFile("ZZZ/data/files.xml",
                        "<files><anim>data/anim.xml</anim><font>data/font.xml</font></files>");
        runtime.addFile("ZZZ/data/anim.xml",
                        R"(<TextureAtlas><SubTexture name="a"/></TextureAtlas>)");
        runtime.addFile("ZZZ/data/font.xml", R"(<font><info face="word"/></font>)");
    }
    // Each param entry holds the options for the files of one type, and targetValue and targetXML
    // name the bags to fill. These are the fixture's own values and documents, so a test can look
    // at them after the load.
    DynValue indexOptions() {
        return DynValue::bag(
            {{"callDataComplete", events.call("index complete")},
             {"callDataError", events.call("index error")},
             {"paramText", DynValue::bag({{"callDataComplete", events.call("text list")},
                                          {"callFileComplete", events.call("texts read")},
                                          {"callFileError", events.call("text error")}})},
             {"paramAudio", DynValue::bag({{"callDataComplete", events.call("audio list")}})},
             {"paramImage", DynValue::bag({{"callDataComplete", events.call("image list")}})},
             {"paramValue", DynValue::bag({{"callDataComplete", events.call("values")}})},
             {"targetValue", values},
             {"paramStyle", DynValue::bag({{"callComplete", events.call("style")}})},
             {"paramXML", DynValue::bag({{"callDataComplete", events.call("xml list")},
                                         {"callFileProgress", events.progress("xml")},
                                         {"callFileComplete", events.call("xml read")}})},
             {"targetXML", documents}});
    }

    // Turns the flat log into one list for each report, holding its title and message lines, so
    // that expected values need no framing lines.
    std::vector<std::vector<std::string>> reports() const {
        return errorReports(runtime.logLines());
    }

    // Each path must have been requested by the time its turn comes, so a file reached through a
    // list has to follow that list. The assertion leaves this helper and not the calling test,
    // which goes on after a failure.
    void releaseInOrder(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            ASSERT_TRUE(runtime.releaseRead(path)) << path;
        }
    }

    // Declared before statics and events and therefore destroyed after them.
    TestRuntime runtime;
    StaticsScope statics;
    Events events;
    // "url" is also in the value file and should be replaced, while "kept" is not and should
    // survive.
    DynValue values = DynValue::bag({{"url", "old"}, {"kept", 1}});
    DynValue documents = DynValue::bag();
};

TEST_F(LuIntegrationTest, RequestsEveryKnownTypeOnceTheIndexIsComplete) {
    LuIntegration::loadGlobal("data/global.xml", indexOptions());
    // Only the index is delivered. The typed files are requested as a result but stay pending, so
    // their callbacks must not have run yet.
    runtime.releaseRead("ZZZ/data/global.xml");
    EXPECT_EQ(events.order, std::vector<std::string>{"index complete"});
    std::vector<std::string> pending = runtime.pendingReads();
    // Sorted because the order of the requests is not what this test is about.
    std::sort(pending.begin(), pending.end());
    // Six of the eight entries lead to a request. The style sheet has no "ZZZ/" in front because
    // LuCSS uses its own prefix, which this test does not set.
    EXPECT_EQ(pending, (std::vector<std::string>{"ZZZ/data/audio.xml", "ZZZ/data/files.xml",
                                                 "ZZZ/data/image.xml", "ZZZ/data/text.xml",
                                                 "ZZZ/data/value.xml", "data/main.css"}));
}

TEST_F(LuIntegrationTest, FillsEveryConsumerWhateverTheOrderOfCompletions) {
    // Without this the style sheet would be requested as "data/main.css", which is not among the
    // files added by the fixture.
    LuCSS::pathInit = "ZZZ/";
    LuIntegration::loadGlobal("data/global.xml", indexOptions());
    runtime.releaseRead("ZZZ/data/global.xml");
    // Releasing the two lists first requests their member files, so that these can be mixed with
    // the typed files still waiting.
    releaseInOrder({"ZZZ/data/files.xml", "ZZZ/data/value.xml", "ZZZ/data/text.xml"});
    EXPECT_EQ(events.count("text list"), 1);
    EXPECT_EQ(events.count("texts read"), 0) << "the language files are requested, not read";
    // One member of each pair is delivered here, the font and the English text. Both lists must
    // still wait for the other one, as the two checks below require.
    releaseInOrder({"ZZZ/data/font.xml", "ZZZ/data/texts/en/text.xml", "ZZZ/data/image.xml"});
    EXPECT_EQ(events.count("xml read"), 0);
    EXPECT_EQ(events.count("texts read"), 0);
    // "anim" and the French text are the last members of their lists, so both lists finish in this
    // step, in an order opposite to the one in the files.
    releaseInOrder({"ZZZ/data/audio.xml", "ZZZ/data/anim.xml", "ZZZ/data/main.css",
                    "ZZZ/data/texts/fr/text.xml"});
    LuCSS::pathInit = "";
    EXPECT_TRUE(runtime.pendingReads().empty());
    // The message part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(runtime.logLines().empty()) << runtime.logLines().front();

    // Each callback must run exactly once, which would also show a list that completes again with
    // its second file.
    for (const char* event : {"index complete", "text list", "texts read", "audio list",
                              "image list", "values", "style", "xml list", "xml read"}) {
        EXPECT_EQ(events.count(event), 1) << event;
    }
    // The three comparisons form a chain that ends at "xml read", counted once above. Each earlier
    // position must be smaller, so a missing progress event cannot pass unnoticed.
    EXPECT_LT(events.position("xml list"), events.position("xml 50"));
    EXPECT_LT(events.position("xml 50"), events.position("xml 100"));
    EXPECT_LT(events.position("xml 100"), events.position("xml read"));

    // Values: the top-level entries replace those of the target, the others stay.
    EXPECT_TRUE(sameValue(
        values, DynValue::bag({{"url", DynValue::bag({{"contain", "http://example.invalid"}})},
                               {"fps", DynValue::bag({{"v", 30}})},
                               {"kept", 1}})));
    // Texts: converted strings per language.
    LuText::changeAllSubGroup("texts", "fr");
    // Attribute values are converted one by one: "50" becomes a number and "a , b" is split at " ,
    // " into a list, while "Bonjour ; toi" remains a plain text.
    EXPECT_TRUE(sameValue(
        LuText::getString("text", "texts"),
        DynValue::bag(
            {{"hello", "Bonjour ; toi"}, {"count", 50}, {"pair", DynValue::list({"a", "b"})}})));
    // The same text name now gives the English content, which has no "count" or "pair". Nothing is
    // carried over from French.
    LuText::changeAllSubGroup("texts", "en");
    EXPECT_TRUE(
        sameValue(LuText::getString("text", "texts"), DynValue::bag({{"hello", "Hello ; you"}})));
    // Raw XML: parsed documents under their entry names.
    auto anim = documents.get("anim").as<LuXMLDocument>();
    // Must stop the test on null, since the next line uses the pointer.
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->root().child("SubTexture").attribute("name"), "a");
    EXPECT_NE(documents.get("font").as<LuXMLDocument>(), nullptr);
    // Style sheets: the entry's element name is the style's name.
    ASSERT_NE(LuCSS::getStyle("main"), nullptr);
    // The selector loses its dot, the property name changes from "font-size" to "fontSize", and
    // the value is kept as the text "20" without its unit.
    EXPECT_TRUE(sameValue(LuCSS::getStyle("main")->list().get("title"),
                          DynValue::bag({{"fontSize", "20"}})));
    // Every typed file is kept under its file name, the index itself is not.
    const PropertyBag& data = LuIntegration::listData().asBag();
    for (const char* name : {"text", "audio", "image", "value", "files"}) {
        EXPECT_TRUE(data.get(name).isBag()) << name;
    }
    // The style sheet is missing here too, since it goes to LuCSS instead.
    EXPECT_FALSE(data.has("global"));
    EXPECT_FALSE(data.has("main"));
    // The image manager completed the group's options in place.
    EXPECT_TRUE(
        sameValue(data.get("image").get("UI").get("param"), DynValue::bag({{"folder", "image/"},
                                                                           {"smooth", false},
                                                                           {"width", 0},
                                                                           {"height", 0},
                                                                           {"sizeMax", 0},
                                                                           {"sizeMin", 0}})));
}

// The triggers decide whether loaded data is passed on, not whether the file is read. The list
// callbacks still run once and listData() is filled, but the language and member files are not
// requested and the targets keep their old content.
TEST_F(LuIntegrationTest, SwitchedOffTypesAreOnlyKept) {
    LuIntegration::trigger().text = false;
    LuIntegration::trigger().value = false;
    LuIntegration::trigger().xml = false;
    LuIntegration::trigger().image = false;
    LuIntegration::loadGlobal("data/global.xml", indexOptions());
    // Also delivers the reads that are requested while others are being released, as the typed
    // files are once the index has arrived.
    runtime.releaseAllReads();
    EXPECT_EQ(LuText::getGroup("texts"), nullptr);
    EXPECT_TRUE(sameValue(values, DynValue::bag({{"url", "old"}, {"kept", 1}})));
    EXPECT_TRUE(documents.asBag().empty());
    for (const char* event : {"text list", "values", "xml list", "image list", "audio list"}) {
        EXPECT_EQ(events.count(event), 1) << event;
    }
    EXPECT_EQ(events.count("texts read"), 0);
    EXPECT_EQ(events.count("xml read"), 0);
    EXPECT_TRUE(LuIntegration::listData().get("image").isBag());
    EXPECT_TRUE(
        sameValue(LuIntegration::listData().get("value").get("fps"), DynValue::bag({{"v", 30}})));
}

// No typed file can be requested without the index, so a single event and a single report are the
// whole outcome. The report gives the full path with its prefix.
TEST_F(LuIntegrationTest, AnUnreadableIndexCallsItsErrorCallOnly) {
    LuIntegration::loadGlobal("data/missing.xml", indexOptions());
    runtime.releaseAllReads();
    EXPECT_EQ(events.order, std::vector<std::string>{"index error"});
    EXPECT_EQ(reports(), (std::vector<std::vector<std::string>>{
                             {"Erreur dans la fonction load() de LuXML",
                              "Impossible de charger le XML au lien : ZZZ/data/missing.xml"}}));
}

// Two different failures run side by side. The absent file cannot be read and calls the error
// callback, while the broken one is read but has a wrong closing tag and calls neither callback.
// That is why one "error" is expected for two reports.
TEST_F(LuIntegrationTest, AnUnreadableOrBrokenTypedFileIsNeverCompletedNorStored) {
    runtime.addFile("ZZZ/data/broken.xml", "<value><a></value>");
    Events own;
    LuIntegration::loadValue("data/broken.xml", values,
                             DynValue::bag({{"callDataComplete", own.call("complete")},
                                            {"callDataError", own.call("error")}}));
    LuIntegration::loadImage("data/absent.xml",
                             DynValue::bag({{"callDataComplete", own.call("complete")},
                                            {"callDataError", own.call("error")}}));
    runtime.releaseAllReads();
    EXPECT_EQ(own.order, std::vector<std::string>{"error"});
    EXPECT_FALSE(LuIntegration::listData().asBag().has("broken"));
    EXPECT_FALSE(LuIntegration::listData().asBag().has("absent"));
    EXPECT_EQ(reports().size(), 2u);
}

// Both files are called value.xml, so they use the same key in listData(), and the entry shows the
// file that arrived last. The targets belong to the separate calls and must not mix.
TEST_F(LuIntegrationTest, TwoValueFilesOfOneNameShareTheirEntryAndFillTheirOwnTargets) {
    runtime.addFile("global/data/value.xml", "<value><framework>1</framework></value>");
    DynValue frameworkValues = DynValue::bag();
    LuXML::pathInit = "";
    LuIntegration::loadValue("global/data/value.xml", frameworkValues);
    // The first read is still pending when the prefix changes, and it is released under its old
    // path below. The prefix is therefore applied when the load is called, not when the file
    // arrives.
    LuXML::pathInit = "ZZZ/";
    LuIntegration::loadValue("data/value.xml", values);
    runtime.releaseRead("global/data/value.xml");
    EXPECT_TRUE(LuIntegration::listData().get("value").asBag().has("framework"));
    runtime.releaseRead("ZZZ/data/value.xml");
    EXPECT_TRUE(LuIntegration::listData().get("value").asBag().has("fps"));
    EXPECT_TRUE(frameworkValues.asBag().has("framework"));
    EXPECT_FALSE(frameworkValues.asBag().has("fps"));
    EXPECT_FALSE(values.asBag().has("framework"));
}

// The English file has no <text> node, so it is reported, but it must still count as done or the
// list would wait for ever. Both orders are tried, with the faulty file once last and once first.
TEST_F(LuIntegrationTest, TextFilesCountDownOnceWhateverTheirOrderAndShape) {
    runtime.addFile("ZZZ/data/texts/en/text.xml", "<root><other/></root>");
    for (bool frenchFirst : {true, false}) {
        // A new recorder for each round keeps the counts apart. Both language files are released
        // before the round ends, so no callback is left that points to it.
        Events own;
        DynValue options = DynValue::bag({{"callFileComplete", own.call("complete")},
                                          {"callFileProgress", own.progress("progress")}});
        LuIntegration::loadText("data/text.xml", options);
        runtime.releaseRead("ZZZ/data/text.xml");
        // loadText puts its own completion function into the options bag of the caller, so the bag
        // is changed by the call.
        EXPECT_TRUE(options.get("loadString_complete").isFunction());
        if (frenchFirst) {
            releaseInOrder({"ZZZ/data/texts/fr/text.xml", "ZZZ/data/texts/en/text.xml"});
        } else {
            releaseInOrder({"ZZZ/data/texts/en/text.xml", "ZZZ/data/texts/fr/text.xml"});
        }
        EXPECT_EQ(own.order.back(), "complete");
        EXPECT_EQ(own.count("complete"), 1);
        // Each of the two language files reports 100 for itself. In the raw XML list the
        // percentage is the share of files done, 50 and then 100.
        EXPECT_EQ(own.count("progress 100"), 2);
    }
    // The second read of the same index finds its text there already.
    const std::vector<std::vector<std::string>> written = reports();
    // Expected once in each round, for the English file, so twice in total.
    const std::vector<std::string> missingText{
        "Erreur dans la fonction loadText() de LuIntegration",
        "Le fichier XML de text est mal calibré.",
        "Il doit comporter un noeud <text> dans sa racine."};
    EXPECT_EQ(std::count(written.begin(), written.end(), missingText), 2);
    // Expected once: the first round adds the French text and the second finds the name taken.
    const std::vector<std::string> twice{"Erreur dans la fonction add() de LuText",
                                         "Le Texte «text» existe déjà dans le groupe «texts»."};
    EXPECT_EQ(std::count(written.begin(), written.end(), twice), 1);
    // The text from the first round is still usable after the refused second one.
    LuText::changeAllSubGroup("texts", "fr");
    EXPECT_TRUE(
        sameValue(LuText::getString("text", "texts").get("pair"), DynValue::list({"a", "b"})));
}

// The French file arrives but the German one does not exist, so the count cannot reach zero. The
// error callback is the only sign for the caller that completion will not come.
TEST_F(LuIntegrationTest, AnUnreadableLanguageFileNeverCountsDown) {
    runtime.addFile("ZZZ/data/text.xml", R"(<t><texts><text folder="data/texts/">)"
                                         R"(<fr path="fr/text.xml"/><de path="de/text.xml"/>)"
                                         R"(</text></texts></t>)");
    Events own;
    LuIntegration::loadText("data/text.xml",
                            DynValue::bag({{"callFileComplete", own.call("complete")},
                                           {"callFileError", own.call("file error")}}));
    runtime.releaseAllReads();
    EXPECT_EQ(own.order, std::vector<std::string>{"file error"});
}

// With no member file there is no later read that could finish the count, so completion has to be
// called as soon as the list itself is read. A caller waiting for it would otherwise hang.
TEST_F(LuIntegrationTest, ListsWithoutMemberFilesCompleteAtOnce) {
    runtime.addFile("ZZZ/data/empty.xml", "<t><texts><text/></texts></t>");
    runtime.addFile("ZZZ/data/nofile.xml", "<files/>");
    Events own;
    LuIntegration::loadText("data/empty.xml",
                            DynValue::bag({{"callFileComplete", own.call("texts")}}));
    LuIntegration::loadXML("data/nofile.xml", documents,
                           DynValue::bag({{"callFileComplete", own.call("files")}}));
    runtime.releaseAllReads();
    EXPECT_EQ(own.count("texts"), 1);
    EXPECT_EQ(own.count("files"), 1);
}

// One of two documents arrives, which gives a progress of 50. The missing one stops the list from
// completing, but the document already read stays in the target.
TEST_F(LuIntegrationTest, AMissingListedXMLFileLeavesTheListIncomplete) {
    runtime.addFile("ZZZ/data/files.xml",
                    "<files><a>data/anim.xml</a><b>data/none.xml</b></files>");
    Events own;
    LuIntegration::loadXML("data/files.xml", documents,
                           DynValue::bag({{"callFileProgress", own.progress("progress")},
                                          {"callFileComplete", own.call("complete")}}));
    runtime.releaseAllReads();
    EXPECT_EQ(own.order, std::vector<std::string>{"progress 50"});
    EXPECT_TRUE(documents.asBag().has("a"));
}

// The target may be an object instead of a bag, and the documents are then set as properties under
// their entry names.
TEST_F(LuIntegrationTest, RawXMLDocumentsGoToAnObjectTarget) {
    auto target = std::make_shared<PlainObject>("Core");
    LuIntegration::loadXML("data/files.xml", DynValue(target));
    runtime.releaseAllReads();
    EXPECT_NE(target->getProperty("anim").as<LuXMLDocument>(), nullptr);
    EXPECT_NE(target->getProperty("font").as<LuXMLDocument>(), nullptr);
}

// "nopath" has an attribute but no path and is reported. "bare" has no attributes at all and is
// passed over without a report, which is why exactly one is expected. The audio list completes in
// spite of both.
TEST_F(LuIntegrationTest, MembersWithoutPathAreReportedAndSkipped) {
    runtime.addFile("ZZZ/data/audio.xml",
                    R"(<audio><sound><nopath volume="1"/><bare/></sound></audio>)");
    Events own;
    LuIntegration::loadAudio("data/audio.xml",
                             DynValue::bag({{"callDataComplete", own.call("complete")}}));
    runtime.releaseAllReads();
    EXPECT_EQ(own.count("complete"), 1);
    EXPECT_EQ(reports(), (std::vector<std::vector<std::string>>{
                             {"Erreur dans la fonction loadAudio() de LuIntegration",
                              "L'élément «nopath» du groupe «sound» n'a pas d'attribut path."}}));
}

} // namespace
