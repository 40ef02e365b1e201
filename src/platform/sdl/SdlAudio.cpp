#include "platform/sdl/SdlAudio.h"

namespace platform {

SdlAudio::SdlAudio(const BackendContext& context) : context_(context) {}

} // namespace platform
