#pragma once

namespace platform {

// Makes freed memory go back to the system soon, so that the peak resident size of a start
// stays near what is live: large blocks (decoded pictures, file contents) are unmapped when
// freed, and the worker threads share a few heaps instead of keeping one each.
// Called once, at the start of the program, before any thread is made.
void limitRetainedMemory();

} // namespace platform
