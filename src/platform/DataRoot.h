#pragma once

#include <string>
#include <vector>

namespace platform {

// The first of `candidates` that holds the framework's index ("global/data/global.xml"), so a
// program started from any folder finds its data; the last candidate when none does, where the
// load then reports what it could not read.
std::string findDataRoot(const std::vector<std::string>& candidates);

} // namespace platform
