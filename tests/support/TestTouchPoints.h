#pragma once

#include "platform/TouchPoints.h"

// The test runtime's touch points, injected by the test: deterministic, and records what the
// framework asked of it.
class TestTouchPoints : public platform::TouchPoints {};
