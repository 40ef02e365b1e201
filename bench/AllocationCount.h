#pragma once

// The global operator new of a benchmark program, replaced by one that counts: included by one
// source file of the program, which reads `allocations` around the frames it measures.

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> allocations{0};

// Kept out of line: inlined, the pair would look like malloc freed by delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
