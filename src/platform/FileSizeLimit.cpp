/*
 * Ignores SIGXFSZ for the whole process, so an oversized write returns EFBIG.
 */
#include "platform/FileSizeLimit.h"

#include <csignal>

namespace platform {

void letWritesFailPastTheFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace platform
