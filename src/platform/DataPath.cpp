/*
 * Maps a requested path to one under the data root by its text alone, without looking at the disk.
 */
#include "platform/DataPath.h"

#include <filesystem>

namespace platform {

std::optional<std::string> resolveDataPath(std::string_view dataRoot, std::string_view path) {
    const std::filesystem::path asked(withoutQuery(path));
    const std::filesystem::path normal = asked.lexically_normal();
    // Normalizing first leaves any climb at the front: "a/../b" becomes "b" and passes,
    // "a/../../b" becomes "../b" and is refused.
    if (asked.has_root_path() || (!normal.empty() && *normal.begin() == "..")) {
        return std::nullopt;
    }
    return (std::filesystem::path(dataRoot) / normal).string();
}

std::string_view withoutQuery(std::string_view path) {
    return path.substr(0, path.find('?'));
}

} // namespace platform
