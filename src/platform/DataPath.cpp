#include "platform/DataPath.h"

#include <filesystem>

namespace platform {

std::optional<std::string> resolveDataPath(std::string_view dataRoot, std::string_view path) {
    const std::filesystem::path asked(path);
    const std::filesystem::path normal = asked.lexically_normal();
    if (asked.has_root_path() || (!normal.empty() && *normal.begin() == "..")) {
        return std::nullopt;
    }
    return (std::filesystem::path(dataRoot) / normal).string();
}

} // namespace platform
