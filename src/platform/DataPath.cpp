#include "platform/DataPath.h"

#include <filesystem>

namespace platform {

std::optional<std::string> resolveDataPath(std::string_view dataRoot, std::string_view path) {
    const std::filesystem::path asked(path);
    if (asked.is_absolute()) {
        return asked.string();
    }
    const std::filesystem::path normal = asked.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        return std::nullopt;
    }
    return (std::filesystem::path(dataRoot) / normal).string();
}

} // namespace platform
