#pragma once

#include "platform/BackendContext.h"
#include "platform/TouchPoints.h"

namespace platform {

// Every SDL finger on the stage, with its id.
class SdlTouchPoints : public TouchPoints {
public:
    explicit SdlTouchPoints(const BackendContext& context);

private:
    BackendContext context_;
};

} // namespace platform
