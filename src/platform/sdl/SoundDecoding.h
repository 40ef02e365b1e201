#pragma once

#include "platform/SoundMixer.h"

#include <memory>
#include <string>

namespace platform {

// The rate of the decoded samples and of the device's output.
constexpr int SOUND_RATE = 44100;

// The samples of a sound file's bytes, as the mixer plays them (16-bit, mono or stereo as the
// file is, at SOUND_RATE):
// an MP3 file, decoded by libmpg123 without the encoder's delay and padding that its header
// names, or a WAV file; null with `error` set for anything else, or a file with no sound.
std::shared_ptr<const SoundMixer::Samples> decodeSound(const std::string& bytes,
                                                       std::string& error);

} // namespace platform
