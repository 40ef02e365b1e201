// Temporary files of the tests go under the build that runs them (unless TEST_TMPDIR says
// otherwise), so that suites of several builds running at once never share a file name.

#include <cstdlib>
#include <filesystem>

namespace {

const bool TEMPORARY_FOLDER_SET = [] {
    std::filesystem::create_directories(ZIBBO_TEST_TMPDIR);
    return setenv("TEST_TMPDIR", ZIBBO_TEST_TMPDIR, 0) == 0;
}();

} // namespace
