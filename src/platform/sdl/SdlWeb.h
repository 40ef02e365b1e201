#pragma once

#include "platform/BackendContext.h"
#include "platform/Web.h"

namespace platform {

// Addresses opened in the system's browser through SDL; with --no-browser, and in headless
// runs, they are written to the log instead.
class SdlWeb : public Web {
public:
    explicit SdlWeb(const BackendContext& context) : context_(context) {}

    bool openAddress(const std::string& address) override;

private:
    BackendContext context_;
};

} // namespace platform
