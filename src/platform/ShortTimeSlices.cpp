#include "platform/ShortTimeSlices.h"

#if defined(__linux__)
#include <cstdint>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace platform {

bool requestShortTimeSlices(std::chrono::nanoseconds slice) {
#if defined(__linux__) && defined(SYS_sched_setattr) && defined(SYS_sched_getattr)
    // The kernel's own layout (include/uapi/linux/sched/types.h), which the C library does not
    // declare; for an ordinary thread, `runtime` is the slice it asks for.
    struct SchedulingAttributes {
        std::uint32_t size;
        std::uint32_t policy;
        std::uint64_t flags;
        std::int32_t nice;
        std::uint32_t priority;
        std::uint64_t runtime;
        std::uint64_t deadline;
        std::uint64_t period;
    };
    constexpr std::uint32_t ORDINARY_POLICY = 0; // SCHED_OTHER
    // The rest of the thread's scheduling (its nice value above all) is kept as it stands.
    SchedulingAttributes attributes{};
    if (syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0 ||
        attributes.policy != ORDINARY_POLICY) {
        return false;
    }
    attributes.size = sizeof attributes;
    attributes.runtime = static_cast<std::uint64_t>(slice.count());
    return syscall(SYS_sched_setattr, 0, &attributes, 0) == 0;
#else
    (void)slice;
    return false;
#endif
}

} // namespace platform
