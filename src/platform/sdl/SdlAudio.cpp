/*
 * Loads sounds on a worker and plays them through a shared set of channels. createSound() returns
 * a sound at once, while a task reads and decodes the file and sends progress, samples or an error
 * back through the deliveries queue. Until the samples are delivered, play() returns null and the
 * duration is 0. Sounds and channel handles refer to the channels weakly, so play(), setVolume()
 * and stop() do nothing once those are gone.
 */
#include "platform/sdl/SdlAudio.h"

#include "platform/DataPath.h"
#include "platform/RegularFile.h"
#include "platform/sdl/SdlSoundChannels.h"
#include "platform/sdl/SoundDecoding.h"

#include <SDL.h>
#include <algorithm>

namespace platform {

namespace {

// Also the step of the progress reports, as one is delivered after each read but the last.
constexpr std::size_t READ_CHUNK = 16 * 1024;

using Samples = SdlSoundChannels::Samples;

// A sound as the main thread knows it; the worker only reaches it through deliveries.
struct SoundData {
    std::string path;
    SoundLoadCalls calls;
    // Null until the decoded file is delivered, and still null after a failed load.
    std::shared_ptr<const Samples> samples;
};

class SdlChannel : public SoundChannel {
public:
    SdlChannel(std::weak_ptr<SdlSoundChannels> channels, SdlSoundChannels::Token token)
        : channels_(std::move(channels)), token_(token) {}

    void setVolume(double volume) override {
        if (const auto channels = channels_.lock()) {
            channels->setVolume(token_, volume);
        }
    }
    void stop() override {
        if (const auto channels = channels_.lock()) {
            channels->stop(token_);
        }
    }

private:
    std::weak_ptr<SdlSoundChannels> channels_;
    SdlSoundChannels::Token token_;
};

class SdlSound : public Sound {
public:
    SdlSound(std::weak_ptr<SdlSoundChannels> channels, std::shared_ptr<SoundData> data)
        : channels_(std::move(channels)), data_(std::move(data)) {}

    std::shared_ptr<SoundChannel> play(double offsetMs, int repeats, double volume,
                                       EndCall ended) override {
        const auto channels = channels_.lock();
        if (!channels || !data_->samples) {
            return nullptr;
        }
        // A negative offset or repeat count is raised to zero, so -50 ms starts at the beginning.
        const SdlSoundChannels::Token token =
            channels->start(data_->path, data_->samples, std::max(0.0, offsetMs),
                            std::max(0, repeats), volume, std::move(ended));
        // A zero token means that no channel was started, and the caller gets null.
        return token ? std::make_shared<SdlChannel>(channels, token) : nullptr;
    }

    double durationMs() const override {
        return data_->samples ? SdlSoundChannels::durationMs(*data_->samples) : 0;
    }

private:
    std::weak_ptr<SdlSoundChannels> channels_;
    std::shared_ptr<SoundData> data_;
};

} // namespace

SdlAudio::SdlAudio(const BackendContext& context)
    : context_(context),
      channels_(SdlSoundChannels::create(context.deliveries, context.log,
                                         !context.options.mute && !context.options.headless)),
      // SDL keeps the error texts of WAV decodes per thread, until told that the thread ends.
      worker_(std::make_unique<SerialWorker>(&context.workers, [] { SDL_TLSCleanup(); })) {}

SdlAudio::~SdlAudio() {
    // The worker goes first: its task reads context_ through the captured this, so it must have
    // ended while the members still exist.
    worker_.reset();
    channels_.reset(); // the device closes, if open
}

bool SdlAudio::audible() const {
    return channels_->audible();
}

bool SdlAudio::deviceOpen() const {
    return channels_->deviceOpen();
}

bool SdlAudio::deviceRunning() const {
    return channels_->deviceRunning();
}

void SdlAudio::advance(double nowMs) {
    channels_->advance(nowMs);
}

std::shared_ptr<Sound> SdlAudio::createSound(const std::string& path, SoundLoadCalls calls) {
    auto data = std::make_shared<SoundData>();
    data->path = path;
    data->calls = std::move(calls);
    // The task and its deliveries hold the sound's data only weakly. Dropping the sound therefore
    // ends its calls: outcomes still in the queue find nothing to lock and are skipped.
    const std::weak_ptr<SoundData> weak = data;
    TaskQueue& deliveries = context_.deliveries;
    // Wraps an outcome so that it runs when the queue is worked through, not on the worker, and
    // only if the sound still exists. This keeps SoundData free of locks.
    auto deliver = [&deliveries, weak](std::function<void(SoundData&)> outcome) {
        deliveries.push([weak, outcome = std::move(outcome)] {
            if (const std::shared_ptr<SoundData> sound = weak.lock()) {
                outcome(*sound);
            }
        });
    };
    auto fail = [deliver, path](std::string reason) {
        deliver([message = "cannot load the sound '" + path + "': " + reason](SoundData& sound) {
            if (sound.calls.error) {
                sound.calls.error(message);
            }
        });
    };
    // The task asks the worker itself whether to stop: while the worker is destroyed (and joins
    // this task) the pointer to it is already null.
    SerialWorker* const worker = worker_.get();
    worker_->submit([this, worker, path, deliver, fail, weak] {
        // A sound dropped while its task waited in line costs no file access.
        if (weak.expired()) {
            return;
        }
        const std::optional<std::string> location =
            resolveDataPath(context_.options.dataRoot, path);
        // This reason stands when the path does not resolve; otherwise open() is given the string
        // for its own.
        std::string why = "the path leads out of the data root";
        std::optional<RegularFile> file =
            location ? RegularFile::open(*location, why) : std::nullopt;
        if (!file) {
            fail("cannot open the file: " + why);
            return;
        }
        const std::size_t total = file->size();
        std::string bytes(total, '\0');
        std::size_t loaded = 0;
        // A file of 40000 bytes is read in steps of 16384, 16384 and 7232. Progress is delivered
        // at 16384 and 32768; the report of 40000 waits for the decoded samples.
        while (loaded < total && !worker->stopping()) {
            const std::size_t size = std::min(READ_CHUNK, total - loaded);
            const std::optional<std::size_t> got = file->read(bytes.data() + loaded, size, why);
            // Zero bytes before the expected total also count as a failure, otherwise the loop
            // would not end on a file that became shorter. There is no system reason to add in
            // that case.
            if (!got || *got == 0) {
                fail("cannot read the file" + (got ? std::string() : ": " + why));
                return;
            }
            loaded += *got;
            if (loaded < total) {
                deliver([loaded, total](SoundData& sound) {
                    if (sound.calls.progress) {
                        sound.calls.progress(loaded, total);
                    }
                });
            }
        }
        std::string error;
        std::shared_ptr<const Samples> samples = total == 0 ? nullptr : decodeSound(bytes, error);
        if (!samples) {
            fail(total == 0 ? "the file is empty" : error);
            return;
        }
        deliver([samples, total](SoundData& sound) {
            // Set before the last progress call, so a handler that sees loaded equal to total can
            // already play the sound.
            sound.samples = samples;
            if (sound.calls.progress) {
                sound.calls.progress(total, total);
            }
        });
    });
    // The returned sound takes over the strong reference, so its lifetime decides whether the load
    // still matters.
    return std::make_shared<SdlSound>(channels_, std::move(data));
}

} // namespace platform
