#pragma once

#include <cstdint>

namespace display {

struct PixelBuffer;

// The pixels behind textures, held by the drawing backend (GPU memory, or a CPU buffer in
// tests). Several textures may show parts of one source.
class TextureSource {
public:
    TextureSource(int width, int height) : width_(width), height_(height) {}
    virtual ~TextureSource() = default;
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Frees the pixels; a disposed source is no longer drawn.
    void dispose();
    bool isDisposed() const { return disposed_; }

    // The backend lost the pixels with its drawing context; restore() gives them back.
    void markPixelsLost() { pixelsLost_ = true; }
    bool pixelsLost() const { return pixelsLost_; }
    // `pixels` has the source's size.
    void restore(const PixelBuffer& pixels);

    // Pixels already made changed (drawn into, cleared, given back, freed). Counted for every
    // source, so that the display engine draws the screen again.
    void noteContentChanged() { ++contentChanges_; }
    static std::uint64_t contentChanges() { return contentChanges_; }

protected:
    virtual void upload(const PixelBuffer& pixels) = 0;
    virtual void release() = 0;

private:
    int width_;
    int height_;
    bool disposed_ = false;
    bool pixelsLost_ = false;

    static inline std::uint64_t contentChanges_ = 0;
};

} // namespace display
