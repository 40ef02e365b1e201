/*
 * Owns one block of bytes together with the call that gives it back, whether the block was
 * allocated here or taken over.
 */
#include "display/PixelBytes.h"

#include <algorithm>
#include <utility>

namespace display {

PixelBytes::PixelBytes(std::size_t size)
    : data_(size ? new std::uint8_t[size]() : nullptr), size_(size) {
    if (data_) {
        // The pointer is captured rather than `this`, so the call stays valid when the block moves
        // to another object.
        release_ = [data = data_] { delete[] data; };
    }
}

PixelBytes::PixelBytes(std::uint8_t* data, std::size_t size, Release release)
    : data_(data), size_(size), release_(std::move(release)) {}

PixelBytes::PixelBytes(const PixelBytes& other) : PixelBytes(other.size_) {
    std::copy(other.begin(), other.end(), data_);
}

PixelBytes::PixelBytes(PixelBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      release_(std::exchange(other.release_, nullptr)) {}

// `other` leaves with the old block and releases it.
PixelBytes& PixelBytes::operator=(PixelBytes other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(release_, other.release_);
    return *this;
}

PixelBytes::~PixelBytes() {
    if (release_) {
        release_();
    }
}

} // namespace display
