#pragma once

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

    // Gives the source its pixels again after the drawing context lost them; `pixels` has the
    // source's size.
    virtual void restore(const PixelBuffer& pixels) = 0;

protected:
    virtual void release() = 0;

private:
    int width_;
    int height_;
    bool disposed_ = false;
};

} // namespace display
