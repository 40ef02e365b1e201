#pragma once

#include "platform/RandomSource.h"

#include <cstdint>
#include <random>

namespace platform {

// Random numbers from a seeded generator: one seed, one sequence.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : seed_(seed), generator_(seed) {}

    double next() override;
    // A generator seeded with streamSeed(seed, name).
    std::unique_ptr<RandomSource> stream(std::string_view name) const override;

    // The seed of the stream `name` of a source seeded with `seed`: the name's bytes mixed
    // into the seed, so that streams of one seed and different names are unrelated.
    static std::uint64_t streamSeed(std::uint64_t seed, std::string_view name);

private:
    std::uint64_t seed_;
    std::mt19937_64 generator_;
};

} // namespace platform
