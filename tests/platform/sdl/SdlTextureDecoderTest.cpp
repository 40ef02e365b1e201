#include "platform/sdl/SdlTextureDecoder.h"

#include "display/PixelBuffer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::SdlTextureDecoder;

// The PNG file of an SDL surface, written in memory.
std::string pngOf(SDL_Surface* surface) {
    std::string bytes;
    if (SDL_RWops* out = SDL_RWFromFile(
            (testing::TempDir() + "/zibbo-decoder-" + std::to_string(surface->w) + ".png").c_str(),
            "w+b")) {
        EXPECT_EQ(IMG_SavePNG_RW(surface, out, 0), 0) << IMG_GetError();
        bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
        SDL_RWseek(out, 0, RW_SEEK_SET);
        SDL_RWread(out, bytes.data(), 1, bytes.size());
        SDL_RWclose(out);
    }
    SDL_FreeSurface(surface);
    return bytes;
}

// A square RGBA picture of `side` pixels whose every pixel tells where it lies, with noise in
// the blue channel so that a large one takes a while to decode.
std::string patternedPng(int side) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    std::uint32_t noise = 1;
    for (int y = 0; y < side; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < side; ++x) {
            noise = noise * 1664525u + 1013904223u;
            row[x * 4] = static_cast<std::uint8_t>(x);
            row[x * 4 + 1] = static_cast<std::uint8_t>(y);
            row[x * 4 + 2] = static_cast<std::uint8_t>(noise >> 24);
            row[x * 4 + 3] = static_cast<std::uint8_t>(255 - (x + y) % 128);
        }
    }
    return pngOf(surface);
}

// The decoder's posts, gathered in the order they come and run when the test says.
struct Posted {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;

    SdlTextureDecoder::Post post() {
        return [this](std::function<void()> task) {
            std::lock_guard lock(mutex);
            tasks.push_back(std::move(task));
        };
    }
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
    auto record = [&outcomes](std::shared_ptr<display::PixelBuffer> pixels, std::string error) {
        outcomes.push_back(pixels ? std::to_string(pixels->width) : "failed: " + error);
    };
    // Twice, so that the second large picture is asked while the first still decodes.
    for (int round = 0; round < 2; ++round) {
        decoder.decode(large, record);
        decoder.decode(small, record);
        decoder.decode("not a picture", record);
        decoder.decode(small, record);
    }
    decoder.waitIdle();
    EXPECT_TRUE(outcomes.empty()) << "an outcome ran on a worker";
    posted.runAll();
    ASSERT_EQ(outcomes.size(), 8u);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(outcomes[round * 4], "1024");
        EXPECT_EQ(outcomes[round * 4 + 1], "8");
        EXPECT_EQ(outcomes[round * 4 + 2].rfind("failed: ", 0), 0u) << outcomes[round * 4 + 2];
        EXPECT_EQ(outcomes[round * 4 + 3], "8");
    }
}

TEST(SdlTextureDecoderTest, APictureDecodedAheadIsTakenInsteadOfPosted) {
    const std::string large = patternedPng(512);
    Posted posted;
    std::shared_ptr<display::PictureDecode> picture, broken;
    {
        SdlTextureDecoder decoder(posted.post(), nullptr, 2);
        picture = decoder.decodeAhead(large);
        broken = decoder.decodeAhead("not a picture");
        decoder.waitIdle();
    }
    EXPECT_TRUE(posted.tasks.empty()) << "an outcome decoded ahead was posted";
    std::string error;
    const auto pixels = picture->take(error);
    ASSERT_NE(pixels, nullptr) << error;
    EXPECT_EQ(pixels->width, 512);
    EXPECT_EQ(pixels->pixel(300, 7) >> 16 & 0xFF, 7u);
    EXPECT_EQ(broken->take(error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(SdlTextureDecoderTest, APictureDecodedAheadThatTheDecoderDroppedIsTakenAsFailed) {
    const std::string long_ = patternedPng(2048);
    const std::string small = patternedPng(8);
    Posted posted;
    std::shared_ptr<display::PictureDecode> first;
    std::vector<std::shared_ptr<display::PictureDecode>> behind;
    {
        // One worker, busy with the long picture while the small ones wait behind it.
        SdlTextureDecoder decoder(posted.post(), nullptr, 1);
        first = decoder.decodeAhead(long_);
        for (int count = 0; count < 5; ++count) {
            behind.push_back(decoder.decodeAhead(small));
        }
        // Time for the worker to start on the long picture, which takes far longer.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    } // gone during the long picture: what waits is never decoded
    // Every outcome is taken, none waits for ever.
    std::string error;
    first->take(error);
    int dropped = 0;
    for (const std::shared_ptr<display::PictureDecode>& picture : behind) {
        error.clear();
        if (!picture->take(error)) {
            EXPECT_EQ(error, "the decoding was stopped");
            ++dropped;
        }
    }
    EXPECT_GT(dropped, 0);
}

TEST(SdlTextureDecoderTest, DecodesEveryPixelAsRgba) {
    std::string error;
    const auto pixels = SdlTextureDecoder::decodeNow(patternedPng(300), error);
    ASSERT_NE(pixels, nullptr) << error;
    ASSERT_EQ(pixels->width, 300);
    ASSERT_EQ(pixels->height, 300);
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

TEST(SdlTextureDecoderTest, DecodesAPictureWithAPalette) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 8, SDL_PIXELFORMAT_INDEX8);
    const SDL_Color colours[] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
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
    EXPECT_EQ(pixels->pixel(3, 1), 0xFF0000FFu);
}

} // namespace
