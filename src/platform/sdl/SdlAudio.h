#pragma once

#include "platform/Audio.h"
#include "platform/BackendContext.h"
#include "platform/SerialWorker.h"

#include <memory>

namespace platform {

// Sounds on SDL_mixer (mp3, wav and the mixer's other formats). A file's bytes are read in
// chunks and decoded from memory on a worker; channels are taken from the mixer, as many as
// the plays need. Without sound to hear (--mute, headless, or no audio device) everything is
// still read, decoded, timed and reported: a channel ends when its decoded duration has passed
// on the runtime's clock, which is virtual when headless, so runs repeat.
class SdlAudio : public Audio {
public:
    explicit SdlAudio(const BackendContext& context);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::shared_ptr<Sound> createSound(const std::string& path, SoundLoadCalls calls) override;

    // The runtime's clock, once per frame: timed channels whose end has come report it.
    void advance(double nowMs);
    // True when sounds are heard through an audio device.
    bool audible() const;
    // True while the device mixes: from the start of a heard sound to the end of the last one.
    bool deviceRunning() const;

    struct Mixer;

private:
    BackendContext context_;
    std::shared_ptr<Mixer> mixer_;
    std::unique_ptr<SerialWorker> worker_;
};

} // namespace platform
