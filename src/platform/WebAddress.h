#pragma once

#include <string>
#include <string_view>

namespace platform {

// True for an address the system's browser may be handed: an http or https scheme (in any
// case) followed by something, and no blanks or control characters. Anything else (a script,
// a file, another program's scheme) never reaches the system.
bool isWebAddress(std::string_view address);

// True for a host name that may stand between "https://" and the path of an address: dot-separated
// labels of letters, digits and inner hyphens (at most 63 each, 253 in all), then an optional
// ":port". Nothing else (a path, a user, a query) can ride along with it.
bool isHostName(std::string_view host);

// The report of an address that was refused, with its control characters shown as '?' so that
// it stays on one line of the log.
std::string refusedAddressReport(std::string_view address);

} // namespace platform
