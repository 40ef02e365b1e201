#include "platform/sdl/SdlTouchPoints.h"

namespace platform {

SdlTouchPoints::SdlTouchPoints(const BackendContext& context) : context_(context) {}

} // namespace platform
