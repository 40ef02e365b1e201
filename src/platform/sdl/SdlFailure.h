#pragma once

#include <string>

namespace platform {

// "zibbo: `what`: " and SDL's last error.
std::string sdlFailure(const std::string& what);

} // namespace platform
