#pragma once

#include <filesystem>
#include <string>

// The whole of a file as its bytes; empty when it cannot be read.
std::string fileContents(const std::filesystem::path& path);

// A path in the tests' temporary folder named `name` for this process alone: the tests run as
// processes side by side, and two of them writing one file read each other's bytes.
std::string temporaryFileOfThisProcess(const std::string& name);
