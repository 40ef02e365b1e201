#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace display {

// The bytes of a picture's pixels, held as one block: made here, or taken over from the decoder
// that wrote them, so that a decoded picture is not copied into a block of its own. Copies copy
// the bytes.
class PixelBytes {
public:
    // Gives back a block taken over, once the bytes are no longer used.
    using Release = std::function<void()>;

    PixelBytes() = default;
    // `size` bytes, all zero.
    explicit PixelBytes(std::size_t size);
    // Takes over `size` bytes at `data`, which stay valid until `release` is called.
    PixelBytes(std::uint8_t* data, std::size_t size, Release release);
    PixelBytes(const PixelBytes& other);
    PixelBytes(PixelBytes&& other) noexcept;
    PixelBytes& operator=(PixelBytes other) noexcept;
    ~PixelBytes();

    std::uint8_t* data() { return data_; }
    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::uint8_t& operator[](std::size_t at) { return data_[at]; }
    std::uint8_t operator[](std::size_t at) const { return data_[at]; }
    std::uint8_t* begin() { return data_; }
    std::uint8_t* end() { return data_ + size_; }
    const std::uint8_t* begin() const { return data_; }
    const std::uint8_t* end() const { return data_ + size_; }

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    Release release_;
};

} // namespace display
