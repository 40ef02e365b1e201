#pragma once

#include "platform/BackendContext.h"
#include "platform/Dialogs.h"

namespace platform {

// Alerts and the rating prompt as SDL message boxes.
class SdlDialogs : public Dialogs {
public:
    explicit SdlDialogs(const BackendContext& context);

private:
    BackendContext context_;
};

} // namespace platform
