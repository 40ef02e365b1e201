/*
 * Breaks the application's data in a private copy and checks that the load stops, keeps the splash
 * up and reports the reason. Files are moved away, deleted, made unparsable or emptied of their
 * expected content. Tests that go through several files start and stop the application once for
 * each, on one runtime and one copy, so they put each file back before the next round. One test
 * also checks the exit status that an incomplete load gives.
 */
#include "Main.h"
#include "appDef_ZZZ/ZZZCore.h"
#include "appDef_ZZZ/ZZZLoadWatch.h"
#include "appDef_ZZZ/ZZZView.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "integration/ApplicationFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Every file of the application's data root, as the loaders ask for it ("ZZZ/...").
std::vector<std::string> applicationFiles() {
    // The list comes from the original data root, so files moved out of the copy do not change it.
    // A path such as root/ZZZ/data/font.xml becomes "ZZZ/data/font.xml", and sorting gives the
    // rounds a fixed order, which directory iteration does not promise.
    std::vector<std::string> files;
    const fs::path root(ZIBBO_ASSETS_DIR);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "ZZZ")) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The application on a copy of its data root, from which tests take files out.
class ApplicationLoadFailureTest : public ApplicationFixture {
protected:
    ApplicationLoadFailureTest() : copy(useCopyOfDataRoot()) {}

    // Runs the load as far as it goes, then checks that it stopped on `file` and says so.
    void expectTheLoadStopsOn(const std::string& file, Order order) {
        // The runtime keeps its dialogs from one round to the next, so only the increase tells
        // what this load showed: in the third round the count goes from 2 to 3.
        const std::size_t alertsBefore = runtime.dialogs().shown().size();
        start();
        // The screen is expected never to arrive, so a fixed number of frames is run instead of
        // waiting for it.
        for (int count = 0; count < 150; ++count) {
            frame(order);
        }
        EXPECT_FALSE(ZZZCore::isLoadComplete());
        EXPECT_TRUE(splashShows()) << "the splash went away";
        EXPECT_FALSE(ZZZScene::elements().word1Field) << "a screen was built without its data";
        ASSERT_TRUE(ZZZLoadWatch::hasFailed());
        EXPECT_NE(ZZZLoadWatch::report().find(file), std::string::npos)
            << "the report does not name the file: " << ZZZLoadWatch::report();
        ASSERT_EQ(runtime.dialogs().shown().size(), alertsBefore + 1) << "one alert tells why";
        EXPECT_EQ(runtime.dialogs().shown().back().message, ZZZLoadWatch::report());
        stop();
    }

    fs::path copy;
};

TEST_F(ApplicationLoadFailureTest, EachMissingFileStopsTheLoadWithAReportNamingIt) {
    const std::vector<std::string> files = applicationFiles();
    // Without this, an empty listing would let the loop below pass with nothing tested.
    ASSERT_GT(files.size(), 30u);
    for (const std::string& file : files) {
        if (file.starts_with("ZZZ/audio/")) {
            continue; // the audio manager counts a sound it cannot read as loaded, silent
        }
        SCOPED_TRACE(file);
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
        // The log outlives a run; emptied here, it can only name the file because of this round.
        runtime.clearLog();
        bool reportedEarly = false;
        start();
        for (int count = 0; count < 150; ++count) {
            frame(Order::AsAsked, [&] {
                // Once true, the flag stays true. Only lines logged while no first layer exists
                // count as early, as the same report is expected later.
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

TEST_F(ApplicationLoadFailureTest, TwoMissingFilesShowOneAlertNamingOne) {
    fs::remove(copy / "ZZZ/data/font.xml");
    fs::remove(copy / "ZZZ/data/build.xml");
    start();
    for (int count = 0; count < 150; ++count) {
        frame();
    }
    EXPECT_TRUE(runtime.logContains("ZZZ/data/font.xml"));
    EXPECT_TRUE(runtime.logContains("ZZZ/data/build.xml"));
    ASSERT_EQ(runtime.dialogs().shown().size(), 1u);
    const std::string& message = runtime.dialogs().shown().front().message;
    const bool namesFont = message.find("ZZZ/data/font.xml") != std::string::npos;
    const bool namesBuild = message.find("ZZZ/data/build.xml") != std::string::npos;
    // The two values must differ, so the alert names exactly one file. Which of the two is left
    // open, though the log must name both.
    EXPECT_NE(namesFont, namesBuild) << message;
    EXPECT_EQ(ZZZLoadWatch::report(), message);
}

TEST_F(ApplicationLoadFailureTest, AHeadlessRunEndingWithTheLoadIncompleteFailsAndSaysWhy) {
    fs::remove(copy / "ZZZ/data/list.xml");
    start();
    frames(100);
    std::FILE* errors = std::tmpfile();
    ASSERT_TRUE(errors);
    // An incomplete load turns 0 into 1 only when the second argument is true; a status that is
    // already a failure, such as 2, is kept.
    EXPECT_EQ(Main::exitStatus(0, true, errors), 1);
    EXPECT_EQ(Main::exitStatus(0, false, errors), 0) << "a window was closed by its user";
    EXPECT_EQ(Main::exitStatus(2, true, errors), 2);
    // A stream that was written to must be repositioned before it is read.
    std::rewind(errors);
    char text[4096] = {};
    // At most 4095 bytes are read into the zero-filled buffer, so the text keeps its terminating
    // null.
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
        // The `broken` element is never closed, so the text is not well-formed. The temporary
        // stream closes at the end of the statement, which puts the text on disk before the load
        // starts.
        std::ofstream(copy / file) << "<DATA><broken></DATA>";
        expectTheLoadStopsOn(file, Order::ListsLast);
        // The rename replaces the broken file with the original.
        fs::rename(copy / (file + ".away"), copy / file);
    }
}

TEST_F(ApplicationLoadFailureTest, ALanguageFileWithoutItsTextsStopsTheLoad) {
    // This file is well-formed, so parsing alone cannot reject it: the load has to notice that the
    // texts are absent. It need not be restored, as the copy goes with the fixture.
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
