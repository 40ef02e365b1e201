/*
 * Checks that a load missing a file, or given a broken one, stops short of completion and says
 * what is to blame. Each test changes a private copy of the data root, starts the application,
 * runs a fixed number of frames, then reads the report, the alerts or the exit status. Tests that
 * go round several files stop the application and put the file back before the next one. One
 * runtime serves all the starts of a test, so alerts and log lines pile up and are counted from a
 * mark or cleared where that matters.
 */
#include "Main.h"
#include "appDef_ZZZ/ZZZCore.h"
#include "appDef_ZZZ/ZZZLoadWatch.h"
#include "appDef_ZZZ/ZZZView.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "display/TextField.h"
#include "integration/ApplicationFixture.h"
#include "plug/element/PlaDialogQueue.h"
#include "support/DrawnText.h"
#include "support/FileContents.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Every file of the application's data root, as the loaders ask for it ("ZZZ/...").
std::vector<std::string> applicationFiles() {
    std::vector<std::string> files;
    const fs::path root(ZIBBO_ASSETS_DIR);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "ZZZ")) {
        if (entry.is_regular_file()) {
            // The path is made relative to the folder above "ZZZ" and written with forward
            // slashes, so that it can be searched for in a report as it stands.
            files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    // A directory is walked in no fixed order; sorting makes the tests go through the files alike
    // on each machine.
    std::sort(files.begin(), files.end());
    return files;
}

// The application on a copy of its data root, from which tests take files out.
class ApplicationLoadFailureTest : public ApplicationFixture {
protected:
    // The base fixture is complete by now, so its runtime can already be pointed at the copy,
    // before a test starts the application.
    ApplicationLoadFailureTest() : copy(useCopyOfDataRoot()) {}

    // Runs the load as far as it goes, then checks that it stopped on `file` and says so.
    void expectTheLoadStopsOn(const std::string& file, Order order) {
        const std::size_t alertsBefore = runtime.dialogs().shown().size();
        start();
        // A stopped load gives no event to wait for, so the frames run to a fixed count, well
        // within the 400 that bootToScreen() allows a whole load by default.
        for (int count = 0; count < 150; ++count) {
            frame(order);
        }
        EXPECT_FALSE(ZZZCore::isLoadComplete());
        EXPECT_TRUE(splashShows()) << "the splash went away";
        EXPECT_FALSE(ZZZScene::elements().word1Field) << "a screen was built without its data";
        // A failed ASSERT leaves this function alone and not the test, so the calling loop still
        // puts its file back.
        ASSERT_TRUE(ZZZLoadWatch::hasFailed());
        EXPECT_NE(ZZZLoadWatch::report().find(file), std::string::npos)
            << "the report does not name the file: " << ZZZLoadWatch::report();
        ASSERT_EQ(runtime.dialogs().shown().size(), alertsBefore + 1) << "one alert tells why";
        EXPECT_EQ(runtime.dialogs().shown().back().message, ZZZLoadWatch::report());
        stop();
    }

    // The folder that the base fixture keeps for itself and removes at its end; held here so that
    // the tests can build paths in it.
    fs::path copy;
};

TEST_F(ApplicationLoadFailureTest, EachMissingFileStopsTheLoadWithAReportNamingIt) {
    const std::vector<std::string> files = applicationFiles();
    // With an empty or misplaced data root the loop below would check nothing and pass; this lower
    // bound prevents that.
    ASSERT_GT(files.size(), 30u);
    for (const std::string& file : files) {
        if (file.starts_with("ZZZ/audio/")) {
            continue; // the audio manager counts a sound it cannot read as loaded, silent
        }
        SCOPED_TRACE(file);
        // The file is moved aside under a name that no loader asks for, so its bytes survive for
        // the rename that ends the turn.
        fs::rename(copy / file, copy / (file + ".away"));
        expectTheLoadStopsOn(file, Order::NewestFirst);
        fs::rename(copy / (file + ".away"), copy / file);
    }
}

TEST_F(ApplicationLoadFailureTest,
       AMissingPictureOfTheFirstOpeningIsReportedOnlyWhenItsGroupLoads) {
    // The pictures of the first opening are read while the rest of the chain loads; a missing
    // one still shows at the moment its group is loaded, after the 85 % call.
    for (const char* file : {"ZZZ/image/background.png", "ZZZ/image/title.png"}) {
        SCOPED_TRACE(file);
        fs::rename(copy / file, copy / (std::string(file) + ".away"));
        runtime.clearLog();
        bool reportedEarly = false;
        start();
        for (int count = 0; count < 150; ++count) {
            frame(Order::AsAsked, [&] {
                // Once true it stays true. The first layer comes into being with the 85 % call, so
                // a log line naming the file while there is no layer is a report made too early.
                reportedEarly =
                    reportedEarly || (!ZZZView::initLayer() && runtime.logContains(file));
            });
        }
        EXPECT_FALSE(reportedEarly) << "reported before the 85 % call";
        EXPECT_TRUE(runtime.logContains(file));
        ASSERT_TRUE(ZZZLoadWatch::hasFailed());
        EXPECT_NE(ZZZLoadWatch::report().find(file), std::string::npos) << ZZZLoadWatch::report();
        EXPECT_FALSE(ZZZCore::isLoadComplete());
        stop();
        fs::rename(copy / (std::string(file) + ".away"), copy / file);
    }
}

TEST_F(ApplicationLoadFailureTest, AReportOfALoadThatStoppedBeforeTheDialogFontsCanBeRead) {
    // Files without which the dialog's own fonts are never loaded, and those fonts' own.
    for (const char* file : {"global/data/global.xml", "ZZZ/data/global.xml", "ZZZ/data/value.xml",
                             "ZZZ/data/font.xml", "ZZZ/font/dialogText/dialogText.fnt",
                             "ZZZ/font/dialogTitle/dialogTitle.png"}) {
        SCOPED_TRACE(file);
        fs::rename(copy / file, copy / (std::string(file) + ".away"));
        start();
        frames(150);
        ASSERT_NE(PlaDialogQueue::shown(), nullptr);
        EXPECT_NE(PlaDialogQueue::shown()->content().message.find(file), std::string::npos);
        for (const display::TextField* field : dialogTextFields(*PlaDialogQueue::shown())) {
            ASSERT_NE(field, nullptr);
            // A field without text would have nothing left undrawn and would pass the next check
            // for the wrong reason.
            EXPECT_NE(field->text(), "");
            EXPECT_EQ(undrawnText(*field), "") << field->text();
        }
        stop();
        fs::rename(copy / (std::string(file) + ".away"), copy / file);
    }
}

TEST_F(ApplicationLoadFailureTest, TwoMissingFilesAreBothReportedTheSecondOnceTheFirstIsSeen) {
    fs::remove(copy / "ZZZ/data/font.xml");
    fs::remove(copy / "ZZZ/data/build.xml");
    start();
    for (int count = 0; count < 150; ++count) {
        frame();
    }
    ASSERT_EQ(runtime.dialogs().shown().size(), 1u) << "one alert at a time";
    // The second alert waits for an answer to the first, and the few frames that follow give it
    // time to appear.
    ASSERT_TRUE(runtime.dialogs().answer(0));
    for (int count = 0; count < 5; ++count) {
        frame();
    }
    ASSERT_EQ(runtime.dialogs().shown().size(), 2u);
    const std::string first = runtime.dialogs().shown()[0].message;
    const std::string second = runtime.dialogs().shown()[1].message;
    for (const char* file : {"ZZZ/data/font.xml", "ZZZ/data/build.xml"}) {
        // Compares two "not found" results, which differ only when exactly one alert names the
        // file: found in the first alone gives false and true. In both alerts or in neither they
        // are equal, and the check fails.
        EXPECT_NE(first.find(file) == std::string::npos, second.find(file) == std::string::npos)
            << file << " is in one alert";
        EXPECT_NE(ZZZLoadWatch::report().find(file), std::string::npos) << file;
    }
    // The report keeps both failures after the first alert is answered, one to a line and in the
    // order in which the alerts came.
    EXPECT_EQ(ZZZLoadWatch::report(), first + "\n" + second);
    EXPECT_EQ(ZZZLoadWatch::report().find('\r'), std::string::npos) << "lines, not returns";
}

// The framework's own files are read before the application's: a broken or missing one stops
// the load with a report that names it, as an application file does.
TEST_F(ApplicationLoadFailureTest, EachBrokenOrMissingFileOfTheFrameworkStopsTheLoadNamingIt) {
    for (const std::string file :
         {"global/data/global.xml", "global/data/imageStr.xml", "global/data/value.xml"}) {
        SCOPED_TRACE(file);
        fs::rename(copy / file, copy / (file + ".away"));
        // The missing case goes first, while the renamed original leaves its name free; the second
        // turn then writes a broken file under that name.
        for (const bool missing : {true, false}) {
            if (!missing) {
                // The "broken" element is never closed, so this is not well-formed XML. The
                // unnamed stream closes at the end of the statement, which puts the text on disk
                // before the application starts.
                std::ofstream(copy / file) << "<DATA><broken></DATA>";
            }
            const std::size_t alertsBefore = runtime.dialogs().shown().size();
            start();
            frames(150);
            EXPECT_FALSE(ZZZCore::isLoadComplete());
            EXPECT_NE(ZZZLoadWatch::report().find(file), std::string::npos)
                << ZZZLoadWatch::report();
            ASSERT_EQ(runtime.dialogs().shown().size(), alertsBefore + 1);
            EXPECT_EQ(runtime.dialogs().shown().back().message, ZZZLoadWatch::report());
            stop();
        }
        // Renaming onto an existing name replaces it, so this removes the broken file and restores
        // the original in one step.
        fs::rename(copy / (file + ".away"), copy / file);
    }
}

// An entry without the attribute that names its file is reported by the entry and the
// attribute: it names no file, and "undefined" is none.
TEST_F(ApplicationLoadFailureTest, AnEntryWithoutItsFileIsReportedByItsAttribute) {
    struct Case {
        std::string file;
        std::string attribute; // taken out of the file's first entry
        std::string report;
    };
    // Each attribute is cut out as written, quotes included, and the report must then name the
    // entry, its list and the attribute. Taking path="data/anim.xml" out of value.xml, for one,
    // must blame the entry "anim" of the list "xml" for its missing path.
    const Case cases[] = {{"ZZZ/data/value.xml", R"(path="data/anim.xml" )",
                           "L'entrée « anim » de la liste « xml » n'a pas d'attribut path"},
                          {"ZZZ/data/font.xml", R"(data="font/media/media.fnt")",
                           "L'entrée « media » de la liste « font » n'a pas d'attribut data"},
                          {"ZZZ/data/font.xml", R"(image="font/media/media.png" )",
                           "L'entrée « media » de la liste « font » n'a pas d'attribut image"},
                          {"ZZZ/data/build.xml", R"(path="data/list.xml" )",
                           "L'entrée « list » de la liste « build » n'a pas d'attribut path"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " without " + c.attribute);
        const std::string original = fileContents(copy / c.file);
        std::string changed = original;
        // The text must be there for erase() to cut: given npos as its position, erase() would
        // throw instead of failing with a clear message.
        ASSERT_NE(changed.find(c.attribute), std::string::npos);
        changed.erase(changed.find(c.attribute), c.attribute.size());
        std::ofstream(copy / c.file) << changed;
        start();
        frames(150);
        EXPECT_FALSE(ZZZCore::isLoadComplete());
        EXPECT_NE(ZZZLoadWatch::report().find(c.report), std::string::npos)
            << ZZZLoadWatch::report();
        EXPECT_EQ(ZZZLoadWatch::report().find("undefined"), std::string::npos);
        stop();
        // Two of the cases edit font.xml, so each has to start again from the original text.
        std::ofstream(copy / c.file) << original;
    }
}

// An index entry without a path is passed over as the index's rules say, and its data never
// comes: with nothing reported, a headless run names what the load was waiting for.
TEST_F(ApplicationLoadFailureTest, ALoadStoppedWithoutAReportSaysWhatItWaitedFor) {
    const std::string index = fileContents(copy / "ZZZ/data/global.xml");
    std::string changed = index;
    const std::string path = R"( path="data/audio.xml")";
    ASSERT_NE(changed.find(path), std::string::npos);
    // The entry itself stays in the index and loses only its path. audioData is then never read,
    // and what comes after it, the sounds and the first layer's pictures, stays waiting too, which
    // gives the three names expected below.
    std::ofstream(copy / "ZZZ/data/global.xml") << changed.erase(changed.find(path), path.size());
    start();
    frames(150);
    std::FILE* errors = std::tmpfile();
    ASSERT_TRUE(errors);
    EXPECT_EQ(Main::exitStatus(0, true, errors), 1);
    // A stream that was just written must be repositioned before it is read, and the text starts
    // at its beginning.
    std::rewind(errors);
    char text[4096] = {};
    // One byte less than the buffer is read; as the buffer starts out zeroed, the text ends in a
    // null whatever its length.
    std::fread(text, 1, sizeof text - 1, errors);
    std::fclose(errors);
    EXPECT_EQ(std::string(text),
              "zibbo: the application's load did not complete, waiting for: audioData, audio, "
              "bitmapFirstLayer\n");
}

TEST_F(ApplicationLoadFailureTest, AHeadlessRunEndingWithTheLoadIncompleteFailsAndSaysWhy) {
    fs::remove(copy / "ZZZ/data/list.xml");
    start();
    frames(100);
    std::FILE* errors = std::tmpfile();
    ASSERT_TRUE(errors);
    // An incomplete load turns a status of 0 into 1 in a headless run alone; with a window the 0
    // stays, and a status that already tells of a failure, here 2, is passed on unchanged.
    EXPECT_EQ(Main::exitStatus(0, true, errors), 1);
    EXPECT_EQ(Main::exitStatus(0, false, errors), 0) << "a window was closed by its user";
    EXPECT_EQ(Main::exitStatus(2, true, errors), 2);
    std::rewind(errors);
    char text[4096] = {};
    std::fread(text, 1, sizeof text - 1, errors);
    std::fclose(errors);
    EXPECT_NE(std::string(text).find("ZZZ/data/list.xml"), std::string::npos) << text;
}

TEST_F(ApplicationLoadFailureTest, EachDataFileThatDoesNotParseStopsTheLoad) {
    for (const std::string& file : applicationFiles()) {
        if (!file.ends_with(".xml") && !file.ends_with(".fnt")) {
            continue;
        }
        SCOPED_TRACE(file);
        fs::rename(copy / file, copy / (file + ".away"));
        std::ofstream(copy / file) << "<DATA><broken></DATA>";
        // In this order a broken word list, language file or font description is answered only
        // when no other read waits, so the failure comes as late as it can and must still stop the
        // load.
        expectTheLoadStopsOn(file, Order::ListsLast);
        fs::rename(copy / (file + ".away"), copy / file);
    }
}

TEST_F(ApplicationLoadFailureTest, ALanguageFileWithoutItsTextsStopsTheLoad) {
    // This text is well-formed, so parsing alone would accept it; the load has to notice that the
    // expected texts are not inside.
    std::ofstream(copy / "ZZZ/data/texts/fr/text.xml") << "<TEXT><other a=\"b\"/></TEXT>";
    start();
    for (int count = 0; count < 150; ++count) {
        frame();
    }
    EXPECT_FALSE(ZZZCore::isLoadComplete());
    EXPECT_TRUE(splashShows());
    EXPECT_TRUE(ZZZLoadWatch::hasFailed());
}

} // namespace
