#include "platform/SeededRandom.h"

namespace platform {

double SeededRandom::next() {
    // The top 53 bits: every double of [0, 1) on the grid, never 1.
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

std::unique_ptr<RandomSource> SeededRandom::stream(std::string_view name) const {
    return std::make_unique<SeededRandom>(streamSeed(seed_, name));
}

std::uint64_t SeededRandom::streamSeed(std::uint64_t seed, std::string_view name) {
    // FNV-1a over the name, started from the seed, then the SplitMix64 finaliser, so that
    // seeds and names that differ by one bit give unrelated generators.
    std::uint64_t mixed = seed ^ 0xcbf29ce484222325ULL;
    for (unsigned char byte : name) {
        mixed = (mixed ^ byte) * 0x100000001b3ULL;
    }
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    return mixed ^ (mixed >> 31);
}

} // namespace platform
