#pragma once

#include "platform/Storage.h"

// The test runtime's local storage, in memory: deterministic, and records what the framework asked
// of it.
class TestStorage : public platform::Storage {};
