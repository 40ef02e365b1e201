#pragma once

#include "platform/Network.h"

// The test runtime's network monitor and downloads: deterministic, and records what the framework
// asked of it.
class TestNetwork : public platform::Network {};
