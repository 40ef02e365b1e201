#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A band of rows of a PNG file written in bands, as a PNG file of its own: the whole file's
// header with the band's height, the band's compressed rows as they lie in the whole file (not
// copied), and an end. Its checksums are left at zero: only the program's own files are read in
// bands, and their checksums are not read.
struct PngBand {
    int firstRow = 0;
    int rows = 0;
    std::string head;
    std::string_view data;
    std::string tail;

    std::vector<std::string_view> pieces() const { return {head, data, tail}; }
};

// The bands of a PNG file whose rows were compressed in bands that each decode on their own,
// so that one picture decodes on several threads at once: the compressor's state is reset
// where a band begins, and the band's first row is predicted as the first row of a picture is.
// A private chunk before the compressed data, "baND", tells where each band after the first
// begins: its first row and its offset in the compressed data, as two 32-bit big-endian
// numbers. Empty for a file without that chunk, or whose chunk or layout does not hold up (the
// file then decodes as one, as any reader of PNG files reads it anyway).
std::vector<PngBand> pngBands(const std::string& file);

} // namespace platform
