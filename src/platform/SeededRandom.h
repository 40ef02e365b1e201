#pragma once

#include "platform/RandomSource.h"

#include <cstdint>
#include <random>

namespace platform {

// Random numbers from a seeded generator: one seed, one sequence.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : generator_(seed) {}

    double next() override;

private:
    std::mt19937_64 generator_;
};

} // namespace platform
