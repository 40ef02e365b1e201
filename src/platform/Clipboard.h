#pragma once

#include <string>

namespace platform {

// The system's clipboard, for text.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Puts `text` on the clipboard in place of what it held.
    virtual void setText(const std::string& text) = 0;
};

} // namespace platform
