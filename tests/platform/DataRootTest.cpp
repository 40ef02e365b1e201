/*
 * Builds candidate folders in a temporary directory and checks which of them findDataRoot picks,
 * going by the order of the list and the presence of the index file.
 */
#include "platform/DataRoot.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using platform::findDataRoot;

namespace {

class DataRootTest : public testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folders.
    const std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("zibbo-data-root-" + std::to_string(::getpid()));

    void SetUp() override { std::filesystem::create_directories(root_); }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // A folder named `name`, holding the framework's index when `withIndex`.
    std::string folder(const std::string& name, bool withIndex) {
        const std::filesystem::path path = root_ / name;
        // The subfolders are made in either case, so a folder without the index differs by the
        // file alone.
        std::filesystem::create_directories(path / "global" / "data");
        if (withIndex) {
            // The temporary stream closes at the end of the statement, so the file is complete
            // before anyone looks for it.
            std::ofstream(path / "global" / "data" / "global.xml") << "<DATA/>";
        }
        return path.string();
    }
};

TEST_F(DataRootTest, TheFirstFolderHoldingTheIndexIsChosen) {
    const std::string empty = folder("empty", false);
    const std::string installed = folder("installed", true);
    const std::string source = folder("source", true);
    EXPECT_EQ(findDataRoot({empty, installed, source}), installed);
    EXPECT_EQ(findDataRoot({(root_ / "missing").string(), source}), source);
}

TEST_F(DataRootTest, WithoutAnIndexAnywhereTheLastCandidateStands) {
    const std::string empty = folder("empty", false);
    // The last candidate is returned as given, without needing an index; an empty list gives an
    // empty string.
    EXPECT_EQ(findDataRoot({empty, "assets"}), "assets");
    EXPECT_EQ(findDataRoot({}), "");
}

} // namespace
