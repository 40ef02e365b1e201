#pragma once

#include <optional>
#include <vector>

// One frame of a slot's roll: where the slot's text container stands, what it shows, and where
// the reel strip's two copies stand in it (the second one strip length to the right of the
// first), when it shows them.
struct ZZZReelFrame {
    enum class Shows { Leaving, Spinning, Arriving };
    double position;
    Shows shows;
    std::optional<double> strip;
};

// The frames of a roll, worked out ahead so that every frame moves: one frame handler takes the
// next frame at each visit. A chain of transitions would show a position twice where one ends
// and the next begins, and a visit lost to a handler removed in front of it would hold a frame.
namespace ZZZReelMotion {

inline constexpr int SLIDE_FRAMES = 10;
inline constexpr int SPIN_FRAMES = 35;
// The spin's length, in travels, of each word's reel: odd, so that the strip comes out of its
// spin where the slide-in takes it on, and not the same, so that the two reels, which show one
// strip, spin at speeds of their own and show other words side by side.
inline constexpr int WORD1_SPIN_TRAVELS = 9;
inline constexpr int WORD2_SPIN_TRAVELS = 11;

// A word's roll over a reel of `travel` units, with a strip of two travels: the word slides out
// to the left, faster and faster, with the strip right behind it; the strip spins at an even
// speed over `spinTravels` travels; the new word slides in, slower and slower, with the strip
// running out ahead of it.
std::vector<ZZZReelFrame> wordRoll(double travel, int spinTravels);
// A word brought back: the word shown slides out to the left, faster and faster, as in a roll,
// and the word it replaces slides in from `travel` units to the right, slower and slower, with
// no spin between them.
std::vector<ZZZReelFrame> wordReturn(double travel);
// The media's roll, which also brings an entry back: the entry slides down by `height`, faster
// and faster, and the new one in from as far above, slower and slower.
std::vector<ZZZReelFrame> mediaRoll(double height);

} // namespace ZZZReelMotion
