#include "platform/sdl/SdlTextureDecoder.h"

#include "display/PixelBuffer.h"
#include "support/FileContents.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::SdlTextureDecoder;
using platform::SdlTextureSource;

// The PNG file of an SDL surface, written in memory.
std::string pngOf(SDL_Surface* surface) {
    // Written in memory, not in a file: tests of other processes make pictures of the same size
    // at the same time. The room is the raw pixels and more than any compression overhead.
    std::string bytes(
        static_cast<std::size_t>(surface->w) * surface->h * 4 + surface->h + 64 * 1024, '\0');
    // The stream writes into a fixed block that cannot grow, so the string must have its full size
    // before this point.
    if (SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()))) {
        // The last argument 0 leaves the stream open, because its position is still needed
        // afterwards.
        EXPECT_EQ(IMG_SavePNG_RW(surface, out, 0), 0) << IMG_GetError();
        // After saving, the position is the length of the PNG, and the spare room behind it is cut
        // off. It has to be read before the stream is closed.
        bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
        SDL_RWclose(out);
    }
    // Takes over the caller's surface: it must not be used after this call.
    SDL_FreeSurface(surface);
    return bytes;
}

// A square RGBA picture of `side` pixels whose every pixel tells where it lies, with noise in
// the blue channel so that a large one takes a while to decode.
std::string patternedPng(int side) {
    // RGBA32 names the order of the bytes in memory on any machine, so the single-byte writes
    // below need no care for endianness.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    // The seed is fixed, so the same side gives the same picture in every run; the unsigned
    // arithmetic below may wrap around.
    std::uint32_t noise = 1;
    for (int y = 0; y < side; ++y) {
        // Rows are stepped by pitch, since SDL may pad a row beyond side * 4 bytes.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < side; ++x) {
            noise = noise * 1664525u + 1013904223u;
            // Only the low 8 bits are kept, so coordinates repeat every 256 pixels: x = 300 is
            // stored as 44.
            row[x * 4] = static_cast<std::uint8_t>(x);
            row[x * 4 + 1] = static_cast<std::uint8_t>(y);
            row[x * 4 + 2] = static_cast<std::uint8_t>(noise >> 24);
            // Alpha runs from 255 down to 128 and starts again: 255 at (0, 0), 247 at (5, 3), and
            // 255 again where x + y is 128.
            row[x * 4 + 3] = static_cast<std::uint8_t>(255 - (x + y) % 128);
        }
    }
    return pngOf(surface);
}

// The decoder's posts, gathered in the order they come and run when the test says.
struct Posted {
    // Guards tasks, since the decoder may post from its worker threads.
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;

    // The returned function keeps a pointer to this object, so a Posted must outlive the decoder
    // it is given to. The tests declare it first for that reason.
    SdlTextureDecoder::Post post() {
        return [this](std::function<void()> task) {
            std::lock_guard lock(mutex);
            tasks.push_back(std::move(task));
        };
    }
    // Runs the tasks on the calling thread while holding the mutex, so a task must not post again
    // from inside.
    void runAll() {
        std::lock_guard lock(mutex);
        for (auto& task : tasks) {
            task();
        }
        tasks.clear();
    }
};

TEST(SdlTextureDecoderTest, OutcomesArriveInTheOrderAskedWhicheverPictureFinishesFirst) {
    const std::string large = patternedPng(1024);
    const std::string small = patternedPng(8);
    Posted posted;
    SdlTextureDecoder decoder(posted.post(), nullptr, 4);
    std::vector<std::string> outcomes;
    // Needs no lock on outcomes, because it is meant to run only inside runAll on the test's
    // thread.
    auto record = [&outcomes](std::shared_ptr<display::PixelBuffer> pixels, std::string error) {
        outcomes.push_back(pixels ? std::to_string(pixels->width) : "failed: " + error);
    };
    // Twice, so that the second large picture is asked while the first still decodes.
    for (int round = 0; round < 2; ++round) {
        decoder.decode(large, record);
        decoder.decode(small, record);
        // The failure sits between two good pictures, so it must keep its turn like any other
        // outcome.
        decoder.decode("not a picture", record);
        decoder.decode(small, record);
    }
    // runAll is called only once below, so every outcome has to be posted by the time this
    // returns.
    decoder.waitIdle();
    EXPECT_TRUE(outcomes.empty()) << "an outcome ran on a worker";
    posted.runAll();
    ASSERT_EQ(outcomes.size(), 8u);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(outcomes[round * 4], "1024");
        EXPECT_EQ(outcomes[round * 4 + 1], "8");
        // rfind with position 0 can match only at the very start, which makes it a test for the
        // prefix.
        EXPECT_EQ(outcomes[round * 4 + 2].rfind("failed: ", 0), 0u) << outcomes[round * 4 + 2];
        EXPECT_EQ(outcomes[round * 4 + 3], "8");
    }
}

TEST(SdlTextureDecoderTest, APictureDecodedAheadIsTakenInsteadOfPosted) {
    const std::string large = patternedPng(512);
    Posted posted;
    // Declared outside the block so that the futures outlive the decoder: a finished outcome must
    // still be there once it is gone.
    std::future<SdlTextureDecoder::Decoded> picture, broken;
    {
        SdlTextureDecoder decoder(posted.post(), nullptr, 2);
        picture = decoder.decodeAhead(large);
        broken = decoder.decodeAhead("not a picture");
        // Without this wait, the end of the block could drop pictures that no worker has started
        // on.
        decoder.waitIdle();
    }
    EXPECT_TRUE(posted.tasks.empty()) << "an outcome decoded ahead was posted";
    const SdlTextureDecoder::Decoded decoded = picture.get();
    ASSERT_NE(decoded.pixels, nullptr) << decoded.error;
    EXPECT_EQ(decoded.pixels->width, 512);
    // Red is the top byte and green the next, so this reads green, which holds y = 7.
    EXPECT_EQ(decoded.pixels->pixel(300, 7) >> 16 & 0xFF, 7u);
    // A broken picture comes back as an ordinary value with null pixels and an error text; get()
    // does not throw for it.
    const SdlTextureDecoder::Decoded failed = broken.get();
    EXPECT_EQ(failed.pixels, nullptr);
    EXPECT_FALSE(failed.error.empty());
}

TEST(SdlTextureDecoderTest, APictureDecodedAheadThatTheDecoderDroppedIsTakenAsFailed) {
    const std::string long_ = patternedPng(2048);
    const std::string small = patternedPng(8);
    Posted posted;
    std::future<SdlTextureDecoder::Decoded> first;
    std::vector<std::future<SdlTextureDecoder::Decoded>> behind;
    {
        // One worker, busy with the long picture while the small ones wait behind it.
        SdlTextureDecoder decoder(posted.post(), nullptr, 1);
        // Must be asked before the small ones, so that it occupies the only worker.
        first = decoder.decodeAhead(long_);
        for (int count = 0; count < 5; ++count) {
            behind.push_back(decoder.decodeAhead(small));
        }
        // Time for the worker to start on the long picture, which takes far longer.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    } // gone during the long picture: what waits is never decoded
    // Every outcome is taken, none waits for ever.
    first.wait();
    int dropped = 0;
    for (std::future<SdlTextureDecoder::Decoded>& picture : behind) {
        try {
            // A small picture that was decoded in time has pixels. For a dropped one, get() throws
            // because its promise was destroyed without a value.
            EXPECT_NE(picture.get().pixels, nullptr);
        } catch (const std::future_error& stopped) {
            EXPECT_EQ(stopped.code(), std::future_errc::broken_promise);
            ++dropped;
        }
    }
    // How many are dropped depends on timing, so only at least one is required.
    EXPECT_GT(dropped, 0);
}

TEST(SdlTextureDecoderTest, DecodesEveryPixelAsRgba) {
    std::string error;
    const auto pixels = SdlTextureDecoder::decodeNow(patternedPng(300), error);
    ASSERT_NE(pixels, nullptr) << error;
    ASSERT_EQ(pixels->width, 300);
    ASSERT_EQ(pixels->height, 300);
    // The samples take in the first and last rows and columns and positions beyond 255, where the
    // stored value wraps: 299 becomes 43. Blue is left out because it is noise.
    for (int y : {0, 1, 150, 299}) {
        for (int x : {0, 7, 200, 299}) {
            const std::uint32_t pixel = pixels->pixel(x, y);
            EXPECT_EQ(pixel >> 24, static_cast<std::uint32_t>(x & 0xFF)) << x << "," << y;
            EXPECT_EQ(pixel >> 16 & 0xFF, static_cast<std::uint32_t>(y & 0xFF)) << x << "," << y;
            EXPECT_EQ(pixel & 0xFF, static_cast<std::uint32_t>(255 - (x + y) % 128))
                << x << "," << y;
        }
    }
}

// A place of `width` x `height` in `format`, in memory of its own that starts as 0xEE bytes.
struct OwnPlace {
    // The 0xEE fill lets a test tell untouched memory from written pixels. It is declared before
    // place, which points into it, so a copied OwnPlace would still refer to the original's
    // memory.
    std::vector<std::uint8_t> memory;
    SdlTextureDecoder::Place place;

    OwnPlace(int width, int height, std::uint32_t format)
        : memory(static_cast<std::size_t>(width) * height * 4, 0xEE) {
        // Rows are packed without padding, which bytesAt and the comparisons of whole memories
        // rely on. Each place gets a loan of its own.
        place = {memory.data(), width,  height,
                 width * 4,     format, std::make_shared<platform::MemoryLoan>()};
    }
    // Puts the first byte in memory at the top, whatever the format: a BGRA place gives blue,
    // green, red, alpha from high to low.
    std::uint32_t bytesAt(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * place.width + x) * 4;
        return std::uint32_t(memory[at]) << 24 | std::uint32_t(memory[at + 1]) << 16 |
               std::uint32_t(memory[at + 2]) << 8 | memory[at + 3];
    }
};

TEST(SdlTextureDecoderTest, WritesEveryPixelIntoItsPlaceInThePlacesByteOrder) {
    const std::string png = patternedPng(300);
    std::string error;
    const auto rgba = SdlTextureDecoder::decodeNow(png, error);
    ASSERT_NE(rgba, nullptr) << error;
    OwnPlace bgra(300, 300, SDL_PIXELFORMAT_BGRA32);
    const SdlTextureDecoder::Written written = SdlTextureDecoder::writeNow(png, bgra.place);
    ASSERT_EQ(written.error, "");
    for (int y : {0, 1, 150, 299}) {
        for (int x : {0, 7, 200, 299}) {
            const std::uint32_t pixel = rgba->pixel(x, y);
            const std::uint32_t red = pixel >> 24, green = pixel >> 16 & 0xFF,
                                blue = pixel >> 8 & 0xFF, alpha = pixel & 0xFF;
            EXPECT_EQ(bgra.bytesAt(x, y), blue << 24 | green << 16 | red << 8 | alpha)
                << x << "," << y;
        }
    }
    // The alpha found as the pixels are written is the one found of decoded pixels.
    const SdlTextureSource::Opacity expected = SdlTextureSource::opacityOf(*rgba);
    EXPECT_EQ(written.opacity.opaque, expected.opaque);
    // Keeps the comparison of bands from passing merely because both lists are empty.
    EXPECT_FALSE(expected.bands.empty());
    EXPECT_EQ(written.opacity.bands, expected.bands);

    // In the byte order of the decoded buffer the two memories must match byte for byte, noise
    // included.
    OwnPlace same(300, 300, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(SdlTextureDecoder::writeNow(png, same.place).error, "");
    EXPECT_TRUE(std::equal(same.memory.begin(), same.memory.end(), rgba->bytes.begin()));
}

TEST(SdlTextureDecoderTest, WritesTheDataSetsPicturesAsTheyAreDecoded) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ZIBBO_ASSETS_DIR)) {
        // The comparison is case-sensitive, so a file ending in .PNG is passed over.
        if (entry.path().extension() != ".png") {
            continue;
        }
        const std::string png = fileContents(entry.path().string());
        std::string error;
        const auto decoded = SdlTextureDecoder::decodeNow(png, error);
        ASSERT_NE(decoded, nullptr) << entry.path() << ": " << error;
        OwnPlace written(decoded->width, decoded->height, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(SdlTextureDecoder::writeNow(png, written.place).error, "") << entry.path();
        EXPECT_TRUE(
            std::equal(written.memory.begin(), written.memory.end(), decoded->bytes.begin()))
            << entry.path();
        ++checked;
    }
    // An assets folder without pictures would otherwise pass with nothing checked.
    EXPECT_GT(checked, 0);
}

TEST(SdlTextureDecoderTest, APlaceTakenBackOrThatDoesNotFitIsLeftAlone) {
    const std::string png = patternedPng(16);
    OwnPlace takenBack(16, 16, SDL_PIXELFORMAT_BGRA32);
    takenBack.place.loan->takeBack();
    // A loan taken back before the writing is not an error: the call reports none and writes
    // nothing.
    EXPECT_EQ(SdlTextureDecoder::writeNow(png, takenBack.place).error, "");

    // One row short of the 16 x 16 picture.
    OwnPlace tooSmall(16, 15, SDL_PIXELFORMAT_BGRA32);
    EXPECT_NE(SdlTextureDecoder::writeNow(png, tooSmall.place).error, "");
    OwnPlace otherOrder(16, 16, SDL_PIXELFORMAT_ARGB32);
    EXPECT_NE(SdlTextureDecoder::writeNow(png, otherOrder.place).error, "");
    // A loan serves one writing.
    for (const std::string& broken : {png.substr(0, png.size() / 2), std::string("not a PNG")}) {
        OwnPlace place(16, 16, SDL_PIXELFORMAT_BGRA32);
        EXPECT_NE(SdlTextureDecoder::writeNow(broken, place.place).error, "");
    }

    // A refused place must keep its fill in every byte, with no part of the picture written. The
    // places given to broken files are not held to this.
    for (const OwnPlace* place : {&takenBack, &tooSmall, &otherOrder}) {
        EXPECT_TRUE(std::all_of(place->memory.begin(), place->memory.end(),
                                [](std::uint8_t byte) { return byte == 0xEE; }));
    }
}

// The byte at `at` of the chunk `type`'s data, from its end when `at` is negative; npos when the
// file has no such chunk.
std::size_t chunkByte(const std::string& png, const std::string& type, long at) {
    for (std::size_t chunk = 8; chunk + 12 <= png.size();) {
        const std::size_t length = std::uint32_t(std::uint8_t(png[chunk])) << 24 |
                                   std::uint32_t(std::uint8_t(png[chunk + 1])) << 16 |
                                   std::uint32_t(std::uint8_t(png[chunk + 2])) << 8 |
                                   std::uint8_t(png[chunk + 3]);
        if (png.compare(chunk + 4, 4, type) == 0) {
            return chunk + 8 + (at < 0 ? length + at : at);
        }
        chunk += length + 12;
    }
    return std::string::npos;
}

// The data set's pictures are written without their checksums verified, the bounds checked all
// the same; pictures from elsewhere are decoded with them verified.
TEST(SdlTextureDecoderTest, ThePicturesWrittenInPlaceAreReadWithoutTheirChecksums) {
    const std::string png = patternedPng(16);
    OwnPlace sound(16, 16, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(SdlTextureDecoder::writeNow(png, sound.place).error, "");
    std::string crcSpoiled = png;
    crcSpoiled[chunkByte(png, "IDAT", -1) + 4] ^= 0x5A; // the last byte of the CRC after the data
    std::string adlerSpoiled = png;
    adlerSpoiled[chunkByte(png, "IDAT", -1)] ^= 0x5A; // the last byte of zlib's Adler-32
    for (const std::string* spoiled : {&crcSpoiled, &adlerSpoiled}) {
        OwnPlace place(16, 16, SDL_PIXELFORMAT_RGBA32);
        EXPECT_EQ(SdlTextureDecoder::writeNow(*spoiled, place.place).error, "");
        EXPECT_EQ(place.memory, sound.memory);
        std::string error;
        EXPECT_EQ(SdlTextureDecoder::decodeNow(*spoiled, error), nullptr);
    }
    // The data's length claims more bytes than the file holds: refused all the same.
    std::string longer = png;
    longer[chunkByte(png, "IDAT", 0) - 6] = 0x7F;
    OwnPlace place(16, 16, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(SdlTextureDecoder::writeNow(longer, place.place).error, "");
}

TEST(SdlTextureDecoderTest, PicturesWrittenInPlaceTakeTheirTurnAmongTheOutcomes) {
    const std::string large = patternedPng(1024);
    const std::string small = patternedPng(8);
    Posted posted;
    SdlTextureDecoder decoder(posted.post(), nullptr, 4);
    std::vector<std::string> outcomes;
    OwnPlace first(8, 8, SDL_PIXELFORMAT_BGRA32);
    OwnPlace second(1024, 1024, SDL_PIXELFORMAT_BGRA32);
    OwnPlace ahead(8, 8, SDL_PIXELFORMAT_BGRA32);
    decoder.decode(large, [&](std::shared_ptr<display::PixelBuffer> pixels, std::string) {
        outcomes.push_back(pixels ? "decoded" : "failed");
    });
    decoder.decodeInto(small, first.place, [&](SdlTextureDecoder::Written written) {
        outcomes.push_back("first " + written.error);
    });
    // Has no callback, so its result comes only through the future and the four requests leave
    // three outcomes.
    std::shared_future<SdlTextureDecoder::Written> taken =
        decoder.decodeIntoAhead(small, ahead.place);
    decoder.decodeInto(large, second.place, [&](SdlTextureDecoder::Written written) {
        outcomes.push_back("second " + written.error);
    });
    // The workers write into the three places, which are destroyed before the decoder, so the
    // writing must be over before the test ends.
    decoder.waitIdle();
    EXPECT_TRUE(outcomes.empty()) << "an outcome ran on a worker";
    posted.runAll();
    // The text after "first " and "second " is the error, so a bare trailing space means success.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"decoded", "first ", "second "}));
    EXPECT_EQ(taken.get().error, "");
    // Blue is noise; green, red and alpha tell where the pixel lies.
    EXPECT_EQ(first.bytesAt(5, 3) & 0xFFFFFF, 3u << 16 | 5u << 8 | (255 - 8));
    // Same file and same byte order, so even the noise in blue must agree.
    EXPECT_EQ(ahead.bytesAt(5, 3), first.bytesAt(5, 3));
    // At (300, 7) green is 7, red is 300 - 256 = 44, and alpha is 255 - 51 = 204.
    EXPECT_EQ(second.bytesAt(300, 7) & 0xFFFFFF, 7u << 16 | (300u & 0xFF) << 8 | (255 - 307 % 128));
}

TEST(SdlTextureDecoderTest, DecodesAPictureWithAPalette) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 8, SDL_PIXELFORMAT_INDEX8);
    const SDL_Color colours[] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    // Only entries 0 (red) and 1 (blue) are set, and the pixels below use no others.
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // One byte per pixel, holding a palette index: a chequerboard, red where x + y is even
            // and blue where it is odd.
            static_cast<std::uint8_t*>(surface->pixels)[y * surface->pitch + x] =
                static_cast<std::uint8_t>((x + y) % 2);
        }
    }
    std::string error;
    const auto pixels = SdlTextureDecoder::decodeNow(pngOf(surface), error);
    ASSERT_NE(pixels, nullptr) << error;
    EXPECT_EQ(pixels->pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(pixels->pixel(1, 0), 0x0000FFFFu);
    EXPECT_EQ(pixels->pixel(0, 1), 0x0000FFFFu);
    // x + y is 4 here, so the index is 0 and the pixel is opaque red.
    EXPECT_EQ(pixels->pixel(3, 1), 0xFF0000FFu);
}

} // namespace
