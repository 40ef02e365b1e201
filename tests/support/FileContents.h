#pragma once

#include <filesystem>
#include <string>

// The whole of a file as its bytes; empty when it cannot be read.
std::string fileContents(const std::filesystem::path& path);
