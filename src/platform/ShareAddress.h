#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// `text` as a query value: every byte of its UTF-8 form but the letters, digits and "-._~"
// becomes %XX (upper-case hexadecimal).
std::string percentEncode(std::string_view text);

// `page` followed by the query of `parameters`, in their order, each value percent-encoded.
std::string
addressWithQuery(std::string_view page,
                 const std::vector<std::pair<std::string_view, std::string_view>>& parameters);

} // namespace platform
