#include "platform/MemoryPolicy.h"

#include <cstdlib> // names the C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

#if defined(__GLIBC__)
namespace {

// Blocks from this size up are mapped on their own.
constexpr int LARGE_BLOCK_BYTES = 256 * 1024;
// Heaps the threads share. Each heap keeps some of what was freed in it; the workers (file
// reads, picture decodes, sounds) allocate little besides their large blocks, so two are plenty.
constexpr int HEAPS = 2;

} // namespace
#endif

void limitRetainedMemory() {
#if defined(__GLIBC__)
    // By default glibc raises its mapping threshold to the size of each mapped block freed: after
    // the first large picture, the next ones come from the heap, whose freed pages stay with the
    // process. A fixed threshold keeps them mapped, and unmapped when freed.
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
    // By default each thread that meets a busy heap gets a new one, up to eight per core.
    mallopt(M_ARENA_MAX, HEAPS);
#endif
}

} // namespace platform
