#pragma once

#include <memory>
#include <string_view>

namespace platform {

// The runtime's uniform random numbers.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Uniform in [0, 1).
    virtual double next() = 0;
    // A source of its own for one user, named `name`: its numbers depend only on this source's
    // seed and the name, never on how many numbers this source or another stream has given.
    virtual std::unique_ptr<RandomSource> stream(std::string_view name) const = 0;
};

} // namespace platform
