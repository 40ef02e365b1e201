/*
 * Sums the playing channels into 32-bit totals and clips them to 16 bits once at the end, so that
 * loud channels can cancel out before anything is cut. The channel list is shared between threads
 * and guarded by mutex_; sums_ and endedNow_ belong to mix() alone and need no lock. Ended tokens
 * are gathered under the lock and reported after it, so the end call may itself call add() or
 * remove().
 */
#include "platform/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr int UNITY_GAIN = 256;

} // namespace

void SoundMixer::add(const Samples& samples, std::size_t first, std::size_t frames, int gain,
                     std::int32_t* into) {
    const std::int16_t* from = samples.values.data() + first * samples.channels;
    if (samples.channels == 1) {
        for (std::size_t frame = 0; frame < frames; ++frame) {
            // A gain of 256 leaves the sample as it is; at 128, a sample of 1000 adds 1000 * 128 /
            // 256 = 500. The largest product, 32768 * 256, fits well within 32 bits.
            const std::int32_t value = from[frame] * gain / UNITY_GAIN;
            into[frame * 2] += value;
            into[frame * 2 + 1] += value;
        }
        return;
    }
    for (std::size_t index = 0; index < frames * 2; ++index) {
        into[index] += from[index] * gain / UNITY_GAIN;
    }
}

int SoundMixer::gainOf(double volume) {
    // Clamped before scaling: 0.5 gives 128, and 1.5 gives 256 like 1.0.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * UNITY_GAIN));
}

void SoundMixer::add(Token token, std::shared_ptr<const Samples> samples, std::size_t start,
                     int repeats, double volume) {
    Channel channel;
    channel.token = token;
    // A start past the end becomes the end: such a channel adds nothing and is reported as ended
    // by the next mix(), whatever its repeats. The length is read before `samples` is moved from.
    channel.start = std::min(start, samples->frames());
    channel.position = channel.start;
    channel.samples = std::move(samples);
    channel.repeatsLeft = std::max(0, repeats);
    channel.gain = gainOf(volume);
    std::lock_guard lock(mutex_);
    channels_.push_back(std::move(channel));
}

void SoundMixer::setVolume(Token token, double volume) {
    std::lock_guard lock(mutex_);
    for (Channel& channel : channels_) {
        if (channel.token == token) {
            channel.gain = gainOf(volume);
        }
    }
}

void SoundMixer::remove(Token token) {
    // The samples are let go outside the lock: the mixing thread waits for none of that.
    std::vector<Channel> removed;
    // Declared after `removed` and so destroyed before it; the other way round, the samples would
    // be freed with the mutex still held.
    std::lock_guard lock(mutex_);
    auto stopped = std::stable_partition(channels_.begin(), channels_.end(),
                                         [token](const Channel& c) { return c.token != token; });
    removed.assign(std::make_move_iterator(stopped), std::make_move_iterator(channels_.end()));
    channels_.erase(stopped, channels_.end());
}

std::size_t SoundMixer::channels() const {
    std::lock_guard lock(mutex_);
    return channels_.size();
}

void SoundMixer::mix(std::int16_t* out, std::size_t frames) {
    sums_.assign(frames * 2, 0);
    endedNow_.clear();
    {
        std::lock_guard lock(mutex_);
        for (Channel& channel : channels_) {
            const std::size_t length = channel.samples->frames();
            std::size_t written = 0;
            while (written < frames && channel.position < length) {
                // With 256 frames wanted from a sound of 100, started at 20 with one repeat, the
                // runs are 80 and 80; the other 96 frames get nothing from this channel.
                const std::size_t run = std::min(frames - written, length - channel.position);
                add(*channel.samples, channel.position, run, channel.gain,
                    sums_.data() + written * 2);
                written += run;
                channel.position += run;
                // Rewinds at once, even when the run also filled the output, so that a channel
                // with repeats left is not taken for an ended one below.
                if (channel.position == length && channel.repeatsLeft > 0) {
                    --channel.repeatsLeft;
                    channel.position = channel.start;
                }
            }
            if (channel.position >= length) {
                endedNow_.push_back(channel.token);
            }
        }
        // Ended channels go; the samples of the last of a sound may be freed here, on this thread.
        std::erase_if(channels_, [](const Channel& channel) {
            return channel.position >= channel.samples->frames();
        });
    }
    for (std::size_t index = 0; index < frames * 2; ++index) {
        out[index] = static_cast<std::int16_t>(
            std::clamp<std::int32_t>(sums_[index], std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max()));
    }
    for (Token token : endedNow_) {
        ended_(token);
    }
}

} // namespace platform
