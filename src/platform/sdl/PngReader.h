#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A PNG file in memory read through libpng: its header first, then its pixels as four bytes a
// pixel, red, green, blue and alpha or blue, green, red and alpha, whatever the file holds (a
// palette, grey, 16 bits, a transparency chunk, interlacing). libpng checks every chunk's length
// and every row's bounds either way; the checksums, each chunk's CRC and the compressed data's
// Adler-32, only catch bytes damaged on their way, and are skipped for the program's own files.
class PngReader {
public:
    enum class Checksums { Verified, Skipped };
    enum class Order { Rgba, Bgra };

    PngReader(const std::string& bytes, Checksums checksums);
    // A file given in pieces, read one after the other as if they were one.
    PngReader(std::vector<std::string_view> pieces, Checksums checksums);
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Reads the header; false with error() set when the bytes hold no PNG picture.
    bool readHeader();
    int width() const;
    int height() const;
    // After the header: writes the picture into rows `pitch` bytes apart from `pixels`, which
    // hold the header's size; false with error() set when the file is damaged or cut short,
    // the rows then written in part.
    bool readPixels(std::uint8_t* pixels, int pitch, Order order);
    const std::string& error() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace platform
