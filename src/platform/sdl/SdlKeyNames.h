#pragma once

#include <string_view>

namespace platform {

// Whether some key press has this name on the stage's key events (see keyChordName), for what
// reads key names before the runtime exists, a run script; free of SDL's headers.
bool isKeyChordName(std::string_view name);

} // namespace platform
