/*
 * Runs a table of requested paths through resolveDataPath with the root "assets" and compares each
 * result with the expected location or refusal.
 */
#include "platform/DataPath.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct PathCase {
    const char* path;
    // Empty when the path must be refused.
    std::optional<std::string> location;
};

// Lets a failing case be reported by its path.
std::ostream& operator<<(std::ostream& out, const PathCase& c) {
    return out << c.path;
}

class DataPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(DataPathTest, LiesUnderTheRootOrIsRefused) {
    EXPECT_EQ(platform::resolveDataPath("assets", GetParam().path), GetParam().location);
}

// Going up is allowed while it stays under the root: ZZZ/data/../image stays inside,
// ZZZ/../../secret.txt climbs one level too far. A query, even an empty one, is cut off and does
// not save a path that leaves the root.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataPathTest,
    testing::Values(PathCase{"global/data/global.xml", "assets/global/data/global.xml"},
                    PathCase{"ZZZ/./data/value.xml", "assets/ZZZ/data/value.xml"},
                    PathCase{"ZZZ/data/../image/a.png", "assets/ZZZ/image/a.png"},
                    PathCase{"/etc/hostname", std::nullopt}, PathCase{"/", std::nullopt},
                    PathCase{"//assets/a.xml", std::nullopt},
                    PathCase{"../secret.txt", std::nullopt},
                    PathCase{"ZZZ/../../secret.txt", std::nullopt},
                    PathCase{"./../secret.txt", std::nullopt}, PathCase{"..", std::nullopt},
                    PathCase{"ZZZ/image/a.png?uniq=0.5", "assets/ZZZ/image/a.png"},
                    PathCase{"a.xml?", "assets/a.xml"}, PathCase{"../a.xml?uniq=1", std::nullopt}));

} // namespace
