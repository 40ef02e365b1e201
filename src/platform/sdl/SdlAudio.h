#pragma once

#include "platform/Audio.h"
#include "platform/BackendContext.h"
#include "platform/SerialWorker.h"

#include <memory>

namespace platform {

class SdlSoundChannels;

// Sounds from MP3 and WAV files. A file's bytes are read in chunks and decoded from memory on a
// worker; heard sounds are mixed on the audio device, opened at the first of them and closed
// after a while of silence. Without sound to hear (--mute, headless, or no audio device)
// everything is still read, decoded, timed and reported, and no device is opened: a channel
// ends when its decoded duration has passed on the runtime's clock, which is virtual when
// headless, so runs repeat.
class SdlAudio : public Audio {
public:
    explicit SdlAudio(const BackendContext& context);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::shared_ptr<Sound> createSound(const std::string& path, SoundLoadCalls calls) override;

    // The runtime's clock, once per frame: timed channels whose end has come report it.
    void advance(double nowMs);
    // True when sounds are heard through an audio device: wanted, and no device refused.
    bool audible() const;
    // True while the device is open: from the first sound heard to a while after the last.
    bool deviceOpen() const;
    // True while the device mixes: from the start of a heard sound to the end of the last one.
    bool deviceRunning() const;

private:
    BackendContext context_;
    std::shared_ptr<SdlSoundChannels> channels_;
    std::unique_ptr<SerialWorker> worker_;
};

} // namespace platform
