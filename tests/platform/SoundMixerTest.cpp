/*
 * Checks the mixing of sounds with known samples, so that each output frame can be worked out by
 * hand. Channels are added under a token, the mixer is asked for a few frames at a time, and the
 * tokens of channels that ended are collected through its callback.
 */
#include "platform/SoundMixer.h"

#include <gtest/gtest.h>

namespace {

using platform::SoundMixer;

// A sound of `frames` stereo frames: left the frame's number times `step`, right its negative.
std::shared_ptr<const SoundMixer::Samples> ramp(int frames, int step) {
    auto samples = std::make_shared<SoundMixer::Samples>();
    for (int frame = 0; frame < frames; ++frame) {
        // Opposite signs let a test tell the two sides apart: ramp(4, 100) has 0, 100, 200, 300 on
        // the left.
        samples->values.push_back(static_cast<std::int16_t>(frame * step));
        samples->values.push_back(static_cast<std::int16_t>(-frame * step));
    }
    return samples;
}

// A mono sound whose frames are `values`.
std::shared_ptr<const SoundMixer::Samples> mono(std::vector<std::int16_t> values) {
    return std::make_shared<SoundMixer::Samples>(SoundMixer::Samples{1, std::move(values)});
}

struct Mixed {
    std::vector<SoundMixer::Token> ended;
    SoundMixer mixer{[this](SoundMixer::Token token) { ended.push_back(token); }};

    // The next `frames` frames, left then right.
    std::vector<int> both(std::size_t frames) {
        // The buffer starts with 7 in each sample, so a mixer that left silence unwritten would be
        // noticed.
        std::vector<std::int16_t> out(frames * 2, 7);
        mixer.mix(out.data(), frames);
        return {out.begin(), out.end()};
    }
    // The left samples of the next `frames` frames.
    std::vector<int> left(std::size_t frames) {
        std::vector<std::int16_t> out(frames * 2, 7);
        mixer.mix(out.data(), frames);
        std::vector<int> lefts;
        for (std::size_t frame = 0; frame < frames; ++frame) {
            lefts.push_back(out[frame * 2]);
            // One apart where the sum is clipped: 16 bits reach one further below 0.
            EXPECT_NEAR(out[frame * 2 + 1], -out[frame * 2], 1) << frame;
        }
        return lefts;
    }
};

// Channel 1 starts at its frame 1 and repeats once from there. The first frames are 100+0,
// 200+500, 300+1000 and 100 again; at volume 0.25 the remaining 200 and 300 give 50 and 75.
TEST(SoundMixerTest, ChannelsAddUpAtTheirVolumeFromTheirStartAndEachRepeatStartsThere) {
    Mixed mixed;
    mixed.mixer.add(1, ramp(4, 100), 1, 1, 1);    // 100 200 300, then again
    mixed.mixer.add(2, ramp(3, 1000), 0, 0, 0.5); // 0 500 1000
    EXPECT_EQ(mixed.left(4), (std::vector<int>{100, 700, 1300, 100}));
    EXPECT_EQ(mixed.ended, std::vector<SoundMixer::Token>{2}) << "in the buffer it ended in";
    EXPECT_EQ(mixed.mixer.channels(), 1u);
    mixed.mixer.setVolume(1, 0.25);
    EXPECT_EQ(mixed.left(4), (std::vector<int>{50, 75, 0, 0})) << "then silence";
    EXPECT_EQ(mixed.ended, (std::vector<SoundMixer::Token>{2, 1}));
    EXPECT_EQ(mixed.mixer.channels(), 0u);
    EXPECT_EQ(mixed.left(2), (std::vector<int>{0, 0}));
    EXPECT_EQ(mixed.ended.size(), 2u) << "each end once";
}

// The second frame is 16000+16000+1, which still fits. The third would be 64002 and is held at
// 32767.
TEST(SoundMixerTest, TheSumIsClippedAndARemovedChannelReportsNoEnd) {
    Mixed mixed;
    mixed.mixer.add(1, ramp(3, 16000), 0, 0, 1); // 0 16000 32000
    mixed.mixer.add(2, ramp(3, 16000), 0, 0, 1);
    mixed.mixer.add(3, ramp(100, 1), 0, 0, 1);
    EXPECT_EQ(mixed.left(3), (std::vector<int>{0, 32001, 32767}));
    mixed.mixer.remove(3);
    EXPECT_EQ(mixed.left(2), (std::vector<int>{0, 0}));
    EXPECT_EQ(mixed.ended, (std::vector<SoundMixer::Token>{1, 2}));
}

// The mono sound starts at -200, halved to -100 on both sides. In the next frame its 150 meets
// 1000 and -1000, giving 1150 and -850.
TEST(SoundMixerTest, AMonoSoundIsHeardAlikeOnBothSides) {
    Mixed mixed;
    mixed.mixer.add(1, mono({100, -200, 300}), 1, 0, 0.5);
    mixed.mixer.add(2, ramp(2, 1000), 0, 0, 1);
    EXPECT_EQ(mixed.both(3), (std::vector<int>{-100, -100, 1150, -850, 0, 0}));
    EXPECT_EQ(mixed.ended, (std::vector<SoundMixer::Token>{1, 2}));
}

} // namespace
