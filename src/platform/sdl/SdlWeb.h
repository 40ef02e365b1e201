#pragma once

#include "platform/BackendContext.h"
#include "platform/BrowserWeb.h"

namespace platform {

// Addresses opened in the system's browser through SDL, and social sharing through them;
// with --no-browser, and in headless runs, the addresses are written to the log instead.
class SdlWeb : public BrowserWeb {
public:
    explicit SdlWeb(const BackendContext& context);

    bool openAddress(const std::string& address) override;

private:
    BackendContext context_;
};

} // namespace platform
