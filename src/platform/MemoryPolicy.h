#pragma once

namespace platform {

// Makes the memory of large blocks (decoded pictures, file contents) go back to the system as
// soon as they are freed, so that the peak resident size of a start stays near what is live.
// Called once, at the start of the program, before any thread is made.
void returnLargeBlocksWhenFreed();

} // namespace platform
