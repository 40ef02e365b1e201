#include "platform/sdl/SdlWeb.h"

namespace platform {

SdlWeb::SdlWeb(const BackendContext& context) : context_(context) {}

} // namespace platform
