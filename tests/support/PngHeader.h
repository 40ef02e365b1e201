#pragma once

#include <cstdint>
#include <string>

// The PNG file `png` with the size in its header changed, the header's checksum made again: a
// file whose header is sound and whose pixels are not those it names.
std::string withPngSize(std::string png, std::uint32_t width, std::uint32_t height);
