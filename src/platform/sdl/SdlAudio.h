#pragma once

#include "platform/Audio.h"
#include "platform/BackendContext.h"

namespace platform {

// Sounds on SDL_mixer.
class SdlAudio : public Audio {
public:
    explicit SdlAudio(const BackendContext& context);

private:
    BackendContext context_;
};

} // namespace platform
