#pragma once

#include "platform/Audio.h"

// The test runtime's sounds: deterministic, and records what the framework asked of it.
class TestAudio : public platform::Audio {};
