#include "platform/sdl/SdlDialogs.h"

namespace platform {

SdlDialogs::SdlDialogs(const BackendContext& context) : context_(context) {}

} // namespace platform
