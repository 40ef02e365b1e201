#include "platform/sdl/SdlAudio.h"

#include "platform/DataPath.h"
#include "platform/RegularFile.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace platform {

namespace {

constexpr int FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;
constexpr int FIRST_CHANNELS = 16;
// The mixer's channels grow to this many; a play beyond is refused with a log line.
constexpr int MAX_CHANNELS = 256;
constexpr std::size_t READ_CHUNK = 16 * 1024;

using Pcm = std::vector<Uint8>;

// A sound as the main thread knows it; the worker only reaches it through deliveries.
struct SoundData {
    std::string path;
    SoundLoadCalls calls;
    std::shared_ptr<const Pcm> pcm;
};

} // namespace

// The mixer and every channel playing, real or timed. Main thread only, except `owners` and
// `self`, which the mixer's finished callback reads on the audio thread.
struct SdlAudio::Mixer {
    struct Playing {
        int mixChannel = -1;       // -1: timed, nothing heard
        Mix_Chunk* view = nullptr; // the played part of `pcm`, not owning it
        std::shared_ptr<const Pcm> pcm;
        Sound::EndCall ended;
        double endMs = 0; // timed channels
    };

    TaskQueue& deliveries;
    std::function<void(std::string_view)> log;
    bool open = false;    // the mixer decodes (on a device, or on the dummy driver)
    bool audible = false; // and what it mixes is heard
    // The device the mixer plays on, paused while no channel is heard so that its thread has
    // nothing to mix at rest; 0 when it cannot be told.
    SDL_AudioDeviceID device = 0;
    int heard = 0; // channels playing on the device
    int frequency = FREQUENCY;
    int bytesPerFrame = 4;
    int allocated = 0;
    std::array<std::atomic<std::uint64_t>, MAX_CHANNELS> owners{}; // the playing on each channel
    std::weak_ptr<Mixer> self;
    std::map<std::uint64_t, Playing> playing;
    std::uint64_t nextToken = 1;
    double nowMs = 0;

    static inline std::atomic<Mixer*> current{nullptr};

    Mixer(TaskQueue& queue, std::function<void(std::string_view)> logLine)
        : deliveries(queue), log(std::move(logLine)) {}

    double bytesPerMs() const { return frequency * static_cast<double>(bytesPerFrame) / 1000; }

    double durationMs(const Pcm& pcm) const { return pcm.size() / bytesPerMs(); }

    // Runs on the audio thread (or inside Mix_HaltChannel): only hands the end over.
    static void channelFinished(int channel) {
        Mixer* mixer = current.load();
        if (!mixer || channel < 0 || channel >= MAX_CHANNELS) {
            return;
        }
        const std::uint64_t token = mixer->owners[channel].load();
        if (token == 0) {
            return;
        }
        mixer->deliveries.push([weak = mixer->self, token] {
            if (const std::shared_ptr<Mixer> alive = weak.lock()) {
                alive->finish(token);
            }
        });
    }

    void finish(std::uint64_t token) {
        auto found = playing.find(token);
        if (found == playing.end()) {
            return; // stopped meanwhile
        }
        Playing ending = std::move(found->second);
        playing.erase(found);
        release(ending, token);
        if (ending.ended) {
            ending.ended();
        }
    }

    // A channel taken for a playing starts the device; the last one given back pauses it.
    void hear() {
        if (heard++ == 0 && device) {
            SDL_PauseAudioDevice(device, 0);
        }
    }

    void release(Playing& ended, std::uint64_t token) {
        if (ended.mixChannel >= 0) {
            std::uint64_t expected = token;
            owners[ended.mixChannel].compare_exchange_strong(expected, 0);
            ended.mixChannel = -1;
            if (--heard == 0 && device) {
                SDL_PauseAudioDevice(device, 1);
            }
        }
        if (ended.view) {
            Mix_FreeChunk(ended.view);
            ended.view = nullptr;
        }
    }

    // A mixer channel no playing owns, growing their number when all are taken; -1 when the
    // limit is reached.
    int freeChannel() {
        for (int channel = 0; channel < allocated; ++channel) {
            if (owners[channel].load() == 0 && !Mix_Playing(channel)) {
                return channel;
            }
        }
        if (allocated >= MAX_CHANNELS) {
            return -1;
        }
        const int first = allocated;
        allocated = Mix_AllocateChannels(std::min(MAX_CHANNELS, std::max(1, allocated * 2)));
        return allocated > first ? first : -1;
    }

    std::uint64_t start(const std::shared_ptr<const Pcm>& pcm, double offsetMs, int repeats,
                        double volume, Sound::EndCall ended) {
        const std::uint64_t token = nextToken++;
        const std::size_t offset = std::min(
            pcm->size(),
            static_cast<std::size_t>(std::floor(offsetMs * frequency / 1000)) * bytesPerFrame);
        Playing entry;
        entry.pcm = pcm;
        entry.ended = std::move(ended);
        const double onceMs = (pcm->size() - offset) / bytesPerMs();
        if (offset == pcm->size() || !audible) {
            entry.endMs = nowMs + onceMs * (static_cast<double>(repeats) + 1);
            playing.emplace(token, std::move(entry));
            return token;
        }
        const int channel = freeChannel();
        if (channel < 0) {
            log("zibbo: every one of the " + std::to_string(MAX_CHANNELS) +
                " sound channels is playing; a sound is left out");
            return 0;
        }
        entry.view = Mix_QuickLoad_RAW(const_cast<Uint8*>(pcm->data() + offset),
                                       static_cast<Uint32>(pcm->size() - offset));
        entry.mixChannel = channel;
        owners[channel].store(token);
        hear(); // before the play, so that the sound starts with the device's next buffer
        Mix_Volume(channel, toMixVolume(volume));
        if (!entry.view || Mix_PlayChannel(channel, entry.view, repeats) < 0) {
            log(std::string("zibbo: cannot play a sound: ") + Mix_GetError());
            release(entry, token);
            return 0;
        }
        playing.emplace(token, std::move(entry));
        return token;
    }

    static int toMixVolume(double volume) {
        return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
    }

    void setVolume(std::uint64_t token, double volume) {
        auto found = playing.find(token);
        if (found != playing.end() && found->second.mixChannel >= 0) {
            Mix_Volume(found->second.mixChannel, toMixVolume(volume));
        }
    }

    void stop(std::uint64_t token) {
        auto found = playing.find(token);
        if (found == playing.end()) {
            return;
        }
        Playing stopped = std::move(found->second);
        playing.erase(found);
        if (stopped.mixChannel >= 0) {
            Mix_HaltChannel(stopped.mixChannel); // its finished report finds no playing
        }
        release(stopped, token);
    }

    void advance(double now) {
        nowMs = now;
        std::vector<std::pair<double, std::uint64_t>> due;
        for (const auto& [token, entry] : playing) {
            if (entry.mixChannel < 0 && entry.endMs <= now) {
                due.emplace_back(entry.endMs, token);
            }
        }
        std::sort(due.begin(), due.end());
        for (const auto& [endMs, token] : due) {
            deliveries.push([weak = self, token = token] {
                if (const std::shared_ptr<Mixer> alive = weak.lock()) {
                    alive->finish(token);
                }
            });
        }
        // Handed over once: marked as reported by an end that never comes again.
        for (const auto& [endMs, token] : due) {
            playing[token].endMs = INFINITY;
        }
    }
};

namespace {

class SdlChannel : public SoundChannel {
public:
    SdlChannel(std::weak_ptr<SdlAudio::Mixer> mixer, std::uint64_t token)
        : mixer_(std::move(mixer)), token_(token) {}

    void setVolume(double volume) override {
        if (const auto mixer = mixer_.lock()) {
            mixer->setVolume(token_, volume);
        }
    }
    void stop() override {
        if (const auto mixer = mixer_.lock()) {
            mixer->stop(token_);
        }
    }

private:
    std::weak_ptr<SdlAudio::Mixer> mixer_;
    std::uint64_t token_;
};

class SdlSound : public Sound {
public:
    SdlSound(std::weak_ptr<SdlAudio::Mixer> mixer, std::shared_ptr<SoundData> data)
        : mixer_(std::move(mixer)), data_(std::move(data)) {}

    std::shared_ptr<SoundChannel> play(double offsetMs, int repeats, double volume,
                                       EndCall ended) override {
        const auto mixer = mixer_.lock();
        if (!mixer || !data_->pcm) {
            return nullptr;
        }
        offsetMs = std::max(0.0, offsetMs);
        repeats = std::max(0, repeats);
        if (!mixer->audible) {
            // What would be heard, for whoever reads the log of a silent run.
            char line[128];
            std::snprintf(line, sizeof line, " plays from %g ms, %d repeats, volume %g", offsetMs,
                          repeats, std::clamp(volume, 0.0, 1.0));
            mixer->log("zibbo: sound " + data_->path + line + " (not heard)");
        }
        const std::uint64_t token =
            mixer->start(data_->pcm, offsetMs, repeats, volume, std::move(ended));
        return token ? std::make_shared<SdlChannel>(mixer, token) : nullptr;
    }

    double durationMs() const override {
        const auto mixer = mixer_.lock();
        return mixer && data_->pcm ? mixer->durationMs(*data_->pcm) : 0;
    }

private:
    std::weak_ptr<SdlAudio::Mixer> mixer_;
    std::shared_ptr<SoundData> data_;
};

// The device the mixer opened, which SDL_mixer does not name: the one audio device open in the
// process. 0 when there is not exactly one.
SDL_AudioDeviceID mixerDevice() {
    // SDL numbers open devices from 1 and holds at most 16 of them.
    constexpr SDL_AudioDeviceID LAST_DEVICE_ID = 16;
    SDL_AudioDeviceID found = 0;
    for (SDL_AudioDeviceID id = 1; id <= LAST_DEVICE_ID; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) {
            if (found) {
                return 0;
            }
            found = id;
        }
    }
    SDL_ClearError(); // the ids asked of that were not open
    return found;
}

// Opens the mixer on the audio device, or on the dummy driver where sound is not to be heard
// or no device answers. False when even that fails.
bool openMixer(SdlAudio::Mixer& mixer, bool wantSound) {
    auto tryDriver = [&](const char* driver) {
        if (driver) {
            // Over any driver the environment names, for this start only.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        }
        const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (driver) {
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
        if (!started) {
            return false;
        }
        if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    if (wantSound && tryDriver(nullptr)) {
        mixer.audible = true;
    } else {
        if (wantSound) {
            mixer.log(std::string("zibbo: no audio device (") + SDL_GetError() +
                      "), sounds are timed but not heard");
        }
        if (!tryDriver("dummy")) {
            mixer.log(std::string("zibbo: cannot open the sound mixer: ") + SDL_GetError());
            return false;
        }
    }
    Mix_Init(MIX_INIT_MP3);
    Uint16 format = AUDIO_S16SYS;
    int channels = OUTPUT_CHANNELS;
    Mix_QuerySpec(&mixer.frequency, &format, &channels);
    mixer.bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    mixer.allocated = Mix_AllocateChannels(FIRST_CHANNELS);
    mixer.device = mixerDevice();
    if (mixer.device) {
        SDL_PauseAudioDevice(mixer.device, 1); // until the first sound
    }
    return true;
}

// The decoded samples of a file's bytes in the mixer's format, or null with `error` set.
std::shared_ptr<const Pcm> decode(const std::string& bytes, std::string& error) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Closed here: the mixer leaves it open when it does not recognise the bytes.
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
    if (source) {
        SDL_RWclose(source);
    }
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    auto pcm = std::make_shared<Pcm>(chunk->abuf, chunk->abuf + chunk->alen);
    Mix_FreeChunk(chunk);
    if (pcm->empty()) {
        error = "no sound in the file";
        return nullptr;
    }
    return pcm;
}

} // namespace

SdlAudio::SdlAudio(const BackendContext& context)
    : context_(context), mixer_(std::make_shared<Mixer>(context.deliveries, context.log)) {
    mixer_->self = mixer_;
    mixer_->open = openMixer(*mixer_, !context.options.mute && !context.options.headless);
    if (mixer_->open) {
        Mixer::current.store(mixer_.get());
        Mix_ChannelFinished(&Mixer::channelFinished);
    }
    worker_ = std::make_unique<SerialWorker>(&context.workers);
}

SdlAudio::~SdlAudio() {
    // SDL keeps the error texts of the decodes per thread, until told that the thread ends.
    worker_->submit([] { SDL_TLSCleanup(); });
    worker_->waitIdle();
    worker_.reset();
    if (mixer_->open) {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        Mixer::current.store(nullptr);
        for (auto& [token, entry] : mixer_->playing) {
            mixer_->release(entry, token);
        }
        mixer_->playing.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudio::audible() const {
    return mixer_->audible;
}

bool SdlAudio::deviceRunning() const {
    return mixer_->device && SDL_GetAudioDeviceStatus(mixer_->device) == SDL_AUDIO_PLAYING;
}

void SdlAudio::advance(double nowMs) {
    mixer_->advance(nowMs);
}

std::shared_ptr<Sound> SdlAudio::createSound(const std::string& path, SoundLoadCalls calls) {
    auto data = std::make_shared<SoundData>();
    data->path = path;
    data->calls = std::move(calls);
    const std::weak_ptr<SoundData> weak = data;
    TaskQueue& deliveries = context_.deliveries;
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
    const bool canDecode = mixer_->open;
    worker_->submit([this, path, deliver, fail, weak, canDecode] {
        if (weak.expired()) {
            return;
        }
        if (!canDecode) {
            fail("no sound mixer");
            return;
        }
        const std::optional<std::string> location =
            resolveDataPath(context_.options.dataRoot, path);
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
        while (loaded < total && !worker_->stopping()) {
            const std::size_t size = std::min(READ_CHUNK, total - loaded);
            const std::optional<std::size_t> got = file->read(bytes.data() + loaded, size, why);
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
        std::shared_ptr<const Pcm> pcm = total == 0 ? nullptr : decode(bytes, error);
        if (!pcm) {
            fail(total == 0 ? "the file is empty" : error);
            return;
        }
        deliver([pcm, total](SoundData& sound) {
            sound.pcm = pcm;
            if (sound.calls.progress) {
                sound.calls.progress(total, total);
            }
        });
    });
    return std::make_shared<SdlSound>(mixer_, std::move(data));
}

} // namespace platform
