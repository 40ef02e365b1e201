#pragma once

#include "platform/Web.h"

#include <string>
#include <string_view>

namespace platform {

// `text` as a query value: every byte of its UTF-8 form but the letters, digits and "-._~"
// becomes %XX (upper-case hexadecimal).
std::string percentEncode(std::string_view text);

// The Facebook feed dialog for the application `applicationId` with the six texts.
std::string feedDialogAddress(std::string_view applicationId, const FeedTexts& texts);

// The tweet intent filled with `text`.
std::string tweetAddress(std::string_view text);

} // namespace platform
