#pragma once

#include "platform/Web.h"

// The test runtime's opened addresses and shares: deterministic, and records what the framework
// asked of it.
class TestWeb : public platform::Web {};
