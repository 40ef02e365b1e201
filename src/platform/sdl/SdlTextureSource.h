#pragma once

#include "display/OpaqueBands.h"
#include "display/TextureSource.h"
#include "platform/MemoryLoan.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// A texture source in the renderer's memory: a picture, or a target trees are drawn into.
class SdlTextureSource : public display::TextureSource {
public:
    enum class Kind { Picture, Target };

    // What drawing needs to know of a picture's alpha.
    struct Opacity {
        // Every pixel opaque.
        bool opaque = false;
        // Of a large picture that is not wholly opaque: where it is.
        std::vector<display::OpaqueBand> bands;
    };
    // Of `pixels`, whose alpha is the fourth byte of each pixel (RGBA, or BGRA).
    static Opacity opacityOf(const display::PixelBuffer& pixels);

    // The rows of a texture's memory lent to be written: `pitch` bytes from one row to the next,
    // four bytes a pixel in the byte order of `format` (an SDL pixel format), written only under
    // `loan`.
    struct Memory {
        std::uint8_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0;
        std::uint32_t format = 0;
        std::shared_ptr<MemoryLoan> loan;
    };

    // Null when the renderer cannot make the texture (the reason is in SDL_GetError()).
    static std::shared_ptr<SdlTextureSource> create(SDL_Renderer* renderer, Kind kind, int width,
                                                    int height, Opacity opacity);
    // A picture whose memory (memory()) is written by the caller, four bytes a pixel without a
    // gap in a byte order `canWrite` accepts, and not drawn until written() is called; null when
    // the renderer does not keep its textures in memory it can hand out.
    static std::shared_ptr<SdlTextureSource>
    createToWrite(SDL_Renderer* renderer, int width, int height,
                  const std::function<bool(std::uint32_t format)>& canWrite);
    SdlTextureSource(SDL_Renderer* renderer, SDL_Texture* texture, Kind kind, int width, int height,
                     Opacity opacity);
    ~SdlTextureSource() override;

    // Null once disposed, detached or lost without a new texture.
    SDL_Texture* texture() const { return texture_; }
    // Every pixel opaque: drawn at full alpha without blending.
    bool opaque() const { return opacity_.opaque; }
    // Of a large picture that is not wholly opaque: where it is (none for other sources).
    const std::vector<display::OpaqueBand>& opaqueBands() const { return opacity_.bands; }
    Kind kind() const { return kind_; }

    // Of a texture made to be written: where. The texture takes its memory back before it goes.
    const Memory& memory() const { return memory_; }
    // The memory holds the picture of `opacity`: it is drawn from now on. A texture made again
    // meanwhile (recreate) has its pixels marked lost.
    void written(Opacity opacity);

    // The renderer is going away and takes its textures with it.
    void detach();
    // After the device was reset the texture is gone: make an empty one, whose pixels are
    // marked lost until restored.
    void recreate();

protected:
    void upload(const display::PixelBuffer& pixels) override;
    void release() override;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    Kind kind_;
    Opacity opacity_;
    // Of a texture being written: its memory, locked and lent.
    Memory memory_;
    bool locked_ = false;
};

} // namespace platform
