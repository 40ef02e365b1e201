#pragma once

#include "platform/Dialogs.h"

// The test runtime's alerts and rating prompts: deterministic, and records what the framework asked
// of it.
class TestDialogs : public platform::Dialogs {};
