#include "platform/sdl/PngBands.h"

#include <cstdint>
#include <utility>

namespace platform {

namespace {

constexpr std::string_view SIGNATURE{"\x89PNG\r\n\x1a\n", 8};
constexpr std::string_view END{"\0\0\0\0IEND\xae\x42\x60\x82", 12};
// After a band that stops where the next begins: an empty last block of compressed data, then
// the data's checksum, which is not read.
constexpr std::string_view LAST_BLOCK{"\x03\x00\0\0\0\0", 6};
constexpr std::size_t CHUNK_FRAME = 12; // length, type and checksum

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>(value >> shift & 0xFF);
    }
}

// The parts of a file that its bands are made of.
struct Layout {
    std::string_view header; // the header chunk's body
    std::string before;      // the chunks between the header and the data, whole
    std::string_view bands;  // the band chunk's body
    std::string_view data;   // the compressed rows
    bool dataSeen = false;
};

// False when the chunks do not hold up, or the data comes in more than one chunk.
bool readLayout(std::string_view bytes, Layout& layout) {
    if (!bytes.starts_with(SIGNATURE)) {
        return false;
    }
    for (std::size_t at = SIGNATURE.size(); at + CHUNK_FRAME <= bytes.size();) {
        const std::uint32_t length = bigEndian(bytes, at);
        if (length > bytes.size() - at - CHUNK_FRAME) {
            return false;
        }
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::string_view body = bytes.substr(at + 8, length);
        const std::string_view whole = bytes.substr(at, length + CHUNK_FRAME);
        at += whole.size();
        if (type == "IHDR") {
            if (!layout.header.empty() || length != 13) {
                return false;
            }
            layout.header = body;
        } else if (type == "baND") {
            if (!layout.bands.empty()) {
                return false;
            }
            layout.bands = body;
        } else if (type == "IDAT") {
            if (layout.dataSeen) {
                return false;
            }
            layout.data = body;
            layout.dataSeen = true;
        } else if (type == "IEND") {
            return true;
        } else if (!layout.dataSeen) {
            layout.before.append(whole);
        }
    }
    return false;
}

// Whether the compressed data starts as the stream of a PNG file does, with no dictionary.
bool plainStream(std::string_view data) {
    if (data.size() < 2) {
        return false;
    }
    const unsigned method = static_cast<std::uint8_t>(data[0]);
    const unsigned flags = static_cast<std::uint8_t>(data[1]);
    return (method & 0x0F) == 8 && (method * 256 + flags) % 31 == 0 && (flags & 0x20) == 0;
}

PngBand bandOf(const Layout& layout, std::uint32_t firstRow, std::uint32_t endRow,
               std::uint32_t offset, std::uint32_t endOffset, bool last) {
    PngBand band;
    band.firstRow = static_cast<int>(firstRow);
    band.rows = static_cast<int>(endRow - firstRow);
    band.data = layout.data.substr(offset, endOffset - offset);
    // The first band holds the stream's own header.
    const std::string_view streamHeader = offset == 0 ? "" : layout.data.substr(0, 2);
    band.head.append(SIGNATURE);
    putBigEndian(band.head, 13);
    band.head.append("IHDR");
    band.head.append(layout.header.substr(0, 4)); // the width
    putBigEndian(band.head, endRow - firstRow);
    band.head.append(layout.header.substr(8));
    putBigEndian(band.head, 0);
    band.head.append(layout.before);
    const std::size_t dataSize =
        streamHeader.size() + band.data.size() + (last ? 0 : LAST_BLOCK.size());
    putBigEndian(band.head, static_cast<std::uint32_t>(dataSize));
    band.head.append("IDAT");
    band.head.append(streamHeader);
    if (!last) {
        band.tail.append(LAST_BLOCK);
    }
    putBigEndian(band.tail, 0);
    band.tail.append(END);
    return band;
}

} // namespace

std::vector<PngBand> pngBands(const std::string& file) {
    Layout layout;
    if (!readLayout(file, layout) || layout.header.size() != 13 || layout.bands.empty() ||
        layout.bands.size() % 8 != 0 || !plainStream(layout.data)) {
        return {};
    }
    const std::uint32_t height = bigEndian(layout.header, 4);
    const bool interlaced = layout.header[12] != 0;
    if (interlaced) {
        return {};
    }
    // Where each band begins: its first row, its offset in the data.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> starts{{0, 0}};
    for (std::size_t at = 0; at < layout.bands.size(); at += 8) {
        const std::uint32_t row = bigEndian(layout.bands, at);
        const std::uint32_t offset = bigEndian(layout.bands, at + 4);
        // A band has rows, and data past the stream's header.
        if (row <= starts.back().first || row >= height || offset <= starts.back().second ||
            offset <= 2 || offset >= layout.data.size()) {
            return {};
        }
        starts.emplace_back(row, offset);
    }
    std::vector<PngBand> bands;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const bool last = k + 1 == starts.size();
        const auto [row, offset] = starts[k];
        const std::uint32_t endRow = last ? height : starts[k + 1].first;
        const auto endOffset =
            static_cast<std::uint32_t>(last ? layout.data.size() : starts[k + 1].second);
        bands.push_back(bandOf(layout, row, endRow, offset, endOffset, last));
    }
    return bands;
}

} // namespace platform
