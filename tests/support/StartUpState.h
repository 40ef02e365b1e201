#pragma once

// Puts the process-wide state that the start-up fills back as it was before the start-up, so
// that each test boots on a fresh runtime.
void resetStartUpState();
