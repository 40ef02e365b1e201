/*
 * Turns the bytes of a WAV or MP3 file into 16-bit samples at SOUND_RATE, in mono or stereo.
 * decodeSound looks at the first bytes: a RIFF/WAVE header sends them to SDL, anything else goes
 * to libmpg123, whose refusal is then the answer for a file that is neither. Both decoders borrow
 * the caller's bytes for the length of the call and return samples that own their memory, or null
 * with `error` set.
 */
#include "platform/sdl/SoundDecoding.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <mpg123.h>
#include <sys/types.h>

namespace platform {

namespace {

using Samples = SoundMixer::Samples;

constexpr std::size_t DECODE_CHUNK = 64 * 1024;

// The file's bytes as libmpg123 reads them: a seekable stream, so that it can find the
// encoder's header and the stream's length.
struct MemoryStream {
    const std::string& bytes;
    std::size_t at = 0;

    static ssize_t read(void* handle, void* into, std::size_t size) {
        auto& stream = *static_cast<MemoryStream*>(handle);
        // `at` never passes the end, since seek refuses such a target, so the subtraction cannot
        // wrap. At the end the count is 0, which libmpg123 takes as the end of the file.
        const std::size_t count = std::min(size, stream.bytes.size() - stream.at);
        std::memcpy(into, stream.bytes.data() + stream.at, count);
        stream.at += count;
        return static_cast<ssize_t>(count);
    }
    static off_t seek(void* handle, off_t offset, int whence) {
        auto& stream = *static_cast<MemoryStream*>(handle);
        const off_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<off_t>(stream.at)
                                                : static_cast<off_t>(stream.bytes.size());
        const off_t target = base + offset;
        // The end itself is a valid target. A refused seek leaves the position as it was.
        if (target < 0 || target > static_cast<off_t>(stream.bytes.size())) {
            return -1;
        }
        stream.at = static_cast<std::size_t>(target);
        return target;
    }
};

std::shared_ptr<Samples> decodeMp3(const std::string& bytes, std::string& error) {
    // Once per process, and safe from any thread since libmpg123 1.27.
    static const int initialised = mpg123_init();
    if (initialised != MPG123_OK) {
        error = mpg123_plain_strerror(initialised);
        return nullptr;
    }
    int status = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> handle(mpg123_new(nullptr, &status),
                                                                    mpg123_delete);
    if (!handle) {
        error = mpg123_plain_strerror(status);
        return nullptr;
    }
    mpg123_handle* decoder = handle.get();
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // The list of accepted formats is emptied first, so the next call leaves 16-bit at SOUND_RATE
    // as the only output, with the file's own choice of mono or stereo.
    mpg123_format_none(decoder);
    mpg123_format(decoder, SOUND_RATE, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    // Lives on the stack and owns nothing, hence no cleanup callback below. It has to stay in
    // place while the decoder reads.
    MemoryStream stream{bytes};
    if (mpg123_replace_reader_handle(decoder, &MemoryStream::read, &MemoryStream::seek, nullptr) !=
            MPG123_OK ||
        mpg123_open_handle(decoder, &stream) != MPG123_OK) {
        error = mpg123_strerror(decoder);
        return nullptr;
    }
    auto samples = std::make_shared<Samples>();
    long rate = 0;
    int encoding = 0;
    if (mpg123_getformat(decoder, &rate, &samples->channels, &encoding) != MPG123_OK) {
        error = mpg123_strerror(decoder);
        return nullptr;
    }
    // Its length when the header names it: one allocation.
    if (const off_t frames = mpg123_length(decoder); frames > 0) {
        samples->values.reserve(static_cast<std::size_t>(frames) * samples->channels);
    }
    std::vector<unsigned char> chunk(DECODE_CHUNK);
    for (;;) {
        std::size_t done = 0;
        // `done` counts bytes: a full chunk of 65536 holds 32768 values, or 16384 stereo frames.
        // The values are kept before the status is looked at, because a call that ends the
        // decoding may still have delivered some.
        status = mpg123_read(decoder, chunk.data(), chunk.size(), &done);
        const auto* decoded = reinterpret_cast<const std::int16_t*>(chunk.data());
        samples->values.insert(samples->values.end(), decoded,
                               decoded + done / sizeof(std::int16_t));
        if (status == MPG123_DONE) {
            break;
        }
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
            error = mpg123_strerror(decoder);
            return nullptr;
        }
    }
    mpg123_close(decoder);
    return samples;
}

bool isWav(const std::string& bytes) {
    // Bytes 4 to 7 hold the RIFF chunk's size, which differs from file to file, so they are not
    // compared.
    return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 &&
           bytes.compare(8, 4, "WAVE") == 0;
}

std::shared_ptr<Samples> decodeWav(const std::string& bytes, std::string& error) {
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close `source` even when loading fails. `data` is SDL's allocation and goes
    // back through SDL_FreeWAV on each path after this one.
    if (!source || !SDL_LoadWAV_RW(source, 1, &wav, &data, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    // Mono stays mono; a file with more than two channels, say six, is mixed down to stereo.
    const int channels = wav.channels == 1 ? 1 : 2;
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, wav.format, wav.channels, wav.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), SOUND_RATE) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate form: 1000
    // bytes of 8-bit mono at 22050 Hz double for the 16 bits and double again for the rate.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(1, conversion.len_mult));
    std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    conversion.buf = work.data();
    conversion.len = static_cast<int>(length);
    if (conversion.needed && SDL_ConvertAudio(&conversion) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL_ConvertAudio sets len_cvt, so a file already in the wanted form is measured by its own
    // length.
    const std::size_t converted = conversion.needed ? conversion.len_cvt : length;
    auto samples = std::make_shared<Samples>();
    samples->channels = channels;
    samples->values.resize(converted / sizeof(std::int16_t));
    std::memcpy(samples->values.data(), work.data(), samples->values.size() * sizeof(std::int16_t));
    return samples;
}

} // namespace

std::shared_ptr<const Samples> decodeSound(const std::string& bytes, std::string& error) {
    std::shared_ptr<Samples> samples =
        isWav(bytes) ? decodeWav(bytes, error) : decodeMp3(bytes, error);
    // Decoding can succeed on a file with a header and no audio; that becomes an error here, so a
    // caller that gets samples has at least one frame.
    if (samples && samples->frames() == 0) {
        error = "no sound in the file";
        return nullptr;
    }
    return samples;
}

} // namespace platform
