#include "Main.h"
#include "appDef_ZZZ/ZZZCore.h"
#include "appDef_ZZZ/ZZZLoadWatch.h"
#include "appDef_ZZZ/ZZZView.h"
#include "display/FontRegistry.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "plug/Tes.h"
#include "plug/element/PlaStandardElement.h"
#include "root/Core.h"
#include "root/gpu/PlaSpriteStr.h"
#include "support/TestRuntime.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The font descriptions are read ahead, as soon as the font list is known, and read again when
// their pages are in. When the reads ahead are answered must change nothing of the load: not
// its traces, not its reports, not the frame the screen arrives in.
enum class Ahead {
    AnsweredAsAsked,
    // Each description's read ahead waits until the load's own read of it is answered: the
    // load then parses what it read, as if nothing had been read ahead.
    HeldUntilTheLoadReads,
};

struct Boot {
    std::vector<std::string> log;
    bool complete = false;
    std::string report;
    int arrivedAt = -1;
    bool fonts = false;
};

bool arrived() {
    const std::shared_ptr<PlaSpriteStr>& splash = PlaStandardElement::splashImage();
    return ZZZView::initLayer() && splash && splash->numChildren() == 0;
}

// Answers one pending read, in the order asked, the reads ahead of the descriptions held as
// `ahead` says; false when none may be answered now.
bool releaseOne(TestRuntime& runtime, Ahead ahead, std::set<std::string>& readByTheLoad) {
    const std::vector<std::string> pending = runtime.pendingReads();
    for (const std::string& path : pending) {
        const bool held = ahead == Ahead::HeldUntilTheLoadReads && path.ends_with(".fnt") &&
                          !readByTheLoad.contains(path);
        if (!held) {
            return runtime.releaseRead(path);
        }
        if (std::count(pending.begin(), pending.end(), path) > 1) {
            readByTheLoad.insert(path);
            return runtime.files().releaseLatest(path);
        }
    }
    return false;
}

Boot boot(Ahead ahead, const fs::path& dataRoot) {
    TestRuntime runtime;
    std::string error;
    const auto display = platform::SdlOffscreenDisplay::create(1280, 800, error);
    EXPECT_TRUE(display) << error;
    if (!display) {
        return {};
    }
    runtime.setGpuDisplay(&display->gpu());
    runtime.setDataRoot(dataRoot.string());
    Tes::setTracesToLog(true);
    std::shared_ptr<Main> application = Main::launch();
    Boot result;
    std::set<std::string> readByTheLoad;
    for (int frame = 0; frame < 150; ++frame) {
        while (releaseOne(runtime, ahead, readByTheLoad)) {
        }
        runtime.audio().releaseAllLoads();
        display->deliverDecoded();
        runtime.stepFrame();
        if (result.arrivedAt < 0 && arrived()) {
            result.arrivedAt = frame;
        }
    }
    runtime.releaseAllReads(); // the reads still held go nowhere
    result.log = runtime.logLines();
    result.complete = ZZZCore::isLoadComplete();
    result.report = ZZZLoadWatch::report();
    result.fonts = display::FontRegistry::find("word") && display::FontRegistry::find("media");
    application.reset();
    Core::reset();
    Tes::setTracesToLog(false);
    runtime.setGpuDisplay(nullptr);
    return result;
}

struct DescriptionCase {
    const char* label;
    const char* file;     // under the data root; none for the data as it is
    const char* contents; // what it is replaced with; none to take it away
    bool reportNamesTheFile = true;
};

class FontDescriptionsAheadTest : public testing::TestWithParam<DescriptionCase> {
protected:
    FontDescriptionsAheadTest() {
        copy =
            fs::path(testing::TempDir()) /
            ("zibbo_fonts_ahead_" + std::string(GetParam().label) + "_" + std::to_string(getpid()));
        fs::remove_all(copy);
        fs::copy(ZIBBO_ASSETS_DIR, copy, fs::copy_options::recursive);
        if (GetParam().file && GetParam().contents) {
            std::ofstream(copy / GetParam().file, std::ios::trunc) << GetParam().contents;
        } else if (GetParam().file) {
            fs::remove(copy / GetParam().file);
        }
    }
    ~FontDescriptionsAheadTest() override { fs::remove_all(copy); }

    fs::path copy;
};

TEST_P(FontDescriptionsAheadTest, WhenTheReadsAheadAreAnsweredChangesNothing) {
    const Boot asAsked = boot(Ahead::AnsweredAsAsked, copy);
    const Boot held = boot(Ahead::HeldUntilTheLoadReads, copy);
    ASSERT_GT(asAsked.log.size(), 10u) << "the traces are in the log";
    for (std::size_t line = 0; line < std::max(asAsked.log.size(), held.log.size()); ++line) {
        const std::string expected = line < held.log.size() ? held.log[line] : "(none)";
        const std::string seen = line < asAsked.log.size() ? asAsked.log[line] : "(none)";
        ASSERT_EQ(seen, expected) << "the logs part at line " << line + 1;
    }
    EXPECT_EQ(asAsked.report, held.report);
    EXPECT_EQ(asAsked.arrivedAt, held.arrivedAt);
    EXPECT_EQ(asAsked.complete, held.complete);
    EXPECT_EQ(asAsked.fonts, held.fonts);
    if (!GetParam().file) {
        EXPECT_TRUE(asAsked.complete);
        EXPECT_TRUE(asAsked.fonts);
        EXPECT_GE(asAsked.arrivedAt, 0);
    } else {
        EXPECT_FALSE(asAsked.complete);
        EXPECT_FALSE(asAsked.report.empty());
        if (GetParam().reportNamesTheFile) {
            EXPECT_NE(asAsked.report.find(GetParam().file), std::string::npos) << asAsked.report;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FontDescriptionsAheadTest,
    testing::Values(DescriptionCase{"intact", nullptr, nullptr},
                    DescriptionCase{"wordMissing", "ZZZ/font/word/word.fnt", nullptr},
                    DescriptionCase{"wordNoXML", "ZZZ/font/word/word.fnt", "<font><chars></font>"},
                    // The text manager's report names what the description lacks.
                    DescriptionCase{"mediaWithoutFace", "ZZZ/font/media/media.fnt",
                                    "<font><info size=\"60\"/><chars/></font>", false}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
