#include "platform/sdl/PngBands.h"

#include "platform/sdl/PngReader.h"
#include "platform/sdl/SdlTextureDecoder.h"
#include "support/FileContents.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::PngReader;

const std::string BACKGROUND = std::string(ZIBBO_ASSETS_DIR) + "/ZZZ/image/background.png";

// The file's pixels as RGBA rows, read as one by any reader; empty when it cannot be.
std::vector<std::uint8_t> wholePixels(const std::string& png) {
    PngReader reader(png, PngReader::Checksums::Verified);
    if (!reader.readHeader()) {
        return {};
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(reader.width()) * reader.height() *
                                     4);
    if (!reader.readPixels(pixels.data(), reader.width() * 4, PngReader::Order::Rgba)) {
        return {};
    }
    return pixels;
}

// The background's band chunk follows its header: the body's first byte.
constexpr std::size_t BAND_CHUNK_BODY = 8 + 25 + 8;
// Its three bands after the first (eight bytes each), then the data's chunk: its length first.
constexpr std::size_t DATA_CHUNK = BAND_CHUNK_BODY + 3 * 8 + 4;

// The two largest pictures of a start, the background and the word font's page (a palette with
// its transparency), come in bands, each of which decodes to its own rows of the whole.
TEST(PngBandsTest, TheLargestPicturesComeInBandsEachDecodingToItsOwnRows) {
    struct Case {
        std::string file;
        std::size_t bands;
        int width;
        int height;
    };
    const std::vector<Case> CASES = {
        {BACKGROUND, 4, 1280, 960},
        {std::string(ZIBBO_ASSETS_DIR) + "/ZZZ/font/word/word.png", 3, 1024, 1002},
    };
    for (const Case& entry : CASES) {
        SCOPED_TRACE(entry.file);
        const std::string png = fileContents(entry.file);
        const std::vector<std::uint8_t> whole = wholePixels(png);
        ASSERT_FALSE(whole.empty());
        const std::vector<platform::PngBand> bands = platform::pngBands(png);
        ASSERT_EQ(bands.size(), entry.bands);
        const auto stride = static_cast<std::size_t>(entry.width) * 4;
        int nextRow = 0;
        for (const platform::PngBand& band : bands) {
            SCOPED_TRACE(band.firstRow);
            EXPECT_EQ(band.firstRow, nextRow);
            nextRow = band.firstRow + band.rows;
            PngReader reader(band.pieces(), PngReader::Checksums::Skipped);
            ASSERT_TRUE(reader.readHeader()) << reader.error();
            ASSERT_EQ(reader.width(), entry.width);
            ASSERT_EQ(reader.height(), band.rows);
            std::vector<std::uint8_t> rows(static_cast<std::size_t>(band.rows) * stride);
            ASSERT_TRUE(
                reader.readPixels(rows.data(), static_cast<int>(stride), PngReader::Order::Rgba))
                << reader.error();
            const auto first = whole.begin() + static_cast<std::ptrdiff_t>(band.firstRow * stride);
            EXPECT_TRUE(std::equal(rows.begin(), rows.end(), first));
        }
        EXPECT_EQ(nextRow, entry.height);
    }
}

// A band chunk that does not hold up leaves the file to be read as one; one whose offset is not
// where a band's data begins fails as a band is read, and the file is then read as one too.
TEST(PngBandsTest, BandsThatDoNotHoldUpLeaveThePictureAsItIs) {
    const std::string png = fileContents(BACKGROUND);
    const std::vector<std::uint8_t> whole = wholePixels(png);
    ASSERT_FALSE(whole.empty());
    auto setNumber = [](std::string& file, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            file[at + i] = static_cast<char>(value >> (24 - 8 * i) & 0xFF);
        }
    };
    auto numberAt = [](const std::string& file, std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<std::uint8_t>(file[at + i]);
        }
        return value;
    };
    struct Case {
        const char* name;
        std::function<void(std::string&)> spoil;
        bool bandsFound;
    };
    const std::vector<Case> CASES = {
        {"an offset past the data",
         [&](std::string& file) { setNumber(file, BAND_CHUNK_BODY + 4, 0x7FFFFFFF); }, false},
        {"rows out of order", [&](std::string& file) { setNumber(file, BAND_CHUNK_BODY + 8, 100); },
         false},
        {"a last band whose first row is past the picture",
         [&](std::string& file) { setNumber(file, BAND_CHUNK_BODY + 16, 960); }, false},
        {"two bands from the same row",
         [&](std::string& file) {
             setNumber(file, BAND_CHUNK_BODY + 8, numberAt(file, BAND_CHUNK_BODY));
         },
         false},
        {"a last band with no data",
         [&](std::string& file) {
             setNumber(file, BAND_CHUNK_BODY + 20, numberAt(file, DATA_CHUNK));
         },
         false},
        {"an offset inside a band's data",
         [&](std::string& file) {
             setNumber(file, BAND_CHUNK_BODY + 4, numberAt(file, BAND_CHUNK_BODY + 4) + 1);
         },
         true},
    };
    for (const Case& entry : CASES) {
        SCOPED_TRACE(entry.name);
        std::string spoiled = png;
        entry.spoil(spoiled);
        EXPECT_EQ(platform::pngBands(spoiled).empty(), !entry.bandsFound);
        std::vector<std::uint8_t> memory(whole.size(), 0xEE);
        const platform::SdlTextureDecoder::Place place{memory.data(),
                                                       1280,
                                                       960,
                                                       1280 * 4,
                                                       SDL_PIXELFORMAT_RGBA32,
                                                       std::make_shared<platform::MemoryLoan>()};
        ASSERT_EQ(platform::SdlTextureDecoder::writeNow(spoiled, place).error, "");
        EXPECT_EQ(memory, whole);
    }
}

// A picture whose rows do not follow each other in its data, or whose stream needs a dictionary,
// cannot be cut: its bands would not decode to its rows.
TEST(PngBandsTest, InterlacedRowsOrAStreamWithADictionaryAreNotCutIntoBands) {
    const std::string png = fileContents(BACKGROUND);
    ASSERT_FALSE(platform::pngBands(png).empty());
    const std::size_t stream = DATA_CHUNK + 8;
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> CASES = {
        {"interlaced", [](std::string& file) { file[8 + 8 + 12] = 1; }},
        {"a dictionary",
         [&](std::string& file) {
             const unsigned method = static_cast<std::uint8_t>(file[stream]);
             unsigned flags = (static_cast<std::uint8_t>(file[stream + 1]) & 0xC0) | 0x20;
             flags |= (31 - (method * 256 + flags) % 31) % 31; // the header's check still holds
             file[stream + 1] = static_cast<char>(flags);
         }},
    };
    for (const auto& [name, spoil] : CASES) {
        SCOPED_TRACE(name);
        std::string spoiled = png;
        spoil(spoiled);
        EXPECT_TRUE(platform::pngBands(spoiled).empty());
    }
}

} // namespace
