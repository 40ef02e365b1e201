#pragma once

#include "platform/BackendContext.h"
#include "platform/Clipboard.h"

namespace platform {

// The clipboard of the window's system. A headless run has no system to hand the text to: it
// writes the text to the debug log instead, so that a script run shows what was copied.
class SdlClipboard : public Clipboard {
public:
    explicit SdlClipboard(const BackendContext& context);

    void setText(const std::string& text) override;

private:
    bool headless_;
    std::function<void(std::string_view)> log_;
};

} // namespace platform
