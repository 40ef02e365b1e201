#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where a path the framework asks for lies on disk: relative paths under the data root,
// absolute ones as they are. A relative path that climbs out of the root with ".." has no
// place: the paths come from data files, and must not reach the rest of the disk.
std::optional<std::string> resolveDataPath(std::string_view dataRoot, std::string_view path);

} // namespace platform
