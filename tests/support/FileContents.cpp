/*
 * Reads whole files for tests and builds temporary paths that start with the process id.
 */
#include "support/FileContents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

std::string fileContents(const std::filesystem::path& path) {
    // Binary mode keeps line ends as stored.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

std::string temporaryFileOfThisProcess(const std::string& name) {
    return testing::TempDir() + std::to_string(getpid()) + "-" + name;
}
