/*
 * Tries the candidates in order, taking a file system error as a miss rather than an exception,
 * and gives an empty string when there are no candidates.
 */
#include "platform/DataRoot.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::string findDataRoot(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(
                std::filesystem::path(candidate) / "global" / "data" / "global.xml", error)) {
            return candidate;
        }
    }
    return candidates.empty() ? std::string() : candidates.back();
}

} // namespace platform
