#include "support/PngHeader.h"

namespace {

// The CRC-32 of PNG chunks.
std::uint32_t crc32(const std::string& bytes, std::size_t from, std::size_t to) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t at = from; at < to; ++at) {
        crc ^= static_cast<std::uint8_t>(bytes[at]);
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    return ~crc;
}

void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int index = 0; index < 4; ++index) {
        bytes[at + index] = static_cast<char>(value >> (24 - 8 * index) & 0xFF);
    }
}

} // namespace

std::string withPngSize(std::string png, std::uint32_t width, std::uint32_t height) {
    // The signature (8 bytes), then the header chunk: its length, "IHDR", 13 bytes that start
    // with the width and the height, and the CRC of the type and the data.
    constexpr std::size_t TYPE = 12;
    constexpr std::size_t DATA = 16;
    constexpr std::size_t CRC = DATA + 13;
    if (png.size() < CRC + 4 || png.compare(TYPE, 4, "IHDR") != 0) {
        return png;
    }
    putBigEndian(png, DATA, width);
    putBigEndian(png, DATA + 4, height);
    putBigEndian(png, CRC, crc32(png, TYPE, CRC));
    return png;
}
