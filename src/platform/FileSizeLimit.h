#pragma once

namespace platform {

// A write past the process's file size limit (RLIMIT_FSIZE) fails with an error, as a full disk
// would, instead of ending the program with SIGXFSZ: the storage then keeps its values in memory
// and says so. Called once, at the program's start.
void letWritesFailPastTheFileSizeLimit();

} // namespace platform
